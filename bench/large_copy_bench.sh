#!/usr/bin/env bash
# Large-file benchmark: one H.264 + AAC file of KORIMBO_BENCH_MB megabytes (1500 unless given, 500 at
# least; 1080p, made here from a ten-second piece joined to that size), converted to MKV and to MP4 by
# `korimbo-cli convert -q`, against `ffmpeg -map 0 -c copy` of the same file (the least any
# conversion can do: every track copied) and against `cp` (the least any tool can do: the bytes
# copied). One item, so one process at a time on every side. Every output is checked (its picture,
# its sound, its length). Prints wall time ratios, median and spread over the rounds: korimbo-cli /
# ffmpeg -map 0 -c copy for each target (goal <= 1.05), korimbo-cli / cp and ffmpeg / cp.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
build_target korimbo-cli
cli="$build/src/gui/korimbo-cli"
ffmpeg=$(command -v ffmpeg)
megabytes=${KORIMBO_BENCH_MB:-1500}
[ "$megabytes" -ge 500 ] || megabytes=500

source_file=$work/src/large.mp4
mkdir -p "$work/src"
ffmpeg -v error -f lavfi -i testsrc2=size=1920x1080:rate=25 -f lavfi -i sine=frequency=440:sample_rate=48000 \
    -t 10 -c:v libx264 -preset ultrafast -qp 8 -g 50 -c:a aac -b:a 192k "$work/src/piece.mp4"
piece=$(stat -c %s "$work/src/piece.mp4")
pieces=$(((megabytes * 1000000 + piece - 1) / piece))
for ((i = 0; i < pieces; i++)); do echo "file 'piece.mp4'"; done >"$work/src/pieces.txt"
ffmpeg -v error -f concat -safe 0 -i "$work/src/pieces.txt" -c copy "$source_file"
rm "$work/src/piece.mp4" "$work/src/pieces.txt"
seconds=$((pieces * 10))
echo "source: $(($(stat -c %s "$source_file") / 1000000)) MB, $seconds s of 1080p H.264 + AAC"
out=$work/out

copy() {
    fresh "$out"
    bench_start
    cp "$source_file" "$out/large.mp4"
    bench_stop
    check_outputs "$out" 1 "$seconds"
}

ffmpeg_copy() { # TARGET
    fresh "$out"
    bench_start
    "$ffmpeg" -nostdin -v error -i "$source_file" -map 0 -c copy -y "$out/large.$1" || fail "ffmpeg failed"
    bench_stop
    check_outputs "$out" 1 "$seconds"
}

convert_cli() { # TARGET
    fresh "$out"
    bench_start
    "$cli" convert -f "$1" -o "$out" -q --encoder "$ffmpeg" "$source_file" || fail "korimbo-cli convert -f $1 failed"
    bench_stop
    check_outputs "$out" 1 "$seconds"
}

bench_side cp copy
bench_side "ffmpeg mkv" ffmpeg_copy mkv
bench_side "korimbo-cli mkv" convert_cli mkv
bench_side "ffmpeg mp4" ffmpeg_copy mp4
bench_side "korimbo-cli mp4" convert_cli mp4
bench_rounds
bench_ratio "korimbo-cli / ffmpeg -map 0 -c copy, MKV" "korimbo-cli mkv" "ffmpeg mkv" "goal <= 1.05"
bench_ratio "korimbo-cli / ffmpeg -map 0 -c copy, MP4" "korimbo-cli mp4" "ffmpeg mp4" "goal <= 1.05"
bench_ratio "korimbo-cli / cp, MKV" "korimbo-cli mkv" cp
bench_ratio "korimbo-cli / cp, MP4" "korimbo-cli mp4" cp
bench_ratio "ffmpeg -map 0 -c copy / cp, MKV" "ffmpeg mkv" cp
