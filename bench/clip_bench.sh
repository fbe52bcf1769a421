#!/usr/bin/env bash
# Clip benchmark: 20 clips of 5 seconds, trimmed by one second at each end, resized to 320x240
# and watermarked with an image, once with the clip job and once with a shell loop that runs the
# very same probe and clip commands with FFmpeg directly (the job writes them out first).
# Prints job wall time / loop wall time (goal <= 1.05) and the job's own CPU / encoder CPU.
# Each side runs twice, interleaved; the faster run of each counts.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
build_target clip_bench
ffmpeg=$(command -v ffmpeg)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/clips" "$work/commands"
for i in $(seq -w 1 20); do
    "$ffmpeg" -v error -f lavfi -i testsrc=size=640x360:rate=25 -f lavfi -i sine -t 5 \
        -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac "$work/clips/c$i.mp4"
done
"$ffmpeg" -v error -f lavfi -i testsrc=size=64x48 -frames:v 1 "$work/logo.png"
"$build/bench/clip_bench" "$work/clips" "$work/loop" "$work/logo.png" "$ffmpeg" --print "$work/commands"

loop() {
    rm -rf "$work/loop" && mkdir -p "$work/loop"
    local start clip row=0
    start=$(now)
    # The clips in name order, as the job plans them; row N's command is commands/NNN.args.
    for clip in "$work"/clips/*.mp4; do
        "$ffmpeg" -i "$clip" >/dev/null 2>&1 || true
        mapfile -d '' command <"$(printf '%s/commands/%03d.args' "$work" "$row")"
        row=$((row + 1))
        "$ffmpeg" "${command[@]}" >/dev/null 2>&1
    done
    since "$start"
}

job() {
    rm -rf "$work/job" && mkdir -p "$work/job"
    "$build/bench/clip_bench" "$work/clips" "$work/job" "$work/logo.png" "$ffmpeg"
}

field() { sed -E "s/.*$1 ([0-9.]+).*/\1/" <<<"$2"; }

best_loop=""
best_job=""
for round in 1 2; do
    l=$(loop)
    j=$(job)
    echo "round $round: loop wall $l s; job $j"
    if [ -z "$best_loop" ] || smaller "$l" "$best_loop"; then best_loop=$l; fi
    if [ -z "$best_job" ] || smaller "$(field wall "$j")" "$(field wall "$best_job")"; then best_job=$j; fi
done

awk -v j="$(field wall "$best_job")" -v l="$best_loop" -v s="$(field self_cpu "$best_job")" \
    -v e="$(field encoder_cpu "$best_job")" 'BEGIN {
        printf "wall ratio job/loop: %.3f (goal <= 1.05)\n", j / l
        printf "CPU ratio job/encoder: %.2f %%\n", 100 * s / e
    }'
