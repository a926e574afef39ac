#!/usr/bin/env bash
# Takes the screenshots in docs/ under a virtual X display at 96 dpi.
# QUILLET_BUILD_DIR picks the build directory (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" xvfb
build=${QUILLET_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target quillet_screenshots

# The first free display from :99 on, so a display already in use is left alone.
display=99
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
    display=$((display + 1))
done
Xvfb ":${display}" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true' EXIT

# Wait at most 10 s for the server's socket.
for _ in $(seq 100); do
    [ -S "/tmp/.X11-unix/X${display}" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb :${display} failed to start" >&2; exit 1; }
    sleep 0.1
done
[ -S "/tmp/.X11-unix/X${display}" ] || { echo "Xvfb :${display} did not come up" >&2; exit 1; }

mkdir -p docs
DISPLAY=":${display}" QT_QPA_PLATFORM=xcb timeout 60 "$build/tests/app/quillet_screenshots" docs

# The main window once more as a high-resolution screen shows it: a scale factor of 2.
scaled=$(mktemp -d)
trap 'rm -rf "$scaled"; kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true' EXIT
DISPLAY=":${display}" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 timeout 60 \
    "$build/tests/app/quillet_screenshots" "$scaled" >/dev/null
cp "$scaled/main-window.png" docs/main-window-2x.png
echo docs/main-window-2x.png
