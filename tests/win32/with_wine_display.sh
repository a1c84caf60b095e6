#!/usr/bin/env bash
# Runs a command with Wine ready for windows: a private Wine prefix (created on
# first use), and when no X display is set, a fresh Xvfb with a window manager.
# Everything started here is ended on the way out.
#
#   with_wine_display.sh COMMAND [ARGS...]
#
# WINEPREFIX: the prefix to use (default: wineprefix/ in the current directory);
# its wineserver is ended on the way out, so give each user its own prefix.
# HEXQUILL_OWN_DISPLAY=1: a fresh Xvfb even when a display is set.
set -euo pipefail

export WINEPREFIX="${WINEPREFIX:-$PWD/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

started_pids=()
cleanup() {
    local status=$?
    wineserver -k 2>/dev/null || true
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    exit "$status"
}
trap cleanup EXIT INT TERM

if [ -z "${DISPLAY:-}" ] || [ "${HEXQUILL_OWN_DISPLAY:-}" = 1 ]; then
    for number in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
    done
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    started_pids+=($!)
    export DISPLAY=":$number"
    for _ in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X$number" ] && break
        sleep 0.1
    done
    if [ ! -e "/tmp/.X11-unix/X$number" ]; then
        echo "with_wine_display.sh: Xvfb did not start on :$number" >&2
        exit 1
    fi
    if command -v openbox >/dev/null; then
        openbox >/dev/null 2>&1 &
        started_pids+=($!)
    fi
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
fi

"$@"
