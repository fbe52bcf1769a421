# Sourced by the benchmark scripts (from the repository root): the build folder, building one
# target in it, test clips and timing helpers.
build=${KORIMBO_BUILD_DIR:-build}

# build_target TARGET
build_target() {
    [ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target "$1" -- -j2 >/dev/null
}

# make_clips FOLDER COUNT: COUNT clips of 2 seconds (H.264 and AAC), c01.mp4 … in FOLDER.
make_clips() {
    mkdir -p "$1"
    for i in $(seq -w 1 "$2"); do
        ffmpeg -v error -f lavfi -i testsrc=size=160x120:rate=10 -f lavfi -i sine -t 2 \
            -c:v libx264 -preset ultrafast -c:a aac "$1/c$i.mp4"
    done
}

now() { date +%s.%N; }
# Seconds since a time from now().
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'; }
smaller() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
