#!/usr/bin/env bash
# Address window at 1,000 / 10,000 / 100,000 addresses: time per address of the clipboard pick-up
# and of the filtered transfer (100,000 at most 5 x 1,000), the window's longest stall while the
# clipboard watch runs (at most 16 ms), and the settings file read per MB at 5 and 50 MB.
# Usage: bench/streams_bench.sh   (KORIMBO_BUILD_DIR picks the build folder, "build" by default)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
build_target streams_bench
QT_QPA_PLATFORM=offscreen with_load "$build/bench/streams_bench"
