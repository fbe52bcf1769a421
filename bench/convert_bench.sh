#!/usr/bin/env bash
# Conversion benchmark: 50 clips of 2 seconds, MP4 -> MOV, converted by the window's conversion job
# and by a shell loop that runs the very commands the job runs for them (the job's probe and
# conversion of every row; convert_bench writes them out). Both sides' outputs are checked.
# Prints, median and spread over the rounds: job wall time / loop wall time (goal <= 1.0) and the
# job's own CPU / encoder CPU (goal <= 1 %).
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
build_target convert_bench
ffmpeg=$(command -v ffmpeg)
encoder=$ffmpeg
make_clips "$work/clips" 50
out=$work/out
"$build/bench/convert_bench" "$work/clips" "$out" "$ffmpeg" --print "$work/commands"

loop() {
    fresh "$out"
    bench_start
    run_commands "$work/commands"
    bench_stop
    check_outputs "$out" 50 2
}

job() { # [ARG...]: more arguments of convert_bench
    fresh "$out"
    local report
    report=$("$build/bench/convert_bench" "$work/clips" "$out" "$encoder" "$@") || fail "the job failed: $report"
    bench_take "$report" wall self_cpu encoder_cpu
    check_outputs "$out" 50 2
}

same_commands "$work/commands" job
bench_side loop loop
bench_side job job
bench_rounds
bench_ratio "wall ratio job / loop" job loop "goal <= 1.0"
bench_ratio --percent "CPU ratio job / encoder" job.self_cpu job.encoder_cpu "goal <= 1 %"
