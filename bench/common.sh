# Sourced by the benchmark scripts (from the repository root): the build folder and building in
# it, test clips, checks of what a side wrote, the commands taken from the program, and the
# rounds that time a benchmark's sides against each other.
#
# A benchmark names its sides (bench_side), runs them interleaved (bench_rounds) and prints
# ratios of their figures round by round (bench_ratio): the median over the rounds and the
# spread. A side times only its work (bench_start / bench_stop, or a wall time of its own with
# bench_wall) and then checks what the work wrote; a baseline that fails stops the benchmark.
build=${KORIMBO_BUILD_DIR:-build}
# Rounds of every side; fewer than three give no median worth the name.
rounds=${KORIMBO_BENCH_ROUNDS:-3}
[ "$rounds" -ge 3 ] || rounds=3
# Globs in code point order: the command files run in the order of their names.
export LC_ALL=C.UTF-8

# The encoder's prober, which the jobs run for a source's facts where it is there.
ffprobe=$(command -v ffprobe || echo ffprobe)

# The benchmark's scratch folder, removed when the script ends.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# build_target TARGET...
build_target() {
    if [ ! -f "$build/build.ninja" ]; then
        local launcher=()
        ! command -v ccache >/dev/null || launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
    fi
    cmake --build "$build" --target "$@" -- -j2 >"$work/build.log" 2>&1 || {
        tail -n 30 "$work/build.log" >&2
        fail "cannot build $*"
    }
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
load_average() { cut -d' ' -f1-3 /proc/loadavg; }
# with_load COMMAND [ARG...]: runs the command between the core count and load average before it
# and the load average after it.
with_load() {
    echo "cores: $(nproc); load average before: $(load_average)"
    "$@"
    echo "load average after: $(load_average)"
}

# fresh FOLDER: the folder, empty.
fresh() { rm -rf "$1" && mkdir -p "$1"; }

# check_outputs FOLDER COUNT SECONDS [TYPE...]: stops the benchmark unless FOLDER holds exactly
# COUNT entries, each a media file with a stream of every TYPE ("video audio" when none is given)
# that lasts SECONDS, within 5 % or 0.3 s, whichever is more. One FFmpeg run reads them all (it
# reports every input it is given, as ffprobe does one), so that the checks stay short beside the
# sides they check, even on a loaded machine where every process start waits.
check_outputs() {
    local folder=$1 count=$2 seconds=$3 found file inputs=() report
    shift 3
    found=$(find "$folder" -mindepth 1 | wc -l)
    [ "$found" -eq "$count" ] || fail "$folder holds $found entries, not $count"
    for file in "$folder"/*; do
        inputs+=(-i "$file")
    done
    report=$(ffmpeg -hide_banner -nostdin "${inputs[@]}" 2>&1 || true)
    awk -v count="$count" -v seconds="$seconds" -v types="${*:-video audio}" '
        /^Input #/ { n++; name[n] = $0; sub(/^.* from /, "", name[n]); sub(/:$/, "", name[n]) }
        /^  Duration: / {
            d = $2; sub(/,$/, "", d); split(d, t, ":")
            lasts[n] = d == "N/A" ? -1 : t[1] * 3600 + t[2] * 60 + t[3]
        }
        /^ +Stream #/ && !/attached pic/ {
            if ($0 ~ /: Video: /) has[n, "video"] = 1
            if ($0 ~ /: Audio: /) has[n, "audio"] = 1
        }
        { last = $0 }
        END {
            if (n != count) { print "read " n + 0 " of " count " outputs: " last; exit 1 }
            tolerance = seconds * 0.05 > 0.3 ? seconds * 0.05 : 0.3
            k = split(types, type, " ")
            for (i = 1; i <= n; i++) {
                for (j = 1; j <= k; j++)
                    if (!has[i, type[j]]) { print name[i] " has no " type[j] " stream"; exit 1 }
                if (lasts[i] < 0 || lasts[i] - seconds > tolerance || seconds - lasts[i] > tolerance) {
                    print name[i] " lasts " lasts[i] " s, not " seconds " s"; exit 1
                }
            }
        }' <<<"$report" >&2 || fail "the outputs in $folder are not what was asked"
}

# The encoder's console text of the last run (of the last runs, for run_parallel), for the message
# when a run fails.
encoder_log=$work/encoder.log

# Stops the benchmark after a failed run of the command file $1.
run_failed() {
    tail -n 5 "$encoder_log" >&2
    fail "the baseline's run failed: $ffmpeg $(tr '\0' ' ' <"$1")"
}

# run_commands FOLDER: runs the command files a benchmark program wrote (CommandFiles.h) with the
# encoder $ffmpeg, in the order of their names, as the program runs them: no standard input, its
# console text read (into a file). A probe's status tells nothing: FFmpeg ends a run without an
# output with status 1. Stops the benchmark when any other run fails.
run_commands() {
    local file args
    for file in "$1"/*; do
        mapfile -d '' args <"$file"
        if [[ $file == *.ffprobe ]]; then
            "$ffprobe" "${args[@]}" </dev/null >/dev/null 2>"$encoder_log" || true
        elif [[ $file == *.probe ]]; then
            "$ffmpeg" "${args[@]}" </dev/null >/dev/null 2>"$encoder_log" || true
        else
            "$ffmpeg" "${args[@]}" </dev/null >/dev/null 2>"$encoder_log" || run_failed "$file"
        fi
    done
}

# run_parallel FOLDER JOBS: the command files run by `xargs -P JOBS`, for rows of one command each.
run_parallel() {
    local count
    count=$(find "$1" -name '*.run' | wc -l)
    [ "$(find "$1" -name '*-0.run' | wc -l)" -eq "$count" ] && [ "$(find "$1" -type f | wc -l)" -eq "$count" ] ||
        fail "run_parallel runs rows of one command each"
    printf '%s\0' "$1"/*.run | xargs -0 -P "$2" -I{} xargs -0 -a {} "$ffmpeg" >/dev/null 2>"$encoder_log" || {
        tail -n 5 "$encoder_log" >&2
        fail "a run of xargs -P $2 failed"
    }
}

# run_rows_parallel FOLDER JOBS [parallel]: the command files of each row run in order as
# run_commands runs them, up to JOBS rows at once, for rows of several commands (a probe, then the
# work). The rows are started by `xargs -P`, or with "parallel" by GNU parallel (what a plan's
# items are started by, one process each).
run_rows_parallel() {
    local rows launcher=(xargs -d '\n' -P "$2" -I{})
    [ "${3:-}" = parallel ] && launcher=(parallel --will-cite -q -j "$2")
    rows=$(find "$1" -type f -name '*-0.*' | sed 's/-0\.[a-z]*$//' | sort)
    # shellcheck disable=SC2016 # expanded by the shell the launcher starts
    "${launcher[@]}" bash -c '
        for file in "$1"-*; do
            mapfile -d "" args <"$file"
            if [[ $file == *.ffprobe ]]; then
                "$3" "${args[@]}" </dev/null >/dev/null 2>&1 || true
            elif [[ $file == *.probe ]]; then
                "$0" "${args[@]}" </dev/null >/dev/null 2>&1 || true
            else
                "$0" "${args[@]}" </dev/null >/dev/null 2>>"$2" || exit 255
            fi
        done' "$ffmpeg" {} "$encoder_log" "$ffprobe" <<<"$rows" || {
        tail -n 5 "$encoder_log" >&2
        fail "a run of ${launcher[0]} -j $2 failed"
    }
}

# same_commands FOLDER COMMAND [ARG...]: runs COMMAND (a side of the program) once with the
# encoder $encoder standing in for $ffmpeg and logging its runs, and stops the benchmark unless
# the program ran exactly the commands of FOLDER, in their order (a temporary output name such as
# "c01.part-Ab12Cd.mkv" read as "c01.mkv"). So a baseline cannot drift from what the program does.
# A logging ffprobe stands beside it, where the program looks for the encoder's prober.
same_commands() {
    local folder=$1 file
    shift
    mkdir -p "$work/logging"
    encoder=$work/logging/ffmpeg
    printf '#!/usr/bin/env bash\nprintf "%%s\\n" "$*" >>%q\nexec %q "$@"\n' "$work/ran.txt" "$ffmpeg" >"$encoder"
    printf '#!/usr/bin/env bash\nprintf "ffprobe %%s\\n" "$*" >>%q\nexec %q "$@"\n' "$work/ran.txt" "$ffprobe" \
        >"$work/logging/ffprobe"
    chmod +x "$encoder" "$work/logging/ffprobe"
    : >"$work/ran.txt"
    "$@"
    encoder=$ffmpeg
    for file in "$folder"/*; do
        [[ $file != *.ffprobe ]] || printf 'ffprobe '
        tr '\0' ' ' <"$file" | sed 's/ $//'
        echo
    done >"$work/planned.txt"
    sed -E 's/\.part-[A-Za-z0-9]{6}\././g' "$work/ran.txt" | diff "$work/planned.txt" - >&2 ||
        fail "the baseline's commands (<) are not the ones the program ran (>)"
    echo "baseline: the $(wc -l <"$work/planned.txt") commands the program ran"
}

# --- Sides and rounds

bench_names=()
declare -A bench_sides=() bench_figures=()
bench_current=""

# bench_side NAME COMMAND [ARG...]: a side of the benchmark, which bench_rounds runs once a round.
# COMMAND prepares, calls bench_start right before the work it times and bench_stop right after
# it (or gives a wall time of its own to bench_wall), then checks what the work wrote. It may
# record more figures with bench_figure. NAME holds no dot.
bench_side() {
    local name=$1
    shift
    bench_names+=("$name")
    bench_sides[$name]=$(printf '%q ' "$@")
}

bench_start() { bench_clock=$(now); }
bench_stop() { bench_wall "$(since "$bench_clock")"; }
bench_wall() { bench_figure wall "$1"; }
# bench_figure NAME VALUE: a figure of the side that is running, for this round.
bench_figure() { bench_figures[$bench_current.$1]+="$2 "; }

# bench_take REPORT NAME...: records the figures NAME of a report line "NAME VALUE NAME VALUE …"
# (as the benchmark programs print them); the figure "wall" is the side's wall time.
bench_take() {
    local report=$1 name value
    shift
    for name; do
        value=$(awk -v n="$name" '{ for (i = 1; i < NF; i++) if ($i == n) { print $(i + 1); exit } }' <<<"$report")
        [ -n "$value" ] || fail "no $name in: $report"
        bench_figure "$name" "$value"
    done
}

# bench_values SIDE[.FIGURE]: the figure's value of every round so far (the wall time when no
# figure is named).
bench_values() {
    local key=$1
    [[ $key == *.* ]] || key+=.wall
    echo ${bench_figures[$key]:-}
}

# Runs every side once a round, $rounds rounds; each round starts with the next side, so that none
# always runs first. Prints each round's wall times and the load average before and after.
bench_rounds() { with_load bench_each_round; }

bench_each_round() {
    # Names of their own: a side's function runs inside this loop and may use "i" or "round".
    local bench_round bench_i bench_n=${#bench_names[@]} bench_line bench_walls
    for ((bench_round = 1; bench_round <= rounds; bench_round++)); do
        bench_line="round $bench_round:"
        for ((bench_i = 0; bench_i < bench_n; bench_i++)); do
            bench_current=${bench_names[(bench_round - 1 + bench_i) % bench_n]}
            eval "${bench_sides[$bench_current]}"
            bench_walls=($(bench_values "$bench_current"))
            [ ${#bench_walls[@]} -eq "$bench_round" ] || fail "side $bench_current gave no wall time"
            bench_line+=" $bench_current ${bench_walls[-1]} s;"
        done
        echo "${bench_line%;}"
    done
}

# bench_stats NUMERATOR [DENOMINATOR]: "median lowest highest rounds" of a figure (SIDE or
# SIDE.FIGURE), or of the ratio of two figures taken round by round.
bench_stats() {
    awk -v a="$(bench_values "$1")" -v b="${2:+$(bench_values "$2")}" 'BEGIN {
        n = split(a, v, " ")
        if (b != "") {
            split(b, d, " ")
            for (i = 1; i <= n; i++)
                v[i] = d[i] > 0 ? v[i] / d[i] : 0
        }
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        printf "%.6f %.6f %.6f %d\n", n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2, v[1], v[n], n
    }'
}

# bench_ratio [--percent] LABEL NUMERATOR DENOMINATOR [GOAL]: the ratio of two figures round by
# round, printed as its median over the rounds and its spread.
bench_ratio() {
    local scale=1 unit=""
    if [ "$1" = --percent ]; then
        scale=100 unit=" %"
        shift
    fi
    bench_stats "$2" "$3" | awk -v label="$1" -v goal="${4:-}" -v scale="$scale" -v unit="$unit" '{
        printf "%s: %.3f%s (spread %.3f-%.3f over %d rounds)%s\n", label, $1 * scale, unit, $2 * scale,
            $3 * scale, $4, goal == "" ? "" : " (" goal ")"
    }'
}

# bench_summary SIDE[.FIGURE] [UNIT]: the figure's median and spread over the rounds.
bench_summary() {
    bench_stats "$1" | awk -v label="$1" -v unit="${2:-s}" '{
        printf "%s: median %.3f %s (spread %.3f-%.3f)\n", label, $1, unit, $2, $3
    }'
}
