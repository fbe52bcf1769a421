#!/usr/bin/env bash
# Folder scan into the conversion list (window shown offscreen) as a ratio to `find DIR -type f`
# on the same tree, and the longest event-loop stall during the scan and during deletions
# (lists_bench.cpp says what it prints). Usage: bench/lists_bench.sh [tree-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
build_target lists_bench
QT_QPA_PLATFORM=offscreen with_load "$build/bench/lists_bench" "$@"
