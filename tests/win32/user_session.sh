# Sourced by the scripts that drive hexquill.exe as a user would, with here
# set to this directory: runs the script again on a private Xvfb with Wine
# ready, gives it a scratch directory $work, ends the program started as
# $app_pid on the way out, and gives it fail and keys.
if [ "${HEXQUILL_E2E_DISPLAY:-}" != ready ]; then
    export HEXQUILL_E2E_DISPLAY=ready HEXQUILL_OWN_DISPLAY=1
    exec "$here/with_wine_display.sh" "$0" "$@"
fi

script_name=$(basename "$0")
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
    echo "$script_name: FAIL: $*" >&2
    exit 1
}

keys() {
    xdotool key --clearmodifiers --delay 120 "$@"
    sleep 0.4
}
