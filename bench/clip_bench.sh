#!/usr/bin/env bash
# Clip benchmark: 20 clips of 5 seconds, trimmed by one second at each end, resized to 320x240
# and watermarked with an image, by the clip job and by a shell loop that runs the very commands
# the job runs for them (every row's probe and clip command; clip_bench writes them out). Both
# sides' outputs are checked. Prints, median and spread over the rounds: job wall time / loop wall
# time (goal <= 1.03) and the job's own CPU / encoder CPU.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
build_target clip_bench
ffmpeg=$(command -v ffmpeg)
encoder=$ffmpeg
mkdir -p "$work/clips"
for i in $(seq -w 1 20); do
    "$ffmpeg" -v error -f lavfi -i testsrc=size=640x360:rate=25 -f lavfi -i sine -t 5 \
        -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac "$work/clips/c$i.mp4"
done
"$ffmpeg" -v error -f lavfi -i testsrc=size=64x48 -frames:v 1 "$work/logo.png"
out=$work/out
"$build/bench/clip_bench" "$work/clips" "$out" "$work/logo.png" "$ffmpeg" --print "$work/commands"

loop() {
    fresh "$out"
    bench_start
    run_commands "$work/commands"
    bench_stop
    check_outputs "$out" 20 3
}

job() {
    fresh "$out"
    local report
    report=$("$build/bench/clip_bench" "$work/clips" "$out" "$work/logo.png" "$encoder") ||
        fail "the job failed: $report"
    bench_take "$report" wall self_cpu encoder_cpu
    check_outputs "$out" 20 3
}

same_commands "$work/commands" job
bench_side loop loop
bench_side job job
bench_rounds
bench_ratio "wall ratio job / loop" job loop "goal <= 1.03"
bench_ratio --percent "CPU ratio job / encoder" job.self_cpu job.encoder_cpu
