#!/usr/bin/env bash
# Runner CPU benchmark: the runner's CPU time as a percentage of the encoder's while it watches a
# 10-second encode, measured in the same run (runner_cpu), median and spread over the rounds.
# Exit status 2 when the median is above the 1 % goal. Usage: bench/runner_cpu.sh [ffmpeg path]
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
build_target runner_cpu

encode() {
    local report
    report=$("$build/bench/runner_cpu" "$@") || fail "the encode failed"
    bench_take "$report" wall self_cpu encoder_cpu
}

bench_side encode encode "$@"
bench_rounds
bench_ratio --percent "runner CPU / encoder CPU" encode.self_cpu encode.encoder_cpu "goal <= 1 %"
bench_stats encode.self_cpu encode.encoder_cpu | awk '{ exit !($1 * 100 > 1) }' && exit 2 || true
