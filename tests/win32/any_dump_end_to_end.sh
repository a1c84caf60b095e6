#!/usr/bin/env bash
# hexquill.exe under Wine on a private Xvfb, used as a user would with "Any
# dump to ...": a gdb x/64xb dump and an xxd dump go onto the X clipboard,
# are pasted into the input page and converted through the keyboard menu
# (Alt+C, A, then R for Rust or C for C); the output page is copied, compiled
# with rustc or gcc into a program that writes the table's bytes, and those
# must be the dumped bytes. An ambiguous paste must show the error box and
# leave the input page as pasted; File > Save bytes as... must write the exact
# binary; a table name set in Table options... must hold after a restart.
# Then an Intel HEX file, a Python bytes literal and x64dbg's DWORD array,
# with the byte order set in the settings, go the same way.
#
#   any_dump_end_to_end.sh HEXQUILL_EXE
#
# Needs wine, Xvfb, openbox, xdotool, xclip, gdb, gcc, rustc, xxd, objcopy and python3.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/user_session.sh"
for tool in xdotool xclip gdb gcc rustc xxd objcopy python3; do
    command -v "$tool" >/dev/null || { echo "any_dump_end_to_end.sh: missing $tool" >&2; exit 1; }
done
hexquill=$1
say() { echo "any_dump_end_to_end.sh: $*"; }

settings="$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')\\Hexquill\\settings.ini"
settings_file=$(winepath -u "$settings" 2>/dev/null)
rm -f "$settings_file"

clipboard_put() { xclip -selection clipboard -i "$1"; }
# Wine may hand X the clipboard's whole memory block: the text ends at the first NUL.
clipboard_get() {
    xclip -selection clipboard -o 2>/dev/null | {
        IFS= read -r -d '' text || true
        printf '%s' "$text"
    }
}
start_window() {
    wine "$hexquill" &
    app_pid=$!
    window=$(timeout 60 xdotool search --sync --name '^Hexquill v' | head -1) || fail "the window did not appear"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    sleep 1
}
exit_window() {
    keys alt+f e
    timeout 30 tail --pid="$app_pid" -f /dev/null || fail "File > Exit did not end the program"
    wait "$app_pid" || fail "the program ended with an error"
    app_pid=
}
paste_input() {
    clipboard_put "$1"
    keys ctrl+a ctrl+v
}
copy_output() {
    printf 'nothing copied' | clipboard_put /dev/stdin
    keys ctrl+a ctrl+c
    clipboard_get | tr -d '\r' >"$1"
}
back_to_input() {
    keys shift+Tab Left Tab
}
error_box() {
    xdotool search --onlyvisible --name '^Hexquill$' 2>/dev/null | head -1 || true
}

. "$here/../common/any_dump_steps.sh"

start_window
convert_both_dumps_to_rust_and_c 1

# Save bytes as...: the exact binary, through the system's save dialog.
paste_input "$work/xxd.txt"
keys alt+f s
sleep 1.5
xdotool type --delay 20 "$(winepath -w "$work/saved.bin")"
keys Return
sleep 1
cmp "$work/xxd.bin" "$work/saved.bin" || fail "Save bytes as... wrote other bytes"
say "Save bytes as... wrote the $(wc -c <"$work/saved.bin") bytes of the xxd dump"

# An ambiguous paste: the error box, and the input page as pasted.
paste_input "$work/ambiguous.txt"
keys alt+c a c
sleep 1
[ -n "$(error_box)" ] || fail "an ambiguous paste showed no error box"
keys Return
sleep 0.5
[ -z "$(error_box)" ] || fail "the error box did not close"
copy_output "$work/input-after-error.txt"
cmp "$work/ambiguous.txt" "$work/input-after-error.txt" || fail "after the error box the input page does not hold the paste"
say "an ambiguous paste showed the error box and kept the input page"

# Table options...: a table name kept across a restart.
keys alt+c o
sleep 1
keys alt+t ctrl+a
xdotool type --delay 20 blob
keys Return
sleep 0.5
exit_window
[ -f "$settings_file" ] || fail "no settings file at $settings"
tr -d '\r' <"$settings_file" | grep -qx 'name=blob' || fail "the settings file does not hold the name"
start_window
paste_input "$work/xxd.txt"
keys alt+c a c
sleep 1
copy_output "$work/table-named.txt"
grep -q 'blob' "$work/table-named.txt" || fail "after a restart the table is not named blob"
exit_window
say "the table name set in Table options... held across a restart"

# Intel HEX, a Python literal and x64dbg's DWORD array, the byte order set.
write_little_endian_settings "$settings_file"
start_window
convert_other_forms 1
exit_window
say "PASS"
