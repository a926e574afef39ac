#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks every C++ file of ours against the committed .clang-format and every translation unit
# against the committed .clang-tidy. Fails on any difference or finding.
#
#   scripts/lint.sh [build directory]     default build; it must hold compile_commands.json
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

. scripts/deps.sh
need_packages clang-format-14 clang-tidy-14 git

mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
echo "== clang-format: ${#sources[@]} files"
clang-format-14 --dry-run --Werror "${sources[@]}"

if [ ! -f "$build/compile_commands.json" ]; then
    echo "scripts/lint.sh: $build/compile_commands.json is missing: configure $build first" >&2
    exit 2
fi
# Our own translation units and headers only, in the folders that hold our sources: the
# build's generated sources (moc, rcc) are Qt's.
folders=$(printf '%s\n' "${sources[@]}" | grep / | cut -d/ -f1 | sort -u | paste -sd '|')
echo "== clang-tidy over the translation units in $build"
start=$SECONDS
timeout --kill-after=30 1800 run-clang-tidy-14 -p "$build" -j "$(nproc)" -quiet \
    -header-filter="^$PWD/($folders)/" "^$PWD/($folders)/" >"$build/clang-tidy.log" 2>&1 || {
    grep -E 'warning:|error:' "$build/clang-tidy.log" | sort -u || tail -n 40 "$build/clang-tidy.log"
    echo "scripts/lint.sh: clang-tidy found the above (full log: $build/clang-tidy.log)" >&2
    exit 1
}
echo "   no finding ($((SECONDS - start)) s)"
