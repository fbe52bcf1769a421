#!/usr/bin/env bash
# Start-up to first paint of the main window against a bare Qt window built in the same run, the
# two started in turn (startup_bench.cpp says what it prints). Usage: bench/startup_bench.sh [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
build_target startup_bench startup_bare
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} with_load "$build/bench/startup_bench" "$@"
