#!/usr/bin/env bash
# korimbo-cli benchmark: 100 clips of 2 seconds, MP4 -> MKV, converted by `korimbo-cli convert`
# with -j 1 and -j 2 and by a plain shell loop that runs FFmpeg on the same clips, in the same
# run. The loop runs the commands korimbo-cli runs for each item (the duration probe, then the
# conversion); a second loop without the probe is timed for reference.
# Prints wall time ratios against the loop: -j 1 (goal <= 1.05) and -j 2 (goal <= 0.65 on two
# cores). Each side runs twice, interleaved; the faster run of each counts.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KORIMBO_BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target korimbo-cli -- -j2 >/dev/null
cli="$build/src/gui/korimbo-cli"
ffmpeg=$(command -v ffmpeg)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/clips"
for i in $(seq -w 1 100); do
    "$ffmpeg" -v error -f lavfi -i testsrc=size=160x120:rate=10 -f lavfi -i sine -t 2 \
        -c:v libx264 -preset ultrafast -c:a aac "$work/clips/c$i.mp4"
done

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'; }

loop() { # $1: "probe" to run the probe first, as korimbo-cli does
    rm -rf "$work/loop" && mkdir -p "$work/loop"
    local start
    start=$(now)
    for clip in "$work"/clips/*.mp4; do
        base=$(basename "$clip" .mp4)
        if [ "$1" = probe ]; then "$ffmpeg" -i "$clip" >/dev/null 2>&1 || true; fi
        "$ffmpeg" -i "$clip" -vcodec copy -y -bsf:a aac_adtstoasc "$work/loop/$base.mkv" >/dev/null 2>&1
    done
    since "$start"
}

cli() { # $1: items at once
    rm -rf "$work/cli" && mkdir -p "$work/cli"
    local start
    start=$(now)
    "$cli" convert -f mkv -o "$work/cli" -q -j "$1" --encoder "$ffmpeg" "$work/clips"
    since "$start"
    [ "$(ls "$work/cli" | wc -l)" -eq 100 ] || { echo "korimbo-cli -j $1 did not convert every clip" >&2; exit 1; }
}

smaller() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
best() { if [ -z "$1" ] || smaller "$2" "$1"; then echo "$2"; else echo "$1"; fi; }

echo "cores: $(nproc); load before: $(cut -d' ' -f1-3 /proc/loadavg)"
b_loop="" b_bare="" b_j1="" b_j2=""
for round in 1 2; do
    l=$(loop probe); j1=$(cli 1); j2=$(cli 2); bare=$(loop none)
    echo "round $round: loop $l s, korimbo-cli -j 1 $j1 s, -j 2 $j2 s; loop without the probe $bare s"
    b_loop=$(best "$b_loop" "$l"); b_j1=$(best "$b_j1" "$j1"); b_j2=$(best "$b_j2" "$j2"); b_bare=$(best "$b_bare" "$bare")
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v l="$b_loop" -v j1="$b_j1" -v j2="$b_j2" -v bare="$b_bare" 'BEGIN {
    printf "korimbo-cli -j 1 / loop: %.3f (goal <= 1.05)\n", j1 / l
    printf "korimbo-cli -j 2 / loop: %.3f (goal <= 0.65 on two cores)\n", j2 / l
    printf "for reference, loop without the probe / loop: %.3f\n", bare / l
}'
