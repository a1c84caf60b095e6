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
    # Xvfb picks a free display number itself and writes it to fd 3 once it
    # is ready, so that scripts started side by side never share a display.
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    started_pids+=($!)
    for _ in $(seq 1 100); do
        [ -s "$display_file" ] && break
        sleep 0.1
    done
    number=$(tr -dc '0-9' <"$display_file")
    rm -f "$display_file"
    if [ -z "$number" ]; then
        echo "with_wine_display.sh: Xvfb did not start" >&2
        exit 1
    fi
    export DISPLAY=":$number"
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
