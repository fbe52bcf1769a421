#!/usr/bin/env bash
# Watch folder benchmark: 100 clips of 2 seconds, MP4 -> MKV, dropped at once into a folder that
# `korimbo-cli watch -j N` watches (N: this machine's cores). The watch's time is the one from the
# last arrival to the last output less the settle time, against `korimbo-cli convert -j N` of the
# same clips (goal <= 1.10) and the very commands korimbo-cli runs for them, one conversion a clip
# (cli_commands writes them out; a first run of korimbo-cli confirms them) run by `xargs -P N`.
# Every side's outputs are
# checked. Then, with nothing arriving, the watch's own CPU time as a share of one core (goal <=
# 0.1 %), from the kernel's nanosecond count of every thread's time on a CPU, so that a few
# seconds tell what a minute of ticks would (KORIMBO_BENCH_IDLE_SECONDS, 10 unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
. bench/cli_sides.sh

jobs=$(nproc)
settle=1
idle_seconds=${KORIMBO_BENCH_IDLE_SECONDS:-10}
inbox=$work/in
lines=$work/lines
# A copy of the program: its state file and journal stay in the scratch folder.
mkdir -p "$work/program"
cp "$cli" "$work/program/korimbo-cli"
watcher=$work/program/korimbo-cli
ls /proc/$$/task/*/schedstat >/dev/null 2>&1 || fail "needs /proc/PID/task/TID/schedstat (a kernel with schedstat)"

# cpu_ns PID: the CPU time of every thread of the process so far, in nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'; }

parallel() {
    fresh "$out"
    bench_start
    run_rows_parallel "$work/commands" "$jobs"
    bench_stop
    check_outputs "$out" 100 2
}

# verdicts FILE: how many of the watch's JSON lines in FILE are verdicts, and how many of them
# are not "done".
verdicts() {
    awk '/"result":"(done|failed|skipped|stopped|missing|io-error)"/ { n++ }
         /"result":"(failed|skipped|stopped|missing|io-error)"/ { bad++ }
         END { printf "%d %d\n", n, bad }' "$1"
}

watch_folder() {
    fresh "$out"
    fresh "$inbox"
    rm -f "$work/program/data/watch-"*
    : >"$lines"
    "$watcher" watch "$inbox" -f mkv -o "$out" -j "$jobs" --settle "$settle" --json --encoder "$encoder" \
        >"$lines" 2>"$work/watch.err" &
    local pid=$! count arrived finished before
    until grep -q . "$work/watch.err"; do
        kill -0 "$pid" 2>/dev/null || fail "korimbo-cli watch did not start: $(cat "$work/watch.err")"
        sleep 0.05
    done
    cp "$work/clips/"*.mp4 "$inbox/"
    arrived=$(now)
    # Its JSON lines, read every 10 ms: a reader that keeps up with them line by line (a shell's
    # read takes a byte at a time from a pipe) would be slower than the watch.
    until count=$(verdicts "$lines") && [ "${count% *}" -ge 100 ]; do
        kill -0 "$pid" 2>/dev/null || fail "korimbo-cli watch ended early: $(tail -n 3 "$work/watch.err")"
        sleep 0.01
    done
    finished=$(now)
    [ "${count#* }" -eq 0 ] || fail "the watch made $((${count% *} - ${count#* })) of 100 outputs"
    bench_wall "$(awk -v a="$arrived" -v b="$finished" -v s="$settle" 'BEGIN { printf "%.3f", b - a - s }')"
    # Nothing arrives now: what does the watch cost while it waits?
    sleep 1
    before=$(cpu_ns "$pid")
    sleep "$idle_seconds"
    bench_figure idle_percent "$(awk -v a="$before" -v b="$(cpu_ns "$pid")" -v s="$idle_seconds" \
        'BEGIN { printf "%.4f", (b - a) / (s * 1e7) }')"
    kill -INT "$pid"
    wait "$pid" || fail "korimbo-cli watch ended with status $?"
    check_outputs "$out" 100 2
}

echo "N = $jobs (the machine's cores); settle $settle s, subtracted; idle measured over $idle_seconds s"
same_commands "$work/commands" convert_cli 1
bench_side "convert -j N" convert_cli "$jobs"
bench_side "xargs -P N" parallel
bench_side "watch -j N" watch_folder
bench_rounds
bench_ratio "watch -j N, last arrival to last output less the settle time / convert -j N" "watch -j N" \
    "convert -j N" "goal <= 1.10"
bench_ratio "watch -j N / xargs -P N" "watch -j N" "xargs -P N"
bench_ratio "convert -j N / xargs -P N" "convert -j N" "xargs -P N"
bench_summary "watch -j N.idle_percent" "% of one core while nothing arrives (goal <= 0.1)"
