#!/usr/bin/env bash
# The Linux window on its own Xvfb with Openbox, used as a user would with
# "Any dump to ...": a gdb x/64xb dump and an xxd dump go onto the X
# clipboard, are pasted into the input page and converted through the
# keyboard menu (Alt+C, A, then R for Rust or C for C); the output page is
# copied, compiled with rustc or gcc into a program that writes the table's
# bytes, and those must be the dumped bytes. An ambiguous paste must show the
# error box and leave the input page as pasted; File > Save bytes as... must
# write the exact binary; a table name set in Table options... must hold after
# a restart. Then an Intel HEX file, a Python bytes literal and x64dbg's
# DWORD array, with the byte order set in the settings, go the same way.
# Exit code 77 (skipped) when Xvfb cannot start.
#
#   any_dump_end_to_end.sh HEXQUILL
#
# Needs Xvfb, openbox, xdotool, xclip, gdb, gcc, rustc, xxd, objcopy and python3.
set -euo pipefail

hexquill=$1
command -v Xvfb >/dev/null || { echo "SKIP: no Xvfb"; exit 77; }
for tool in openbox xdotool xclip gdb gcc rustc xxd objcopy python3; do
    command -v "$tool" >/dev/null || { echo "any_dump_end_to_end.sh: missing $tool" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
app_pid=
cleanup() {
    local status=$?
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT INT TERM
fail() {
    echo "any_dump_end_to_end.sh: FAIL: $*" >&2
    exit 1
}
say() { echo "any_dump_end_to_end.sh: $*"; }

# Xvfb picks a free display itself and writes its number to fd 3 when ready.
display_file="$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
number=$(tr -dc '0-9' <"$display_file")
[ -n "$number" ] || { echo "SKIP: Xvfb could not start"; exit 77; }
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
# The settings go to a folder of this test only.
export XDG_CONFIG_HOME="$work/config"

clipboard_put() { xclip -selection clipboard -i "$1"; }
clipboard_get() { xclip -selection clipboard -o 2>/dev/null || true; }
keys() {
    xdotool key --clearmodifiers --delay 120 "$@"
    sleep 0.4
}
start_window() {
    "$hexquill" &
    app_pid=$!
    window=""
    for _ in $(seq 1 300); do
        window=$(xdotool search --onlyvisible --name '^Hexquill v' 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "the window did not appear"
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    sleep 0.5
    # A click into the input page's pane, as a user starts.
    xdotool mousemove --window "$window" 200 150 click 1
    sleep 0.3
}
exit_window() {
    keys alt+f e
    timeout 30 tail --pid="$app_pid" -f /dev/null || fail "File > Exit did not end the program"
    wait "$app_pid" || fail "the program ended with an error"
    app_pid=
}
# The input page: its pane has the focus at start and after Alt+Page.
paste_input() {
    clipboard_put "$1"
    keys ctrl+a ctrl+v
}
copy_output() {
    printf 'nothing copied' | clipboard_put /dev/stdin
    keys ctrl+a ctrl+c
    clipboard_get >"$1"
}
back_to_input() {
    keys shift+Tab Left Tab
}
error_box() {
    xdotool search --onlyvisible --name '^hexquill$' 2>/dev/null | head -1 || true
}

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../common/any_dump_steps.sh"

start_window
convert_both_dumps_to_rust_and_c 0.5

# Save bytes as...: the exact binary.
paste_input "$work/xxd.txt"
keys alt+f s
sleep 1
xdotool type --delay 20 "$work/saved.bin"
keys Return
sleep 0.5
cmp "$work/xxd.bin" "$work/saved.bin" || fail "Save bytes as... wrote other bytes"
say "Save bytes as... wrote the $(wc -c <"$work/saved.bin") bytes of the xxd dump"

# An ambiguous paste: the error box, and the input page as pasted.
keys ctrl+Home
paste_input "$work/ambiguous.txt"
keys alt+c a c
sleep 0.5
[ -n "$(error_box)" ] || fail "an ambiguous paste showed no error box"
keys Return
sleep 0.3
[ -z "$(error_box)" ] || fail "the error box did not close"
printf 'nothing copied' | clipboard_put /dev/stdin
keys ctrl+a ctrl+c
clipboard_get >"$work/input-after-error.txt"
cmp "$work/ambiguous.txt" "$work/input-after-error.txt" || fail "after the error box the input page does not hold the paste"
say "an ambiguous paste showed the error box and kept the input page"

# Table options...: a table name kept across a restart.
keys alt+c o
sleep 0.5
keys alt+t ctrl+a
xdotool type --delay 20 blob
keys Return
exit_window
grep -qx 'name=blob' "$XDG_CONFIG_HOME/hexquill/settings.ini" || fail "the settings file does not hold the name"
start_window
paste_input "$work/xxd.txt"
keys alt+c a c
sleep 0.5
copy_output "$work/table-named.txt"
grep -q 'blob' "$work/table-named.txt" || fail "after a restart the table is not named blob"
exit_window
say "the table name set in Table options... held across a restart"

# Intel HEX, a Python literal and x64dbg's DWORD array, the byte order set.
write_little_endian_settings "$XDG_CONFIG_HOME/hexquill/settings.ini"
start_window
convert_other_forms 0.5
exit_window
say "PASS"
