#!/usr/bin/env bash
# One batch over a plan: 200 clips of 2 seconds, MP4 -> MKV, N at once (N: this machine's cores,
# printed; KORIMBO_BENCH_JOBS sets another). `korimbo-cli plan` then the plan run three ways: the
# README's recipe, one process per machine over its share of the items, N at once (here one
# machine: `run PLAN -j N`); N processes that each take every N-th item one after another
# (`parallel -j N run PLAN --worker {}/N`); one process per item (`parallel -j N run PLAN --item
# {}`, the form of a Slurm array and of a retry). Against `korimbo-cli convert -j N` and `xargs -P N`
# over the very commands korimbo-cli runs, one conversion a clip (cli_commands writes them out; a
# first run of the plan confirms them). Every side's outputs are checked, and every item recorded
# done. Prints wall time
# ratios, median and spread over the rounds: run -j N / convert (goal <= 1.05), --item / convert
# (goal <= 1.25), --worker / convert, convert / xargs; the fixed cost of one `run --item` in ms
# (the whole process for an item already done: read and check the plan and the item's record,
# end); GNU parallel starting each item's commands itself, against convert (the least any
# per-item recipe over GNU parallel can take); and GNU parallel's own cost for 200 jobs that do
# nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
command -v parallel >/dev/null || fail "needs GNU parallel (scripts/setup.sh installs it)"
clips=200
. bench/cli_sides.sh
jobs=${KORIMBO_BENCH_JOBS:-$(nproc)}
echo "items at once: $jobs"

# plan_then RUNNER...: plans the batch, then times the plan and RUNNER (which runs it) together.
plan_then() {
    fresh "$out"
    rm -rf "$work/plan.jsonl" "$work/plan.jsonl.state"
    bench_start
    "$cli" plan "${convert[@]}" "$work/clips" >"$work/plan.jsonl" || fail "korimbo-cli plan failed"
    "$@" || fail "a korimbo-cli run failed ($*)"
    bench_stop
    check_outputs "$out" "$clips" 2
    [ "$(grep -l '"result": "done"' "$work/plan.jsonl.state/items/"*.json | wc -l)" -eq "$clips" ] ||
        fail "not every item recorded done"
}

by_worker() {
    seq 0 $((jobs - 1)) |
        parallel --will-cite -j "$jobs" "$cli" run "$work/plan.jsonl" --worker "{}/$jobs" -q --encoder "$encoder"
}
by_item() {
    seq 0 $((clips - 1)) |
        parallel --will-cite -j "$jobs" "$cli" run "$work/plan.jsonl" --item {} -q --encoder "$encoder"
}
by_one_run() { "$cli" run "$work/plan.jsonl" -j "$jobs" -q --encoder "$encoder"; }

# The whole plan by one `run`, item after item: the commands the loop runs, in its order.
plan_run_in_order() {
    fresh "$out"
    rm -rf "$work/plan.jsonl" "$work/plan.jsonl.state"
    "$cli" plan "${convert[@]}" "$work/clips" >"$work/plan.jsonl" || fail "korimbo-cli plan failed"
    "$cli" run "$work/plan.jsonl" -q --encoder "$encoder" || fail "korimbo-cli run failed"
}

# Each `run` of an item that is done: its whole cost besides the item's own work, in ms.
start_cost() {
    local i
    bench_start
    for i in $(seq 0 19); do
        "$cli" run "$work/plan.jsonl" --item "$i" -q --encoder "$encoder" || fail "a run of a done item failed"
    done
    bench_wall "$(awk -v s="$(since "$bench_clock")" 'BEGIN { printf "%.1f", s / 20 * 1000 }')"
}

xargs_side() {
    fresh "$out"
    bench_start
    run_rows_parallel "$work/commands" "$jobs"
    bench_stop
    check_outputs "$out" "$clips" 2
}

# The least any per-item recipe over GNU parallel takes: parallel starting each item's very
# commands itself, no korimbo-cli around them.
parallel_commands() {
    fresh "$out"
    bench_start
    run_rows_parallel "$work/commands" "$jobs" parallel
    bench_stop
    check_outputs "$out" "$clips" 2
}

# GNU parallel's own cost: the same number of jobs, each doing nothing.
parallel_alone() {
    bench_start
    seq 0 $((clips - 1)) | parallel --will-cite -j "$jobs" true || fail "parallel failed"
    bench_stop
}

same_commands "$work/commands" plan_run_in_order
bench_side "xargs -P N" xargs_side
bench_side "convert -j N" convert_cli "$jobs"
bench_side "plan + parallel run --worker" plan_then by_worker
bench_side "plan + parallel run --item" plan_then by_item
bench_side "plan + run -j N" plan_then by_one_run
bench_side "parallel -j N over the commands" parallel_commands
bench_side "run start" start_cost
bench_side "parallel alone" parallel_alone
bench_rounds
bench_ratio "plan + run -j N (the README's recipe) / convert -j N" "plan + run -j N" "convert -j N" "goal <= 1.05"
bench_ratio "plan + parallel -j N run --item {} / convert -j N" "plan + parallel run --item" "convert -j N" \
    "goal <= 1.25"
bench_ratio "plan + parallel -j N run --worker {}/N / convert -j N" "plan + parallel run --worker" "convert -j N"
bench_ratio "convert -j N / xargs -P N" "convert -j N" "xargs -P N"
bench_ratio "parallel -j N over the commands / convert -j N (the floor of --item)" \
    "parallel -j N over the commands" "convert -j N"
bench_summary "run start" ms
bench_summary "parallel alone"
