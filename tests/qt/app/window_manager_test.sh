#!/bin/sh
# Opens hexquill under a real window manager (Openbox on its own Xvfb) and
# checks that the window's outer frame, decorations included, is 546 x 402
# with its top-left corner at 246,157. Exit code 77 (skipped) when Xvfb
# cannot start. Usage: window_manager_test.sh PATH_TO_HEXQUILL
set -u
hexquill=$1
command -v Xvfb >/dev/null || { echo "SKIP: no Xvfb"; exit 77; }
for tool in openbox xwininfo xprop xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done

pids=""
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null; done
    for pid in $pids; do wait "$pid" 2>/dev/null; done
}
trap cleanup EXIT INT TERM

# A display number nobody uses; Xvfb says it is ready by its -displayfd.
display=""
for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    fifo=$(mktemp -u) && mkfifo "$fifo" || exit 1
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -displayfd 3 3>"$fifo" >/dev/null 2>&1 &
    xvfb=$!
    if read -r ready <"$fifo" && [ "$ready" = "$n" ]; then
        rm -f "$fifo"; pids="$xvfb"; display=":$n"; break
    fi
    rm -f "$fifo"; wait "$xvfb" 2>/dev/null
done
[ -n "$display" ] || { echo "SKIP: Xvfb could not start"; exit 77; }
export DISPLAY="$display"
# The real X11 platform, whatever the caller set for the other tests.
export QT_QPA_PLATFORM=xcb

openbox >/dev/null 2>&1 &
pids="$! $pids"
# Openbox has taken over once it owns the window manager selection.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

"$hexquill" &
pids="$! $pids"
window=""
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^Hexquill v' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: the window did not show"; exit 1; }

# The manager's frame: the client's ancestor just below the root window.
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
frameOf() {
    w=$1
    while :; do
        parent=$(xwininfo -children -id "$w" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        [ -z "$parent" ] || [ "$parent" = "$root" ] && { echo "$w"; return; }
        w=$parent
    done
}

# The frame settles once the manager has decorated the window; a busy
# machine can take seconds.
expected="246,157 546x402"
frame=""
for _ in $(seq 150); do
    info=$(xwininfo -id "$(frameOf "$window")") || exit 1
    x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    w=$(echo "$info" | sed -n 's/.*Width: *//p')
    h=$(echo "$info" | sed -n 's/.*Height: *//p')
    frame="$x,$y ${w}x$h"
    [ "$frame" = "$expected" ] && { echo "frame $frame"; exit 0; }
    sleep 0.1
done
echo "FAIL: frame $frame, expected $expected"
exit 1
