#!/usr/bin/env bash
# Builds and runs the runner CPU benchmark: prints the runner's CPU time as a percentage of the
# encoder's, measured in the same run. Exit status 2 when above the 1 % goal.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KORIMBO_BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target runner_cpu -- -j2 >/dev/null
exec "$build/bench/runner_cpu" "$@"
