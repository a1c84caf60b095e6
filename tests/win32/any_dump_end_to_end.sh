#!/usr/bin/env bash
# hexquill.exe under Wine on a private Xvfb, used as a user would with "Any
# dump to ...": a gdb x/64xb dump and an xxd dump go onto the X clipboard,
# are pasted into the input page and converted through the keyboard menu
# (Alt+C, A, then R for Rust or C for C); the output page is copied, compiled
# with rustc or gcc into a program that writes the table's bytes, and those
# must be the dumped bytes. An ambiguous paste must show the error box and
# leave the input page as pasted; File > Save bytes as... must write the exact
# binary; a table name set in Table options... must hold after a restart.
#
#   any_dump_end_to_end.sh HEXQUILL_EXE
#
# Needs wine, Xvfb, openbox, xdotool, xclip, gdb, gcc, rustc and xxd.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if [ "${HEXQUILL_E2E_DISPLAY:-}" != ready ]; then
    export HEXQUILL_E2E_DISPLAY=ready HEXQUILL_OWN_DISPLAY=1
    exec "$here/with_wine_display.sh" "$0" "$@"
fi
for tool in xdotool xclip gdb gcc rustc xxd; do
    command -v "$tool" >/dev/null || { echo "any_dump_end_to_end.sh: missing $tool" >&2; exit 1; }
done

hexquill=$1
work=$(mktemp -d)
app_pid=
cleanup() {
    local status=$?
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT INT TERM
fail() {
    echo "any_dump_end_to_end.sh: FAIL: $*" >&2
    exit 1
}
say() { echo "any_dump_end_to_end.sh: $*"; }

settings="$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')\\Hexquill\\settings.ini"
settings_file=$(winepath -u "$settings" 2>/dev/null)
rm -f "$settings_file"

# The bytes, and their dumps made by the real tools.
head -c 64 /dev/urandom >"$work/gdb.bin"
{
    echo 'unsigned char buf[64] = {'
    xxd -i <"$work/gdb.bin"
    echo '}; int main(void) { return buf[0]; }'
} >"$work/prog.c"
gcc -g -O0 "$work/prog.c" -o "$work/prog"
gdb -nx -batch -ex 'x/64xb buf' "$work/prog" >"$work/gdb.txt"
head -c 1000 /dev/urandom >"$work/xxd.bin"
xxd "$work/xxd.bin" >"$work/xxd.txt"
# Two readings of the same lines give different bytes: xxd's groups of four
# bytes, with no column of characters to tell bytes as written (xxd -g4) from
# little-endian values (xxd -e).
printf '00000000: 41424344 45464748\n00000008: 494a4b4c 4d4e4f50\n' >"$work/ambiguous.txt"

clipboard_put() { xclip -selection clipboard -i "$1"; }
# Wine may hand X the clipboard's whole memory block: the text ends at the first NUL.
clipboard_get() {
    xclip -selection clipboard -o 2>/dev/null | {
        IFS= read -r -d '' text || true
        printf '%s' "$text"
    }
}
keys() {
    xdotool key --clearmodifiers --delay 120 "$@"
    sleep 0.4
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
copy_pane() {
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

compile_and_run() { # LANGUAGE TABLE_FILE OUTPUT_BIN
    local language=$1 table=$2 out=$3 name
    case "$language" in
    rust)
        name=$(grep -oE '^(pub )?static [A-Za-z_][A-Za-z0-9_]*' "$table" | awk '{print $NF}' | head -1)
        [ -n "$name" ] || fail "no static in the Rust table"
        { cat "$table"; printf '\nfn main() { use std::io::Write; std::io::stdout().write_all(&%s).unwrap(); }\n' "$name"; } >"$work/t.rs"
        rustc -o "$work/t-rust" "$work/t.rs" 2>"$work/rustc.log" || { cat "$work/rustc.log" >&2; fail "rustc refused the table"; }
        "$work/t-rust" >"$out"
        ;;
    c)
        { echo '#include <stddef.h>'; echo '#include <stdio.h>'; cat "$table"; echo 'int main(void) { fwrite(data, 1, sizeof data, stdout); return 0; }'; } >"$work/t.c"
        gcc -std=c11 -Wall -Werror -o "$work/t-c" "$work/t.c" 2>"$work/gcc.log" || { cat "$work/gcc.log" >&2; fail "gcc refused the table"; }
        "$work/t-c" >"$out"
        ;;
    esac
}

start_window
for round in gdb:rust:r gdb:c:c xxd:rust:r xxd:c:c; do
    IFS=: read -r dump language key <<<"$round"
    paste_input "$work/$dump.txt"
    keys alt+c a "$key"
    sleep 1
    [ -z "$(error_box)" ] || fail "the $dump dump to $language showed the error box"
    copy_pane "$work/table-$dump-$language.txt"
    compile_and_run "$language" "$work/table-$dump-$language.txt" "$work/got-$dump-$language.bin"
    cmp "$work/$dump.bin" "$work/got-$dump-$language.bin" || fail "the $language table of the $dump dump holds other bytes"
    say "the $dump dump as $language: $(wc -c <"$work/got-$dump-$language.bin") bytes, compiled and the same"
    back_to_input
done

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
copy_pane "$work/input-after-error.txt"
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
copy_pane "$work/table-named.txt"
grep -q 'blob' "$work/table-named.txt" || fail "after a restart the table is not named blob"
exit_window
say "the table name set in Table options... held across a restart"
say "PASS"
