#!/usr/bin/env bash
# Conversion benchmark: 50 clips of 2 seconds, MP4 -> MOV, once with the conversion job and once
# with a shell loop that runs the same probe and conversion commands with FFmpeg directly.
# Prints job wall time / loop wall time (goal <= 1.10) and the job's own CPU / encoder CPU
# (goal <= 2 %). Each side runs twice, interleaved; the faster run of each counts.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
build_target convert_bench
ffmpeg=$(command -v ffmpeg)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_clips "$work/clips" 50

loop() {
    rm -rf "$work/loop" && mkdir -p "$work/loop"
    local start
    start=$(now)
    for clip in "$work"/clips/*.mp4; do
        base=$(basename "$clip" .mp4)
        "$ffmpeg" -i "$clip" >/dev/null 2>&1 || true
        "$ffmpeg" -i "$clip" -vcodec copy -y -bsf:a aac_adtstoasc "$work/loop/$base.mov" >/dev/null 2>&1
    done
    since "$start"
}

job() {
    rm -rf "$work/job" && mkdir -p "$work/job"
    "$build/bench/convert_bench" "$work/clips" "$work/job" "$ffmpeg"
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
        printf "wall ratio job/loop: %.3f (goal <= 1.10)\n", j / l
        printf "CPU ratio job/encoder: %.2f %% (goal <= 2 %%)\n", 100 * s / e
    }'
