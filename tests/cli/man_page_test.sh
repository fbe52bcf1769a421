#!/usr/bin/env bash
# korimbo-cli's man page as the build made it: it exists, and man (or groff where man is missing)
# renders its name, its synopsis, the subcommands and the exit statuses, and its Chinese words
# came through whole.
# Usage: man_page_test.sh MAN_PAGE
set -u
page=$1
# A UTF-8 locale, or man itself renders Chinese as question marks.
export LC_ALL=C.UTF-8
if [[ ! -s $page ]]; then
    echo "FAIL: no man page at $page"
    exit 1
fi
if command -v man >/dev/null; then
    text=$(MANWIDTH=100 MANPAGER=cat man -l "$page" 2>&1)
else
    text=$(zcat "$page" | groff -man -Tutf8 2>&1)
fi
# Without the overstrike of bold and underlined words.
text=$(printf '%s\n' "$text" | sed 's/.\x08//g')

failures=0
expect() {
    if ! grep -qE -- "$1" <<<"$text"; then
        echo "FAIL: the rendered page has no line matching [$1]"
        failures=$((failures + 1))
    fi
}
expect '^NAME$'
expect '^ +korimbo-cli - batch conversion and merging of video files'
expect '^SYNOPSIS$'
expect '^ +korimbo-cli \[options\]'
expect '^SUBCOMMANDS$'
for command in convert merge clip watch plan run status; do
    expect "^ +$command$"
    expect "Usage: korimbo-cli \[options\] $command"
done
expect '^ +--dry-run '
expect '^ +Commands:$'
expect '^ +Exit status:$'
expect '141'
# The name of the settings section in the clip options' description, not "[??????]".
expect '\[批量剪辑视频\]'
# No path of the build machine in a page that is installed elsewhere.
if grep -q "$(dirname "$(dirname "$page")")" <<<"$text"; then
    echo "FAIL: the page names the build folder"
    failures=$((failures + 1))
fi
((failures == 0)) || { printf '%s\n' "$text" | head -60; exit 1; }
echo "man page renders"
