#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates nec/GainTableData.cpp, the table of nec2c gains that "quillet report" interpolates:
# builds tools/GainSweep.cpp and sweeps nec2c (Debian package nec2c) over the whole design range,
# two runs at a time at low priority. Takes about an hour on 2 cores; the file's header records
# how long.
# Each finished run is kept in BUILD_DIR/gain-sweep-runs.txt, so an interrupted sweep goes on
# where it stopped; delete that file to run every design again.
#   scripts/gain-table.sh [BUILD_DIR]      default build folder: build
#   scripts/gain-table.sh check COUNT SEED [BUILD_DIR] [fine]
#                                          compare the table with COUNT fresh runs instead,
#                                          anywhere or on the fine grid only
set -eu
cd "$(dirname "$0")/.."
if [ "${1:-}" = check ]; then
    build=${4:-build}
    cmake --build "$build" --target quillet-gain-sweep
    exec nice -n 10 "$build/tools/quillet-gain-sweep" check "$2" "$3" ${5:+"$5"}
fi
build=${1:-build}
cmake --build "$build" --target quillet-gain-sweep
nice -n 10 "$build/tools/quillet-gain-sweep" table nec/GainTableData.cpp "$build/gain-sweep-runs.txt"
clang-format-14 -i nec/GainTableData.cpp
