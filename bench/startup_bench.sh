#!/bin/sh
# Start-up to first paint of the main window against a bare Qt window built in the same run, and
# the font list's size and window-thread stall. Usage: bench/startup_bench.sh [build-dir] [rounds]
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build-bench}
[ -f "$build/build.ninja" ] || cmake -S "$here/.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" -j2 startup_bench startup_bare >/dev/null
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/startup_bench" ${2:+"$2"}
