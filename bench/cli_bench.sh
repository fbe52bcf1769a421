#!/usr/bin/env bash
# korimbo-cli benchmark: 100 clips of 2 seconds, MP4 -> MKV, converted by `korimbo-cli convert -q`
# with -j 1 and -j 2, against the very commands korimbo-cli runs for them (cli_commands writes
# them out; a first run of korimbo-cli confirms them) run by a shell loop, and by `xargs -P 2` as
# the anchor of -j 2 (one conversion a clip). Every side's outputs are checked. Prints wall time
# ratios, median and spread over the rounds: -j 1 / loop
# (goal <= 1.03), -j 2 / loop (goal <= 0.52), -j 2 / xargs -P 2, and xargs -P 2 / loop: what two at
# once gains on this machine at all.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
. bench/cli_sides.sh

parallel() {
    fresh "$out"
    bench_start
    run_rows_parallel "$work/commands" 2
    bench_stop
    check_outputs "$out" 100 2
}

same_commands "$work/commands" convert_cli 1
bench_side loop loop
bench_side "-j 1" convert_cli 1
bench_side "xargs -P 2" parallel
bench_side "-j 2" convert_cli 2
bench_rounds
bench_ratio "korimbo-cli -j 1 / loop" "-j 1" loop "goal <= 1.03"
bench_ratio "korimbo-cli -j 2 / loop" "-j 2" loop "goal <= 0.52"
bench_ratio "korimbo-cli -j 2 / xargs -P 2" "-j 2" "xargs -P 2"
# What two at once can gain on this machine at all: the same commands by xargs -P 2 / one after
# another. Where the cores do not run two encoders at full speed each, -j 2's goal lies below it.
bench_ratio "xargs -P 2 / loop (this machine's floor for two at once)" "xargs -P 2" loop
