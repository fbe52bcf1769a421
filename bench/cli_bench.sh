#!/usr/bin/env bash
# korimbo-cli benchmark: 100 clips of 2 seconds, MP4 -> MKV, converted by `korimbo-cli convert -q`
# with -j 1 and -j 2 and by a plain shell loop that runs the same conversion command with FFmpeg
# on the same clips, in the same run. Prints wall time ratios against the loop: -j 1 (goal
# <= 1.05) and -j 2 (goal <= 0.65 on two cores). Each side runs twice, interleaved; the faster run
# of each counts. The machine's core count and load are printed with them.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
build_target korimbo-cli
cli="$build/src/gui/korimbo-cli"
ffmpeg=$(command -v ffmpeg)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_clips "$work/clips" 100

loop() {
    rm -rf "$work/loop" && mkdir -p "$work/loop"
    local start
    start=$(now)
    for clip in "$work"/clips/*.mp4; do
        "$ffmpeg" -i "$clip" -vcodec copy -y -bsf:a aac_adtstoasc "$work/loop/$(basename "$clip" .mp4).mkv" \
            >/dev/null 2>&1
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

best() { if [ -z "$1" ] || smaller "$2" "$1"; then echo "$2"; else echo "$1"; fi; }

echo "cores: $(nproc); load before: $(cut -d' ' -f1-3 /proc/loadavg)"
b_loop="" b_j1="" b_j2=""
for round in 1 2; do
    l=$(loop); j1=$(cli 1); j2=$(cli 2)
    echo "round $round: loop $l s, korimbo-cli -j 1 $j1 s, -j 2 $j2 s"
    b_loop=$(best "$b_loop" "$l"); b_j1=$(best "$b_j1" "$j1"); b_j2=$(best "$b_j2" "$j2")
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v l="$b_loop" -v j1="$b_j1" -v j2="$b_j2" 'BEGIN {
    printf "korimbo-cli -j 1 / loop: %.3f (goal <= 1.05)\n", j1 / l
    printf "korimbo-cli -j 2 / loop: %.3f (goal <= 0.65 on two cores)\n", j2 / l
}'
