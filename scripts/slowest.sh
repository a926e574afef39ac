#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The ten slowest translation units and tests of the builds that scripts/test leaves, from
# ninja's own log of each compile (wall seconds, two at a time on 2 cores) and CTest's record of
# each test's last run: where the time of the test command goes, for the README's table.
#
#   scripts/slowest.sh [build directory...]     default: build build-asan
set -euo pipefail
cd "$(dirname "$0")/.."
builds=("$@")
if [ "${#builds[@]}" -eq 0 ]; then
    builds=(build build-asan)
fi
for build in "${builds[@]}"; do
    if [ ! -f "$build/.ninja_log" ]; then
        echo "scripts/slowest.sh: $build/.ninja_log is missing: build $build first" >&2
        exit 2
    fi
    echo "== $build: the ten slowest translation units (seconds)"
    # .ninja_log: start and end in milliseconds, then the output; a later line for the same
    # output replaces an earlier one.
    awk -F '\t' 'NR > 1 && $4 ~ /\.o$/ { t[$4] = ($2 - $1) / 1000 }
        END { for (o in t) printf "%7.1f  %s\n", t[o], o }' "$build/.ninja_log" |
        sort -rn | head -n 10 | sed -e 's|CMakeFiles/[^/]*\.dir/||' -e 's|\.o$||'
    costs="$build/Testing/Temporary/CTestCostData.txt"
    if [ -f "$costs" ]; then
        echo "== $build: the ten slowest tests (seconds, last run)"
        # Each line: name, runs, mean seconds; the list ends at "---".
        awk '$0 == "---" { exit } NF == 3 { printf "%7.1f  %s\n", $3, $1 }' "$costs" |
            sort -rn | head -n 10
    fi
done
