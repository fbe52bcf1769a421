#!/usr/bin/env bash
# Merge benchmark: 3 x 3 new videos from 5-second 640x360 clips, one video of each list at a
# time, target MP4, no transition. The merge job runs against a shell script that runs the
# original pipeline's command templates with FFmpeg directly (every video of the second list
# normalised again for every video of the first, joined to MKV, copied to MP4). The script's
# failed runs are counted and shown; both sides' new videos are checked.
# Every encoder run and every probe of both sides (the script's console probes, the job's ffprobe
# runs) goes through a stand-in (timed_encoder) that logs its start, end, CPU time and kind, so
# the script prints the runs a round of each side and, median and spread over the rounds:
#   job wall / script wall               (goal <= 0.70)
#   job wall / sum of the job's runs     (goal <= 1.05)
#   job encoder CPU / script encoder CPU (the same comparison, less swayed by other load)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
build_target merge_bench timed_encoder
real_ffmpeg=$(command -v ffmpeg)
mkdir -p "$work/first" "$work/second"
for i in 1 2 3; do
    for list in first second; do
        "$real_ffmpeg" -v error -f lavfi -i "testsrc2=size=640x360:rate=25" \
            -f lavfi -i "sine=frequency=$((200 * i)):sample_rate=44100" -t 5 \
            -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac "$work/$list/$list$i.mp4"
    done
done
out=$work/out

# The encoder as both sides see it: the real one, with each run's start, end and CPU time logged.
ffmpeg="$(cd "$build" && pwd)/bench/timed_encoder"
export MERGE_BENCH_FFMPEG=$real_ffmpeg MERGE_BENCH_FFPROBE=$ffprobe

# timed_runs LOG: the side's figures from the stand-in's log.
timed_runs() {
    bench_figure runs "$(wc -l <"$1")"
    bench_figure probes "$(awk '$4 == "probe"' "$1" | wc -l)"
    bench_figure in_runs "$(awk '{ s += $2 - $1 } END { printf "%.3f", s }' "$1")"
    bench_figure encoder_cpu "$(awk '{ s += $3 } END { printf "%.3f", s }' "$1")"
}

# A run of the script that must succeed; a failure is counted, and the first one is shown.
step() {
    "$ffmpeg" "$@" </dev/null >/dev/null 2>"$encoder_log" && return
    if [ -z "${failure_shown:-}" ]; then
        failure_shown=1
        echo "the script's run failed: ffmpeg $*" >&2
        tail -n 3 "$encoder_log" >&2
    fi
    script_failed=$((script_failed + 1))
}

# A duration probe: FFmpeg ends it with status 1, having no output.
probe() { MERGE_BENCH_KIND=probe "$ffmpeg" "$@" </dev/null >/dev/null 2>&1 || true; }

script() {
    local w1="$work/script/v_temp1" w2="$work/script/v_temp2" i=0 j first second name
    fresh "$out"
    fresh "$w1"
    export MERGE_BENCH_LOG="$work/script.log"
    : >"$MERGE_BENCH_LOG"
    script_failed=0
    bench_start
    for first in "$work"/first/*.mp4; do
        i=$((i + 1))
        probe -i "$first"
        step -i "$first" -vcodec h264 -bsf:v h264_mp4toannexb -ac 2 -f mpegts -y "$w1/$i.ts"
        j=0
        for second in "$work"/second/*.mp4; do
            j=$((j + 1))
            mkdir -p "$w2"
            # The duration of a second-list video is probed once per batch.
            [ "$i" -gt 1 ] || probe -i "$second"
            step -i "$second" -vcodec h264 -bsf:v h264_mp4toannexb -ac 2 -f mpegts -y "$w2/$j.ts"
            printf "file '%s'\r\nfile '%s'" "$w1/$i.ts" "$w2/$j.ts" >"$w2/list.txt"
            name=$(basename "$second" .mp4)
            step -f concat -safe 0 -i "$w2/list.txt" -c:v libx264 -crf 23 -profile:v high -level 5 \
                -c:a aac -b:a 240k "$w2/$name.mkv"
            probe -i "$w2/$name.mkv"
            step -i "$w2/$name.mkv" -vcodec copy -y "$out/${i}_${j}_$(basename "$first" .mp4).mp4"
            rm -rf "$w2"
        done
    done
    rm -rf "$work/script"
    bench_stop
    bench_figure failed "$script_failed"
    timed_runs "$MERGE_BENCH_LOG"
    check_outputs "$out" 9 10
}

job() {
    fresh "$out"
    export MERGE_BENCH_LOG="$work/job.log"
    : >"$MERGE_BENCH_LOG"
    local report
    report=$("$build/bench/merge_bench" "$work/first" "$work/second" "$out" "$ffmpeg") ||
        fail "the job failed: $report"
    bench_take "$report" wall
    timed_runs "$MERGE_BENCH_LOG"
    check_outputs "$out" 9 10
}

bench_side script script
bench_side job job
bench_rounds
first_round() { bench_values "$1" | cut -d' ' -f1; }
echo "script: $(first_round script.runs) runs a round ($(first_round script.probes) of them probes)," \
    "failed runs per round: $(bench_values script.failed)"
echo "job: $(first_round job.runs) runs a round ($(first_round job.probes) of them probes)"
bench_ratio "wall ratio job / script" job script "goal <= 0.70"
bench_ratio "wall ratio job / its encoder runs" job job.in_runs "goal <= 1.05"
bench_ratio "encoder CPU ratio job / script" job.encoder_cpu script.encoder_cpu
