#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshots in docs/ under a virtual X display at 96 dpi.
# QUILLET_BUILD_DIR picks the build directory (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" xvfb
build=${QUILLET_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target quillet_screenshots

. scripts/xvfb.sh
scaled=$(mktemp -d)
trap 'rm -rf "$scaled"; stop_xvfb' EXIT
start_xvfb 99 1024x768x24
display=${XVFB_DISPLAY#:}

mkdir -p docs
DISPLAY=":${display}" QT_QPA_PLATFORM=xcb timeout 60 "$build/tests/app/quillet_screenshots" docs

# The main window once more as a high-resolution screen shows it: a scale factor of 2.
DISPLAY=":${display}" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 timeout 60 \
    "$build/tests/app/quillet_screenshots" "$scaled" >/dev/null
cp "$scaled/main-window.png" docs/main-window-2x.png
echo docs/main-window-2x.png
