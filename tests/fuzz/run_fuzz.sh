#!/bin/sh
# Runs one fuzz target for a fixed number of inputs, starting from freshly written seeds, so that
# a crash or a broken property fails the run. A failing input is kept as <family>-crash-* in the
# current folder.
# Usage: run_fuzz.sh TARGET FAMILY RUNS
set -e
target=$1
family=$2
runs=$3
here=$(cd "$(dirname "$0")" && pwd)
# The settings target writes files for every input: keep them in memory where that is possible.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    TMPDIR=/dev/shm
    export TMPDIR
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
sh "$here/make_seeds.sh" "$family" "$work/corpus"
"$target" -runs="$runs" -seed=1 -max_len=4096 -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$PWD/$family-" "$work/corpus"
