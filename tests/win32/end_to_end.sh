#!/usr/bin/env bash
# hexquill.exe under Wine on a private Xvfb, used as a user would: dump lines
# (a short dump, then a long one) go onto the X clipboard, are pasted into the
# input page, converted through the keyboard menu (Alt+C, T, A/C/D/V), and the
# output page is copied and compared with hexquill-convert.exe on the same
# text. The input page must hold the paste again. A click on the web link must
# reach the desktop's opener (Wine: winebrowser, then xdg-open, here a fake
# that records its argument).
# File > Exit must end the program with exit code 0.
#
#   end_to_end.sh HEXQUILL_EXE CONVERT_EXE
#
# Needs wine, Xvfb, openbox, xdotool, xclip and ImageMagick's import.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=user_session.sh
source "$here/user_session.sh"

hexquill=$1
convert_exe=$2

# The desktop's opener, as winebrowser finds it on PATH.
mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened.txt"
SCRIPT
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# Dump lines as a debugger shows them; one line is short, one has no bytes.
{
    for i in $(seq 0 39); do
        printf '%08X  %02X %02X %02X %02X %02X %02X %02X %02X  ........\n' $((0x401000 + 8 * i)) \
            $((i)) $((i * 3 % 256)) $((i * 7 % 256)) $((255 - i)) $((i * 11 % 256)) 0 $((i + 16)) 171
    done
    printf '00401140  6A 00 E8                 j..\n'
    printf '00401148\n'
} >"$work/dump.txt"
# And a long dump: more lines than the panes give their controls at once.
awk 'BEGIN { for (i = 0; i < 6000; i++) printf "%08X  %02X %02X %02X %02X %02X %02X %02X %02X  ........\n",
             4198400 + 8 * i, i % 256, (i * 3) % 256, (i * 7) % 256, 255 - i % 256, (i * 11) % 256, 0, (i + 16) % 256, 171 }' \
    >"$work/long.txt"

clipboard_put() { xclip -selection clipboard -i "$1"; }
# The clipboard as X gets it: the pane's copies hold the text and nothing
# after it.
clipboard_get() {
    # The window may still be busy with the keys before.
    for _ in $(seq 1 60); do
        xclip -selection clipboard -o >"$work/clipboard.raw" 2>/dev/null || true
        [ "$(cat "$work/clipboard.raw")" != 'nothing copied' ] && break
        sleep 0.5
    done
    [ "$(tr -d '\000' <"$work/clipboard.raw" | wc -c)" = "$(wc -c <"$work/clipboard.raw")" ] ||
        fail "a copy put a NUL on the clipboard"
    cat "$work/clipboard.raw"
}

wine "$hexquill" &
app_pid=$!
window=$(timeout 60 xdotool search --sync --name '^Hexquill v' | head -1) || fail "the window did not appear"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 1
# The input pane has the focus at start.

for round in dump:asm:a dump:cpp:c dump:delphi:d dump:vb:v long:asm:a long:cpp:c long:delphi:d long:vb:v; do
    IFS=: read -r dump_name name key <<<"$round"
    dump="$work/$dump_name.txt"
    clipboard_put "$dump"
    keys ctrl+a ctrl+v
    keys alt+c t "$key"
    sleep 1
    # The conversion took the focus along to the output pane.
    printf 'nothing copied' | clipboard_put /dev/stdin
    keys ctrl+a ctrl+c
    clipboard_get >"$work/got-$name.txt"
    wine "$convert_exe" --to "$name" "$dump" >"$work/expected-$name.txt"
    # Wine's clipboard hands text to X with LF where Windows has CR LF.
    if ! cmp -s <(tr -d '\r' <"$work/expected-$name.txt") "$work/got-$name.txt"; then
        diff <(tr -d '\r' <"$work/expected-$name.txt") "$work/got-$name.txt" | head -5 >&2 || true
        fail "the $name table of $dump_name.txt on the output page differs from hexquill-convert.exe --to $name"
    fi
    [ -s "$work/got-$name.txt" ] || fail "the $name table is empty"

    # Back to the input page: Shift+Tab to the page tabs, Left, Tab into the pane.
    keys shift+Tab Left Tab
    printf 'nothing copied' | clipboard_put /dev/stdin
    keys ctrl+a ctrl+c
    clipboard_get >"$work/input-$name.txt"
    cmp -s "$dump" "$work/input-$name.txt" || fail "after the $name table of $dump_name.txt the input page does not hold the paste"
    echo "end_to_end.sh: $name table of $dump_name.txt: $(wc -c <"$work/got-$name.txt") bytes, as hexquill-convert.exe writes them"
done

# The help page: Shift+Tab to the tabs, Right twice. The web link is the
# topmost navy text on the screen.
keys shift+Tab Right Right
sleep 0.5
import -window root "$work/screen.png"
link=$(convert "$work/screen.png" -fill white +opaque '#000080' -fill black -opaque '#000080' \
       -trim -format '%X %Y' info: 2>/dev/null | tr -d '+')
read -r link_x link_y <<<"$link"
[ -n "${link_y:-}" ] || fail "no navy link text on the help page"
xdotool mousemove $((link_x + 3)) $((link_y + 4)) click 1
for _ in $(seq 1 100); do
    [ -s "$work/opened.txt" ] && break
    sleep 0.1
done
[ -s "$work/opened.txt" ] || fail "a click on the web link reached no opener"
opened=$(head -1 "$work/opened.txt")
# Wine's browser bridge writes the URL canonically, with "/" for the empty path.
case "$opened" in
    http://krelm.example.org | http://krelm.example.org/) ;;
    *) fail "the opener was given '$opened'" ;;
esac
[ "$(wc -l <"$work/opened.txt")" = 1 ] || fail "one click opened the link more than once"
echo "end_to_end.sh: the web link opened $opened"

# File > Exit.
keys alt+f e
status=0
timeout 30 tail --pid="$app_pid" -f /dev/null || fail "File > Exit did not end the program"
wait "$app_pid" || status=$?
app_pid=
[ "$status" = 0 ] || fail "the program ended with exit code $status"
echo "end_to_end.sh: File > Exit ended the program with exit code 0"
echo "end_to_end.sh: PASS"
