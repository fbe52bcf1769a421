#!/usr/bin/env bash
# Merge benchmark: 3 x 3 new videos from 5-second 640x360 clips, one video of each list at a
# time, target MP4, no transition. The merge job runs against a shell script that runs the
# original pipeline's command templates with FFmpeg directly (every video of the second list
# normalised again for every video of the first, joined to MKV, copied to MP4).
# Every encoder run of both sides goes through a stand-in (timed_encoder) that logs its start,
# end and CPU time, so the script prints:
#   job wall / script wall               (goal <= 0.80)
#   job wall / sum of the job's runs     (goal <= 1.05)
#   job encoder CPU / script encoder CPU (the same comparison, less swayed by other load)
# Each side runs twice, interleaved; the faster run of each counts.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
build_target merge_bench
build_target timed_encoder
real_ffmpeg=$(command -v ffmpeg)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/first" "$work/second"
for i in 1 2 3; do
    for list in first second; do
        "$real_ffmpeg" -v error -f lavfi -i "testsrc2=size=640x360:rate=25" \
            -f lavfi -i "sine=frequency=$((200 * i)):sample_rate=44100" -t 5 \
            -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac "$work/$list/$list$i.mp4"
    done
done

# The encoder as both sides see it: the real one, with each run's start, end and CPU time logged.
ffmpeg="$(cd "$build" && pwd)/bench/timed_encoder"
export MERGE_BENCH_FFMPEG=$real_ffmpeg

runs_sum() { awk '{ s += $2 - $1 } END { printf "%.3f", s }' "$1"; }
runs_cpu() { awk '{ s += $3 } END { printf "%.3f", s }' "$1"; }
runs_count() { wc -l <"$1" | tr -d ' '; }

script() {
    local out="$work/script-out" w1="$work/script/v_temp1" w2="$work/script/v_temp2"
    rm -rf "$out" "$work/script" && mkdir -p "$out" "$w1"
    export MERGE_BENCH_LOG="$work/script.log"
    : >"$MERGE_BENCH_LOG"
    local start end i j first second name
    start=$(now)
    i=0
    for first in "$work"/first/*.mp4; do
        i=$((i + 1))
        "$ffmpeg" -i "$first" >/dev/null 2>&1 || true
        "$ffmpeg" -i "$first" -vcodec h264 -bsf:v h264_mp4toannexb -ac 2 -f mpegts -y "$w1/$i.ts" >/dev/null 2>&1
        j=0
        for second in "$work"/second/*.mp4; do
            j=$((j + 1))
            mkdir -p "$w2"
            # The duration of a second-list video is probed once per batch.
            [ "$i" -gt 1 ] || "$ffmpeg" -i "$second" >/dev/null 2>&1 || true
            "$ffmpeg" -i "$second" -vcodec h264 -bsf:v h264_mp4toannexb -ac 2 -f mpegts -y "$w2/$j.ts" \
                >/dev/null 2>&1
            printf "file '%s'\r\nfile '%s'" "$w1/$i.ts" "$w2/$j.ts" >"$w2/list.txt"
            name=$(basename "$second" .mp4)
            "$ffmpeg" -f concat -safe 0 -i "$w2/list.txt" -c:v libx264 -crf 23 -profile:v high -level 5 \
                -c:a aac -b:a 240k "$w2/$name.mkv" >/dev/null 2>&1
            "$ffmpeg" -i "$w2/$name.mkv" >/dev/null 2>&1 || true
            "$ffmpeg" -i "$w2/$name.mkv" -vcodec copy -y "$out/${i}_${j}_$(basename "$first" .mp4).mp4" \
                >/dev/null 2>&1
            rm -rf "$w2"
        done
    done
    rm -rf "$w1"
    since "$start"
}

job() {
    rm -rf "$work/job-out" && mkdir -p "$work/job-out"
    export MERGE_BENCH_LOG="$work/job.log"
    : >"$MERGE_BENCH_LOG"
    "$build/bench/merge_bench" "$work/first" "$work/second" "$work/job-out" "$ffmpeg" >"$work/job.txt"
    sed -E 's/.*wall ([0-9.]+).*/\1/' "$work/job.txt"
}

best_script=""
best_job=""
best_runs=""
best_script_cpu=""
best_job_cpu=""
for round in 1 2; do
    s=$(script)
    j=$(job)
    r=$(runs_sum "$work/job.log")
    sc=$(runs_cpu "$work/script.log")
    jc=$(runs_cpu "$work/job.log")
    echo "round $round: script wall $s s ($(runs_count "$work/script.log") runs, encoder CPU $sc s);" \
        "job wall $j s ($(runs_count "$work/job.log") runs, $r s in runs, encoder CPU $jc s)"
    if [ -z "$best_script" ] || smaller "$s" "$best_script"; then best_script=$s; fi
    if [ -z "$best_script_cpu" ] || smaller "$sc" "$best_script_cpu"; then best_script_cpu=$sc; fi
    if [ -z "$best_job_cpu" ] || smaller "$jc" "$best_job_cpu"; then best_job_cpu=$jc; fi
    if [ -z "$best_job" ] || smaller "$j" "$best_job"; then
        best_job=$j
        best_runs=$r
    fi
done
[ "$(ls "$work/job-out" | wc -l)" -eq 9 ] || { echo "the job did not make 9 new videos" >&2; exit 1; }

awk -v j="$best_job" -v s="$best_script" -v r="$best_runs" -v jc="$best_job_cpu" -v sc="$best_script_cpu" 'BEGIN {
    printf "wall ratio job/script: %.3f (goal <= 0.80)\n", j / s
    printf "wall ratio job/its encoder runs: %.3f (goal <= 1.05)\n", j / r
    printf "encoder CPU ratio job/script: %.3f\n", jc / sc
}'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
