#!/usr/bin/env bash
# Conversion benchmark: 50 clips of 2 seconds, MP4 -> MOV, converted by the window's conversion job
# with "同时处理" 1 and 2, and by a shell loop that runs the very commands the job runs for them (one
# conversion a row: the clips hold what most sources do; convert_bench writes them out), one row after another
# and, as the anchor of two at once, two rows at once by xargs -P 2. Every side's outputs are
# checked. Prints, median and spread over the rounds: job wall time / loop wall time with one row
# at once (goal <= 1.0) and with two (goal <= 0.60), two at once / xargs -P 2, and the job's own
# CPU / encoder CPU (goal <= 1 %).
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

job() { # [ROWS]: rows at once, 1 unless given
    fresh "$out"
    local report
    report=$("$build/bench/convert_bench" "$work/clips" "$out" "$encoder" "$@") || fail "the job failed: $report"
    bench_take "$report" wall self_cpu encoder_cpu
    check_outputs "$out" 50 2
}

parallel() {
    fresh "$out"
    bench_start
    run_rows_parallel "$work/commands" 2
    bench_stop
    check_outputs "$out" 50 2
}

same_commands "$work/commands" job
bench_side loop loop
bench_side job job
bench_side "xargs -P 2" parallel
bench_side "job, 2 at once" job 2
bench_rounds
bench_ratio "wall ratio job / loop" job loop "goal <= 1.0"
bench_ratio "wall ratio job, 2 at once / loop" "job, 2 at once" loop "goal <= 0.60"
bench_ratio "wall ratio job, 2 at once / xargs -P 2" "job, 2 at once" "xargs -P 2"
bench_ratio --percent "CPU ratio job / encoder" job.self_cpu job.encoder_cpu "goal <= 1 %"
