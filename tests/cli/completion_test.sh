#!/usr/bin/env bash
# korimbo-cli's bash completion as bash calls it: the script sourced, COMP_WORDS and COMP_CWORD
# set for a command line with the cursor at its end, the function called, COMPREPLY compared
# (in any order) with what the table expects.
# Usage: completion_test.sh COMPLETION_SCRIPT
set -u
source "$1" || exit 1

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
mkdir clips out
touch clips/a.mp4 "clips/b c.mp4" clips/plan.jsonl

failures=0
while IFS='|' read -r expected line; do
    [[ -z $line || $expected == \#* ]] && continue
    eval "COMP_WORDS=($line)"
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _korimbo_cli
    eval "words=($expected)"
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd'|')
    want=$(printf '%s\n' "${words[@]}" | sort | paste -sd'|')
    if [[ $got != "$want" ]]; then
        echo "FAIL: korimbo-cli completion of [$line]: got [$got], expected [$want]"
        failures=$((failures + 1))
    fi
done <<'TABLE'
# expected words                                         | command line (the last word is the cursor's)
convert merge clip plan run status                       | korimbo-cli ''
clip convert                                             | korimbo-cli c
-h --help -v --version                                   | korimbo-cli -
mp4 flv mov mkv ts wmv mp3                               | korimbo-cli convert -f ''
mp4 flv mov mkv ts wmv                                   | korimbo-cli merge --format ''
mp4 flv mov mkv ts wmv                                   | korimbo-cli clip -f ''
mp4 mov mkv mp3                                          | korimbo-cli convert --json -f m
mp4 mov mkv mp3                                          | korimbo-cli plan --root a=/v convert -f m
skip number replace                                      | korimbo-cli convert --existing ''
first second                                             | korimbo-cli merge --title ''
slidedown slideleft slideright slideup                   | korimbo-cli merge --transition sl
random radial rectcrop                                   | korimbo-cli merge --transition r
--delete-source --dry-run                                | korimbo-cli convert --d
--join-first --join-second --json                        | korimbo-cli merge --j
--join-first --join-second --json                        | korimbo-cli plan merge --j
--root                                                   | korimbo-cli plan convert --r
--dry-run                                                | korimbo-cli convert -f mkv --dr
                                                         | korimbo-cli plan convert --dr
--options                                                | korimbo-cli clip --op
--item --items                                           | korimbo-cli run plan.jsonl --ite
--state                                                  | korimbo-cli status --st
convert merge                                            | korimbo-cli plan ''
clips out                                                | korimbo-cli convert -o ''
clips                                                    | korimbo-cli run plan.jsonl --state cl
                                                         | korimbo-cli convert -j ''
clips/a.mp4 'clips/b c.mp4' clips/plan.jsonl             | korimbo-cli convert -f mkv clips/
clips/plan.jsonl                                         | korimbo-cli run clips/p
TABLE

if ((failures > 0)); then
    exit 1
fi
echo "completion table passed"
