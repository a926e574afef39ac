#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time from a copy of
# its seed corpus, so the repository is never written; the targets run side by
# side, each keeping one core busy.
#
#   scripts/fuzz.sh [seconds]     seconds per target, default 60
#
# Exits non-zero when a target finds a crash, a broken check, a leak or a
# hang; the inputs that show it are kept under <build>/findings/<target>/.
# QUILLET_FUZZ_BUILD names the build directory (default build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [seconds per target]" >&2
    exit 2
fi

. scripts/deps.sh
need_packages clang-14 libclang-rt-14-dev cmake ninja-build qt6-base-dev

build=${QUILLET_FUZZ_BUILD:-build-fuzz}
CC=clang-14 CXX=clang++-14 cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Session inputs are kept short: each action is checked against the whole display.
declare -A extra_options=([fuzz_number]="" [fuzz_entry]="-max_len=2048")

# fuzz_one TARGET: one target's run from a copy of its seed corpus, its log in $work/TARGET/log
# and its exit status in $work/TARGET/status.
fuzz_one() {
    local target=$1 rc=0
    local corpus="$work/$target/corpus" artifacts="$work/$target/artifacts"
    mkdir -p "$corpus" "$artifacts"
    cp -R "fuzz/corpus/$target/." "$corpus/"
    # libFuzzer stops itself after max_total_time; the outer timeout is the
    # backstop should it ever fail to. A hung input is reported at -timeout, which
    # is far above what one input takes under the sanitizers on a busy machine.
    # shellcheck disable=SC2086
    timeout --kill-after=30 $((seconds + 600)) "$build/$target" \
        -max_total_time="$seconds" -timeout=120 -rss_limit_mb=2048 \
        -dict="fuzz/$target.dict" -artifact_prefix="$artifacts/" -print_final_stats=1 \
        ${extra_options[$target]} "$corpus" >"$work/$target/log" 2>&1 || rc=$?
    echo "$rc" >"$work/$target/status"
}

# Each libFuzzer run keeps one core busy: the targets run side by side.
targets=(fuzz_number fuzz_entry)
for target in "${targets[@]}"; do
    fuzz_one "$target" &
done
wait

status=0
for target in "${targets[@]}"; do
    log="$work/$target/log"
    rc=$(cat "$work/$target/status" 2>/dev/null || echo 1)
    echo "== $target: ${seconds}s"
    if [ "$rc" -eq 0 ]; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "   ${runs:-?} executions, no finding"
    else
        status=1
        echo "   FINDING (exit status $rc):"
        grep -E 'check failed|^  [^ ]|ERROR:|SUMMARY:' "$log" | cut -c1-400 | head -n 20 || tail -n 40 "$log"
        mkdir -p "$build/findings/$target"
        cp "$work/$target/artifacts"/* "$build/findings/$target/" 2>/dev/null || true
        cp "$log" "$build/findings/$target/log"
        echo "   inputs and log kept in $build/findings/$target/"
    fi
done
exit $status
