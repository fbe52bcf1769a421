#!/usr/bin/env bash
# One batch item by item: 100 clips of 2 seconds, MP4 -> MKV. `korimbo-cli plan` then
# `parallel -j 2 korimbo-cli run PLAN --item {}` (one process per item, each claiming its item in
# the plan's state folder) against the plain loop of the very commands korimbo-cli runs
# (cli_commands writes them out; a first run of korimbo-cli confirms them) and against
# `korimbo-cli convert -j 2`. Every side's outputs are checked. Prints wall time ratios, median and
# spread over the rounds: plan+run / loop (goal <= 0.60) and plan+run / convert -j 2 (goal <= 1.10),
# the start cost of one `run` (a run of an item already done: read the plan and the item's
# record, then end), and GNU parallel's own cost for 100 jobs that do nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
command -v parallel >/dev/null || fail "needs GNU parallel (scripts/setup.sh installs it)"
. bench/cli_sides.sh

plan_run() {
    fresh "$out"
    rm -rf "$work/plan.jsonl" "$work/plan.jsonl.state"
    bench_start
    "$cli" plan "${convert[@]}" "$work/clips" >"$work/plan.jsonl" || fail "korimbo-cli plan failed"
    seq 0 99 | parallel --will-cite -j 2 "$cli" run "$work/plan.jsonl" --item {} -q --encoder "$encoder" ||
        fail "a korimbo-cli run failed"
    bench_stop
    check_outputs "$out" 100 2
    [ "$(find "$work/plan.jsonl.state/items" -name '*.json' | wc -l)" -eq 100 ] || fail "not every item recorded"
}

# The whole plan by one `run`, item after item: the commands the loop runs, in its order.
plan_run_in_order() {
    fresh "$out"
    rm -rf "$work/plan.jsonl" "$work/plan.jsonl.state"
    "$cli" plan "${convert[@]}" "$work/clips" >"$work/plan.jsonl" || fail "korimbo-cli plan failed"
    "$cli" run "$work/plan.jsonl" -q --encoder "$encoder" || fail "korimbo-cli run failed"
}

# Each `run` of an item that is done: its whole cost besides the item's own work.
start_cost() {
    local i
    bench_start
    for i in $(seq 0 19); do
        "$cli" run "$work/plan.jsonl" --item "$i" -q --encoder "$encoder" || fail "a run of a done item failed"
    done
    bench_wall "$(awk -v s="$(since "$bench_clock")" 'BEGIN { printf "%.4f", s / 20 }')"
}

# GNU parallel's own cost: the same 100 jobs, each doing nothing.
parallel_alone() {
    bench_start
    seq 0 99 | parallel --will-cite -j 2 true || fail "parallel failed"
    bench_stop
}

same_commands "$work/commands" convert_cli 1
same_commands "$work/commands" plan_run_in_order
bench_side loop loop
bench_side "convert -j 2" convert_cli 2
bench_side "plan + parallel -j 2 run" plan_run
bench_side "run start" start_cost
bench_side "parallel alone" parallel_alone
bench_rounds
bench_ratio "plan + parallel -j 2 run / loop" "plan + parallel -j 2 run" loop "goal <= 0.60"
bench_ratio "plan + parallel -j 2 run / convert -j 2" "plan + parallel -j 2 run" "convert -j 2" "goal <= 1.10"
bench_summary "run start"
bench_summary "parallel alone"
