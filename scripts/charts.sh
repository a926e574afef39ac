#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the chart pictures in docs/: the five charts of "quillet chart" for the 10-turn 2.4 GHz
# helix, and the performance pages of the 70 cm band helix's build sheet (the last two pages of
# the README's sheet example with --simulate), as the README shows them.
# QUILLET_BUILD_DIR picks the build directory (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" nec2c poppler-utils
build=${QUILLET_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target quillet
quillet="$build/app/quillet"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p docs
for kind in pattern sweep smith impedance turns; do
    "$quillet" chart --frequency 2400 --diameter 3.9789 --turns 10 --simulate --sweep auto \
        --kind "$kind" --output "docs/chart-$kind.png"
    echo "docs/chart-$kind.png"
done

"$quillet" sheet --frequency 435 --diameter 22 --turns 12 --simulate --sweep 400:470:15 \
    --paper A4 --output "$work/helix-435.pdf"
pages=$(pdfinfo "$work/helix-435.pdf" | sed -n 's/^Pages: *//p')
for page in $((pages - 1)) "$pages"; do
    part=$((page - pages + 2))
    pdftoppm -png -r 100 -scale-to 900 -f "$page" -l "$page" -singlefile "$work/helix-435.pdf" \
        "docs/sheet-performance-$part"
    echo "docs/sheet-performance-$part.png"
done
