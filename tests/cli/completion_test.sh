#!/usr/bin/env bash
# korimbo-cli's bash completion as bash calls it: the script sourced, COMP_WORDS and COMP_CWORD
# set for a command line with the cursor at its end, the function called, COMPREPLY compared
# (in any order) with what the table expects; then the subcommands and the options it offers
# compared with those the program's own help lists, so that neither can change without the other.
# Usage: completion_test.sh COMPLETION_SCRIPT KORIMBO_CLI
set -u
source "$1" || exit 1
program=$(realpath "$2")

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
mkdir clips out
touch clips/a.mp4 "clips/b c.mp4" clips/plan.jsonl

# What the completion offers for a command line (the last word is the cursor's), sorted, one a line.
completion_of() {
    eval "COMP_WORDS=($1)"
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _korimbo_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort -u | sed '/^$/d'
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
while IFS='|' read -r expected line; do
    [[ -z $line || $expected == \#* ]] && continue
    got=$(completion_of "$line" | paste -sd'|')
    eval "words=($expected)"
    want=$(printf '%s\n' "${words[@]}" | sort | paste -sd'|')
    [[ $got == "$want" ]] || fail "korimbo-cli completion of [$line]: got [$got], expected [$want]"
done <<'TABLE'
# expected words                                         | command line (the last word is the cursor's)
convert merge clip watch plan run status help            | korimbo-cli ''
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
keep delete move                                         | korimbo-cli watch in --then ''
clips out                                                | korimbo-cli watch in --then move ''
--settle --status                                        | korimbo-cli watch in --s
mp4 flv mov mkv ts wmv mp3                               | korimbo-cli watch in -f ''
convert merge clip                                       | korimbo-cli plan ''
--options                                                | korimbo-cli plan clip --op
mp4 flv mov mkv ts wmv                                   | korimbo-cli plan --root a=/v clip -f ''
clip convert                                             | korimbo-cli help c
                                                         | korimbo-cli help convert ''
--null                                                   | korimbo-cli merge --first - --nu
clips out                                                | korimbo-cli convert -o ''
clips                                                    | korimbo-cli run plan.jsonl --state cl
                                                         | korimbo-cli convert -j ''
clips/a.mp4 'clips/b c.mp4' clips/plan.jsonl             | korimbo-cli convert -f mkv clips/
clips/plan.jsonl                                         | korimbo-cli run clips/p
TABLE

# The program's help, in English: its subcommands under "Commands:", and each subcommand's
# options, every name at the start of an option's line ("  -f, --format <FORMAT>  …").
export LC_ALL=C.UTF-8
help_commands() {
    "$program" --help | sed -n '/^Commands:$/,/^$/p' | sed -n 's/^  \([a-z]\+\) .*/\1/p' | sort -u
}
help_options() {
    "$program" "$@" --help | grep -E '^  -' | grep -oE '^  (-[[:alnum:]], )?--[[:alnum:]-]+' |
        tr -d ',' | tr ' ' '\n' | sed '/^$/d' | sort -u
}
same() { # what, completion's words, help's words
    [[ $2 == "$3" ]] || fail "$1: the completion offers [$(paste -sd' ' <<<"$2")], the help lists [$(paste -sd' ' <<<"$3")]"
}
commands=$(help_commands)
[[ -n $commands ]] || fail "no commands in the help of $program"
same "subcommands" "$(completion_of "korimbo-cli ''")" "$commands"
same "options of korimbo-cli" "$(completion_of "korimbo-cli -")" "$(help_options)"
for command in $commands; do
    [[ $command == help ]] && continue
    # Every command has -h and --help, whether or not its help lists them.
    same "options of $command" "$(completion_of "korimbo-cli $command -")" \
        "$( (help_options "$command"; printf '%s\n' -h --help) | sort -u)"
done
# A planned job takes its command's options but --dry-run, --verbose and --log, and the plan's --root.
for command in convert merge clip; do
    same "options of plan $command" "$(completion_of "korimbo-cli plan $command -")" \
        "$( (help_options "$command" | grep -vx -e --dry-run -e --verbose -e --log; echo --root) | sort -u)"
done

if ((failures > 0)); then
    exit 1
fi
echo "completion table passed"
