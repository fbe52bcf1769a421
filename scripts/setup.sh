#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, builds Korimbo, then either starts it ("run")
# or runs every test ("test"). Meant to be run as root from the repository root.
set -euo pipefail
mode=${1:-run}
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build qt6-base-dev libgl-dev libarchive-dev libfontconfig-dev ffmpeg fonts-wqy-microhei xvfb xauth)
# Qt's own dialogs in Chinese; the desktop's "open" for playing a source and showing its folder.
packages+=(qt6-translations-l10n xdg-utils)
# The menu icon's PNG sizes, the desktop entry's check and the Debian package's dependencies.
packages+=(librsvg2-bin desktop-file-utils dpkg-dev)
# clang with its sanitizer and libFuzzer runtimes, for the fuzz targets of "test".
packages+=(clang libclang-rt-14-dev)
# GNU parallel and an sshd the plan test starts on loopback addresses, as many machines would run a plan.
packages+=(parallel openssh-server openssh-client)
# A one-node Slurm cluster the plan test starts, to run a plan as a job array.
packages+=(slurm-wlm munge)
# korimbo-cli's man page made from its help, and man to read it back; its messages in English
# through Qt's translation tools (lrelease, and Qt6LinguistTools for CMake); tmux, the terminal
# that reads its progress board back.
packages+=(help2man man-db qt6-l10n-tools qt6-tools-dev tmux)
# systemd-analyze, which the watch test runs on the service unit the package installs.
packages+=(systemd)
# The package's checks: lintian, AppStream's validator, gio for the default opener the desktop picks
# (xdg-mime is in xdg-utils); a private D-Bus session bus for the desktop services' tests.
packages+=(lintian appstream libglib2.0-bin dbus-daemon)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
fi

build=${KORIMBO_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"

# The program links bin/ffmpeg in its run directory to the system's FFmpeg itself at start.
rundir="$build/src/gui"

case "$mode" in
run)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        exec xvfb-run -a "$rundir/korimbo"
    fi
    exec "$rundir/korimbo"
    ;;
test)
    (cd "$build" && ctest --output-on-failure -j2)
    # The parsers' fuzz targets, built with clang under ASan and UBSan, a fixed number of inputs each.
    if command -v clang++ >/dev/null 2>&1; then
        fuzz=${KORIMBO_FUZZ_BUILD_DIR:-build-fuzz}
        CC=clang CXX=clang++ cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DKORIMBO_FUZZ=ON -DKORIMBO_BUILD_TESTS=OFF
        cmake --build "$fuzz" --target korimbo_fuzz
        cd "$fuzz"
        exec ctest --output-on-failure -j2 -L fuzz
    fi
    ;;
*)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac
