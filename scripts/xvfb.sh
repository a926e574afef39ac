# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that need a virtual X display at 96 dpi.

# start_xvfb FIRST SCREEN: starts Xvfb on the first free display from :FIRST on
# (displays in use are left alone) with the given WxHxD screen, waits at most
# 10 s for its socket, and sets XVFB_DISPLAY (":N") and XVFB_PID.
start_xvfb() {
    local display=$1 screen=$2
    while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
        display=$((display + 1))
    done
    Xvfb ":${display}" -screen 0 "$screen" -dpi 96 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    XVFB_DISPLAY=":${display}"
    for _ in $(seq 100); do
        [ -S "/tmp/.X11-unix/X${display}" ] && return 0
        kill -0 "$XVFB_PID" 2>/dev/null || { echo "Xvfb ${XVFB_DISPLAY} failed to start" >&2; return 1; }
        sleep 0.1
    done
    echo "Xvfb ${XVFB_DISPLAY} did not come up" >&2
    return 1
}

# stop_xvfb: stops the server start_xvfb started, if any.
stop_xvfb() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
}
