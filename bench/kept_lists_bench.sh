#!/usr/bin/env bash
# The lists kept while the program runs, on 200,000 rows from a folder scan (window offscreen): one
# write after the scan, the window's longest stall until it is done, and the write against cp
# (kept_lists_bench.cpp says what it prints). Usage: bench/kept_lists_bench.sh [tree-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
build_target kept_lists_bench
QT_QPA_PLATFORM=offscreen with_load "$build/bench/kept_lists_bench" "$@"
