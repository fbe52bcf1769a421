#!/bin/sh
# Folder scan into the conversion list (window shown offscreen) as a ratio to `find DIR -type f`
# on the same tree, and the longest event-loop stall during the scan and during deletions.
# Usage: bench/lists_bench.sh [build-dir] [tree-dir]
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build-bench}
[ -f "$build/build.ninja" ] || cmake -S "$here/.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" -j2 lists_bench >/dev/null
QT_QPA_PLATFORM=offscreen "$build/bench/lists_bench" ${2:+"$2"}
