#!/bin/sh
# Address window at 1,000 / 10,000 / 100,000 addresses: time per address of the clipboard pick-up
# and of the filtered transfer (100,000 at most 5 x 1,000), the window's longest stall while the
# clipboard watch runs (at most 16 ms), and the settings file read per MB at 5 and 50 MB.
# Usage: bench/streams_bench.sh [build-dir]
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build-bench}
[ -f "$build/build.ninja" ] || cmake -S "$here/.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" -j2 streams_bench >/dev/null
QT_QPA_PLATFORM=offscreen "$build/bench/streams_bench"
