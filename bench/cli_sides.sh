# The sides korimbo-cli's benchmarks share, sourced after common.sh: $clips clips of 2 seconds (100
# unless the benchmark sets it), MP4 -> MKV, the commands korimbo-cli runs for them written out by cli_commands, and two sides: `loop`
# (those commands one after another) and `convert_cli N` (korimbo-cli convert -j N). Both check
# every output.
build_target korimbo-cli cli_commands
cli="$build/src/gui/korimbo-cli"
ffmpeg=$(command -v ffmpeg)
encoder=$ffmpeg
clips=${clips:-100}
make_clips "$work/clips" "$clips"
out=$work/out
convert=(convert -f mkv -o "$out" -q)
"$build/bench/cli_commands" "$work/commands" "${convert[@]}" --encoder "$ffmpeg" "$work/clips"

loop() {
    fresh "$out"
    bench_start
    run_commands "$work/commands"
    bench_stop
    check_outputs "$out" "$clips" 2
}

convert_cli() { # $1: items at once
    fresh "$out"
    bench_start
    "$cli" "${convert[@]}" -j "$1" --encoder "$encoder" "$work/clips" || fail "korimbo-cli convert -j $1 failed"
    bench_stop
    check_outputs "$out" "$clips" 2
}
