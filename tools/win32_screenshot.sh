#!/usr/bin/env bash
# Screenshots of hexquill.exe under Wine on a private Xvfb with a window
# manager: sample dump lines pasted into the input page with the Convert menu
# open, and the help and contact page.
#
#   tools/win32_screenshot.sh HEXQUILL_EXE MAIN_PNG [HELP_PAGE_PNG]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if [ "${HEXQUILL_SHOT_DISPLAY:-}" != ready ]; then
    export HEXQUILL_SHOT_DISPLAY=ready HEXQUILL_OWN_DISPLAY=1
    export WINEPREFIX="${WINEPREFIX:-$PWD/wineprefix-screenshot}"
    exec "$here/../tests/win32/with_wine_display.sh" "$0" "$@"
fi

hexquill=$1
main_png=$2
help_png=${3:-}
work=$(mktemp -d)
app_pid=
cleanup() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

keys() {
    xdotool key --clearmodifiers --delay 150 "$@"
    sleep 0.5
}
# The screen with its black background trimmed away: the window and its open menus.
shoot() {
    import -window root "$work/screen.png"
    convert "$work/screen.png" -bordercolor black -border 1 -trim +repage "$1"
}

{
    state=305419896
    for i in $(seq 0 29); do
        printf '%08X ' $((0x401000 + 8 * i))
        ascii=
        for _ in 1 2 3 4 5 6 7 8; do
            state=$(((state * 1664525 + 1013904223) % 4294967296))
            byte=$((state >> 24))
            printf ' %02X' "$byte"
            if [ "$byte" -ge 32 ] && [ "$byte" -lt 127 ] && [ "$byte" -ne 92 ]; then
                ascii+=$(printf "\\$(printf '%03o' "$byte")")
            else
                ascii+=.
            fi
        done
        printf '  %s\n' "$ascii"
    done
} >"$work/dump.txt"

wine "$hexquill" &
app_pid=$!
window=$(timeout 60 xdotool search --sync --name '^Hexquill v' | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 1
xclip -selection clipboard -i "$work/dump.txt"
keys ctrl+v ctrl+Home
keys alt+c t
sleep 0.5
shoot "$main_png"
keys Escape Escape Escape
if [ -n "$help_png" ]; then
    keys shift+Tab Right Right
    sleep 0.5
    shoot "$help_png"
fi
keys alt+f e
