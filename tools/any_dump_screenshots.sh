#!/usr/bin/env bash
# Screenshots of the window on a private Xvfb with a window manager: an xxd
# dump pasted into the input page with Convert > Any dump to ... open, and
# the Table options dialog. The Linux window, or with --wine the Windows one
# under Wine.
#
#   tools/any_dump_screenshots.sh [--wine] HEXQUILL MENU_PNG DIALOG_PNG
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
wine=
if [ "${1:-}" = --wine ]; then
    wine=wine
    shift
fi
if [ "${HEXQUILL_SHOT_DISPLAY:-}" != ready ]; then
    export HEXQUILL_SHOT_DISPLAY=ready HEXQUILL_OWN_DISPLAY=1
    export WINEPREFIX="${WINEPREFIX:-$PWD/wineprefix-screenshot}"
    flag=()
    [ -n "$wine" ] && flag=(--wine)
    exec "$here/../tests/win32/with_wine_display.sh" "$0" "${flag[@]}" "$@"
fi

hexquill=$1
menu_png=$2
dialog_png=$3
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
# The screen with its black background trimmed away: the window and what it opened.
shoot() {
    import -window root "$work/screen.png"
    convert "$work/screen.png" -bordercolor black -border 1 -trim +repage "$1"
}

# A fresh settings folder, so that the dialog shows the defaults.
export XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb
awk 'BEGIN { srand(7); for (i = 0; i < 480; i++) printf "%c", int(rand() * 256) }' >"$work/bytes.bin"
xxd "$work/bytes.bin" >"$work/dump.txt"

$wine "$hexquill" &
app_pid=$!
window=$(timeout 60 xdotool search --sync --name '^Hexquill v' | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 1
# A click into the input page's pane, for the paste.
xdotool mousemove --window "$window" 200 150 click 1
sleep 0.3
xclip -selection clipboard -i "$work/dump.txt"
keys ctrl+v ctrl+Home
keys alt+c a
sleep 0.5
shoot "$menu_png"
keys Escape Escape Escape
keys alt+c o
sleep 1
shoot "$dialog_png"
keys Escape
keys alt+f e
