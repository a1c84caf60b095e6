#!/usr/bin/env bash
# Runs the window benchmark (win32_window_bench.exe) under Wine on Xvfb.
#
#   window_bench.sh BENCH_EXE [LINES [RUNS [MENU_ITEM...]]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX="${WINEPREFIX:-$PWD/wineprefix-bench}"
export HEXQUILL_OWN_DISPLAY=1
exec "$here/../../tests/win32/with_wine_display.sh" wine "$@"
