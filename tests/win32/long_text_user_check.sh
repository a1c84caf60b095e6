#!/usr/bin/env bash
# hexquill.exe under Wine on a private Xvfb, a long table used as a user would
# use it with the mouse: the ASM table of 20,000 dump lines on the output page;
# a click in row 100, the view moved far down with the scroll bar, a Shift+click
# in row 15,000: a copy is exactly rows 100 to 15,000 of the table. Then a key
# typed over the selection and one after it, the view scrolled away and back
# (bar and wheel), two undos and a redo: the pane holds what those steps make.
# Then mouse drags past the bottom and past the top of the pane: the view
# follows and the selection reaches far beyond the rows the control holds.
# Every copy is checked for anything after the text. A short text's copy of
# part of it, too.
#
#   long_text_user_check.sh HEXQUILL_EXE CONVERT_EXE
#
# Needs wine, Xvfb, openbox, xdotool and xclip.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=user_session.sh
source "$here/user_session.sh"

hexquill=$1
convert_exe=$2

# The clipboard as X gets it (Wine hands it over with LF for CR LF), which
# must hold the text and nothing after it.
copy_to() {
    printf 'nothing copied' | xclip -selection clipboard -i
    keys ctrl+c
    # The window may still be busy with the clicks before.
    for _ in $(seq 1 120); do
        xclip -selection clipboard -o >"$1" 2>/dev/null || true
        [ "$(cat "$1")" != 'nothing copied' ] && break
        sleep 0.5
    done
    if [ "$(tr -d '\000' <"$1" | wc -c)" != "$(wc -c <"$1")" ]; then
        fail "a copy put a NUL on the clipboard"
    fi
}
expect_file() {
    if ! cmp -s "$1" "$2"; then
        diff "$1" "$2" | head -5 >&2 || true
        fail "$3"
    fi
}

awk 'BEGIN { for (i = 0; i < 20000; i++) printf "%08X  %02X %02X %02X %02X %02X %02X %02X %02X  ........\n",
             4198400 + 8 * i, i % 256, (i * 3) % 256, (i * 7) % 256, 255 - i % 256, (i * 11) % 256, 0, (i + 16) % 256, 171 }' \
    >"$work/dump.txt"
wine "$convert_exe" --to asm "$work/dump.txt" | tr -d '\r' >"$work/table.txt"
[ "$(wc -l <"$work/table.txt")" = 20000 ] || fail "the ASM table does not have 20,000 lines"
# Rows of the table counted from 0: row r is line r + 1.
rows() { sed -n "$(($1 + 1)),$(($2 + 1))p" "$work/table.txt" | head -c -1; }

wine "$hexquill" &
app_pid=$!
window=$(timeout 60 xdotool search --sync --name '^Hexquill v' | head -1) || fail "the window did not appear"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
centre_x=$((X + WIDTH / 2))
centre_y=$((Y + HEIGHT / 2))
# The output pane's scroll bar, at the right of the page: a click low in its
# track is a page down while the thumb is above it, its lower arrow a row down.
bar_x=$((X + WIDTH - 16))
bar_low_y=$((Y + 300))
bar_high_y=$((Y + 45))
bar_down_y=$((Y + HEIGHT - 54))
pages() {
    xdotool mousemove "$bar_x" "$2" click --repeat "$1" --delay 25 1
    sleep 1
}
rows_down() {
    [ "$1" -gt 0 ] || return 0
    xdotool mousemove "$bar_x" "$bar_down_y" click --repeat "$1" --delay 25 1
    sleep 1
}
# Rows of the pane as shown, from 0 at its top (14 pixels each under Wine's
# fixed-pitch face); a row's start is at its left, its end far to its right.
row_y() { echo $((Y + 33 + 14 * $1)); }
row_start_x=$((X + 6))
row_end_x=$((X + 400))
pane_bottom_y=$((Y + 325))

# A short text: a copy of part of it is that part, nothing after it.
printf '00401000  55 8B EC 6A\n00401004  00 E8' | xclip -selection clipboard -i
keys ctrl+a ctrl+v ctrl+Home shift+End
copy_to "$work/short.txt"
printf '00401000  55 8B EC 6A' >"$work/short-expected.txt"
expect_file "$work/short-expected.txt" "$work/short.txt" "a copy of part of a short text is not that part"

xclip -selection clipboard -i "$work/dump.txt"
keys ctrl+a ctrl+v
keys alt+c t a
sleep 1
# The output pane has the focus: the view to the top, then 100 rows down with
# the bar's arrow, and a click at the start of the top row, row 100.
keys ctrl+Home
rows_down 100
xdotool mousemove "$row_start_x" "$(row_y 0)" click 1
sleep 0.5
# The view far down with the scroll bar, a Shift+click at the start of its top
# row: the copy's lines tell how many rows a page is.
page_clicks=600
pages "$page_clicks" "$bar_low_y"
xdotool mousemove "$row_start_x" "$(row_y 0)" keydown shift click 1 keyup shift
sleep 0.5
copy_to "$work/clicked.txt"
clicked=$((100 + $(wc -l <"$work/clicked.txt")))
rows 100 $((clicked - 1)) >"$work/expected.txt"
printf '\n' >>"$work/expected.txt"
expect_file "$work/expected.txt" "$work/clicked.txt" "the copy after the Shift+click is not rows 100 to $((clicked - 1))"
page=$(((clicked - 100) / page_clicks))
[ "$page" -gt 0 ] && [ $((100 + page * page_clicks)) = "$clicked" ] ||
    fail "$page_clicks pages down from row 100 went to row $clicked"
echo "long_text_user_check.sh: the Shift+click reached row $clicked, $page rows a page"

# On to row 15,000 with the bar's pages and arrow, and a Shift+click at its end.
[ "$clicked" -lt 15000 ] || fail "the pages went past row 15,000"
pages $(((15000 - clicked) / page)) "$bar_low_y"
rows_down $(((15000 - clicked) % page))
xdotool mousemove "$row_end_x" "$(row_y 0)" keydown shift click 1 keyup shift
sleep 0.5
copy_to "$work/selected.txt"
rows 100 15000 >"$work/expected.txt"
expect_file "$work/expected.txt" "$work/selected.txt" "the copy is not exactly rows 100 to 15,000 of the table"
echo "long_text_user_check.sh: the copy is exactly rows 100 to 15,000"

# Typed over the selection and after it, the view away and back, two undos
# and a redo.
xdotool type --delay 120 QR
sleep 0.5
pages 40 "$bar_low_y"
xdotool mousemove "$centre_x" "$centre_y" click --repeat 30 --delay 20 5
sleep 1
pages 40 "$bar_high_y"
xdotool mousemove "$centre_x" "$centre_y" click --repeat 30 --delay 20 4
sleep 1
keys ctrl+z
keys ctrl+z
keys ctrl+a
copy_to "$work/undone.txt"
expect_file "$work/table.txt" "$work/undone.txt" "two undos do not give the table back"
keys ctrl+y
keys ctrl+a
copy_to "$work/redone.txt"
{ rows 0 99; printf '\nQ\n'; rows 15001 19999; printf '\n'; } >"$work/expected.txt"
expect_file "$work/expected.txt" "$work/redone.txt" "the redo does not give the table with Q in place of rows 100 to 15,000"
echo "long_text_user_check.sh: typing, scrolling, two undos and a redo leave what they make"

# Drags: held beyond the pane's edge, the mouse keeps the view moving. Down
# from the start of row 5, and up from the end of the text.
#   drag_beyond FROM_X FROM_Y BEYOND_Y STEP: pressed at FROM, moved in ten
#   steps from BEYOND_Y on, held there, let go.
drag_beyond() {
    xdotool mousemove "$1" "$2" mousedown 1
    sleep 0.3
    for step in $(seq 1 10); do
        xdotool mousemove "$row_start_x" $(($3 + $4 * step))
        sleep 0.1
    done
    sleep 3
    xdotool mouseup 1
    sleep 0.5
}
keys ctrl+Home
drag_beyond "$row_start_x" "$(row_y 5)" $((pane_bottom_y + 20)) 10
copy_to "$work/dragged-down.txt"
{ rows 0 4; printf '\n'; } >"$work/before-row-5.txt"
python3 - "$work/expected.txt" "$work/dragged-down.txt" "$(wc -c <"$work/before-row-5.txt")" <<'CHECK' ||
import sys
text, copied, start = open(sys.argv[1], 'rb').read(), open(sys.argv[2], 'rb').read(), int(sys.argv[3])
sys.exit(0 if copied.count(b'\n') > 300 and text[start:start + len(copied)] == copied else 1)
CHECK
    fail "a drag past the bottom did not select on from row 5, over 300 rows, exactly ($(wc -l <"$work/dragged-down.txt") lines)"
echo "long_text_user_check.sh: a drag past the bottom selected $(wc -l <"$work/dragged-down.txt") rows on from row 5"
keys ctrl+End
drag_beyond "$row_end_x" "$pane_bottom_y" $((Y - 20)) -10
copy_to "$work/dragged-up.txt"
python3 - "$work/expected.txt" "$work/dragged-up.txt" <<'CHECK' ||
import sys
text, copied = open(sys.argv[1], 'rb').read(), open(sys.argv[2], 'rb').read()
sys.exit(0 if copied.count(b'\n') > 300 and text.endswith(copied) else 1)
CHECK
    fail "a drag past the top did not select the text's end, over 300 rows, exactly ($(wc -l <"$work/dragged-up.txt") lines)"
echo "long_text_user_check.sh: a drag past the top selected the last $(wc -l <"$work/dragged-up.txt") rows"
echo "long_text_user_check.sh: PASS"
