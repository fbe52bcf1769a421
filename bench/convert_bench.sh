#!/usr/bin/env bash
# Conversion benchmark: 50 clips of 2 seconds, MP4 -> MOV, once with the conversion job and once
# with a shell loop that runs the same probe and conversion commands with FFmpeg directly.
# Prints job wall time / loop wall time (goal <= 1.10) and the job's own CPU / encoder CPU
# (goal <= 2 %). Each side runs twice, interleaved; the faster run of each counts.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KORIMBO_BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target convert_bench -- -j2 >/dev/null
ffmpeg=$(command -v ffmpeg)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/clips"
for i in $(seq -w 1 50); do
    "$ffmpeg" -v error -f lavfi -i testsrc=size=160x120:rate=10 -f lavfi -i sine -t 2 \
        -c:v libx264 -preset ultrafast -c:a aac "$work/clips/c$i.mp4"
done

now() { date +%s.%N; }

loop() {
    rm -rf "$work/loop" && mkdir -p "$work/loop"
    local start end
    start=$(now)
    for clip in "$work"/clips/*.mp4; do
        base=$(basename "$clip" .mp4)
        "$ffmpeg" -i "$clip" >/dev/null 2>&1 || true
        "$ffmpeg" -i "$clip" -vcodec copy -y -bsf:a aac_adtstoasc "$work/loop/$base.mov" >/dev/null 2>&1
    done
    end=$(now)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}

job() {
    rm -rf "$work/job" && mkdir -p "$work/job"
    "$build/bench/convert_bench" "$work/clips" "$work/job" "$ffmpeg"
}

field() { sed -E "s/.*$1 ([0-9.]+).*/\1/" <<<"$2"; }
smaller() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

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
