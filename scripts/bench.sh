#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in Release and runs them all, printing Quillet's cost against plain Qt:
#
#   - the micro-benchmarks (a commit, the display texts, the templates drawn onto a recording
#     canvas and onto a PDF printer, and one NEC-2 simulation of a 10-turn helix through nec2c);
#   - start-up to the first frame of the main window against an empty 255 x 264 Qt window (and,
#     to show what Quillet itself adds, against the same controls as plain Qt widgets), in wall
#     time, CPU time (hyperfine) and peak resident memory (/usr/bin/time), under a virtual X
#     display at 96 dpi (xcb) and under the offscreen platform;
#   - the whole Print command for the start design into a PDF file against Qt writing an empty
#     one-page PDF file;
#   - "quillet sheet" for 100 turns at 435 MHz on A4 (some 250 pages) against Qt writing as many
#     empty pages, and against the sheet of the start design (3 pages) for memory.
#
#   scripts/bench.sh [rounds]      rounds of alternating runs, default 10
#
# Each round runs every program of a comparison, in reversed order every other round, and gives
# one ratio per reference; the spread of the ratios over the rounds is printed as
# [min .. max] beside their median. Other load on the machine widens it, wall time most: the
# load average is printed before and after.
# QUILLET_BENCH_BUILD names the build directory (default build-bench).
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-10}
if ! [[ $rounds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/bench.sh [rounds]" >&2
    exit 2
fi
runs_per_round=10     # hyperfine runs of each program per round
rss_runs=$((rounds * 2)) # alternating runs of each program for peak memory

. scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

build=${QUILLET_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target startup_quillet startup_plainqt startup_plaincontrols \
    print_quillet print_plainqt quillet sheet_plainqt
has_micro=0
if cmake --build "$build" --target help | grep "^quillet_bench:" >/dev/null; then
    cmake --build "$build" --target quillet_bench
    has_micro=1
fi
bin="$PWD/$build/bench"

work=$(mktemp -d)
. scripts/xvfb.sh
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
# Qt warns on every start without one.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

echo "== Machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
echo "   load before: $(uptime)"

if [ "$has_micro" -eq 1 ]; then
    echo
    echo "== Micro-benchmarks"
    timeout 600 "$bin/quillet_bench" --benchmark_min_time=0.2
else
    echo
    echo "== Micro-benchmarks skipped: Google Benchmark (libbenchmark-dev) was not found"
fi

# spread: reads one number a line, prints "median [min .. max]".
spread() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "no data"; exit }
        med = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.2f [%.2f .. %.2f]", med, v[1], v[NR] }'
}
# median FORMAT: reads one number a line, prints their median in the printf FORMAT.
median() {
    sort -g | awk -v format="$1" '{ v[NR] = $1 } END {
        printf format, (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

summary=()

# compare SHORT TITLE QUILLET NAME=REFERENCE...: Quillet's program against each reference
# program, in wall time, CPU time (user + system) and peak resident memory. Commands are split
# on blanks, so their paths must have none.
compare() {
    local short=$1 title=$2 quillet=$3
    shift 3
    local names=() commands=("$quillet") reference i round csv
    for reference in "$@"; do
        names+=("${reference%%=*}")
        commands+=("${reference#*=}")
    done
    rm -f "$work"/m_* "$work"/r_*

    for round in $(seq "$rounds"); do
        local order=("${commands[@]}")
        if [ $((round % 2)) -eq 0 ]; then
            order=()
            for ((i = ${#commands[@]} - 1; i >= 0; i--)); do order+=("${commands[i]}"); done
        fi
        csv="$work/round.csv"
        if ! timeout 900 hyperfine -N --style none --warmup 2 --runs "$runs_per_round" \
            --export-csv "$csv" "${order[@]}" >/dev/null 2>"$work/hyperfine.log"; then
            cat "$work/hyperfine.log" >&2
            exit 1
        fi
        # Columns: command,mean,stddev,median,user,system,min,max (seconds); user and
        # system are means.
        for i in "${!commands[@]}"; do
            awk -F, -v c="${commands[i]}" -v i="$i" -v dir="$work" '
                NR > 1 && $1 == c {
                    print $4 * 1000 >> (dir "/m_wall_" i)
                    print ($5 + $6) * 1000 >> (dir "/m_cpu_" i) }' "$csv"
        done
        for i in "${!names[@]}"; do
            paste "$work/m_wall_0" "$work/m_wall_$((i + 1))" | tail -n 1 |
                awk '{ printf "%.6f\n", $1 / $2 }' >>"$work/r_wall_$i"
            paste "$work/m_cpu_0" "$work/m_cpu_$((i + 1))" | tail -n 1 |
                awk '{ printf "%.6f\n", $1 / $2 }' >>"$work/r_cpu_$i"
        done
    done

    local run
    for run in $(seq "$rss_runs"); do
        local order=("${!commands[@]}")
        if [ $((run % 2)) -eq 0 ]; then
            order=()
            for ((i = ${#commands[@]} - 1; i >= 0; i--)); do order+=("$i"); done
        fi
        for i in "${order[@]}"; do
            # shellcheck disable=SC2086
            timeout 60 /usr/bin/time -f %M -o "$work/kb" ${commands[i]} >/dev/null 2>&1
            tail -n 1 "$work/kb" >>"$work/m_kb_$i"
        done
        for i in "${!names[@]}"; do
            paste "$work/m_kb_0" "$work/m_kb_$((i + 1))" | tail -n 1 |
                awk '{ printf "%.6f\n", $1 / $2 }' >>"$work/r_kb_$i"
        done
    done

    echo
    echo "== $title"
    echo "   ($rounds rounds of $runs_per_round runs of each program for time," \
        "$rss_runs alternating runs of each for memory)"
    printf '   %-44s %9s %9s %11s\n' "median of the runs" "wall ms" "CPU ms" "peak KiB"
    local all_names=("Quillet" "${names[@]}")
    for i in "${!all_names[@]}"; do
        printf '   %-44s %9s %9s %11s\n' "${all_names[i]}" "$(median %.1f <"$work/m_wall_$i")" \
            "$(median %.1f <"$work/m_cpu_$i")" "$(median %.0f <"$work/m_kb_$i")"
    done
    printf '   %-44s %-20s %-20s %-20s\n' "ratio, median [min .. max] of the rounds" "wall time" \
        "CPU time" "peak memory"
    for i in "${!names[@]}"; do
        local line
        line=$(printf '%-20s %-20s %-20s' "$(spread <"$work/r_wall_$i")" \
            "$(spread <"$work/r_cpu_$i")" "$(spread <"$work/r_kb_$i")")
        printf '   %-44s %s\n' "Quillet / ${names[i]}" "$line"
        summary+=("$(printf '%-22s %-32s %s' "$short" "/ ${names[i]}" "$line")")
    done
    if grep -q "outliers" "$work/hyperfine.log" 2>/dev/null; then
        echo "   (hyperfine reported statistical outliers: the machine was busy)"
    fi
}

# A virtual X display at 96 dpi, from :120 on.
start_xvfb 120 1280x1024x24
display=${XVFB_DISPLAY#:}

startup_references=("empty 255 x 264 Qt window=$bin/startup_plainqt"
    "the same controls in plain Qt=$bin/startup_plaincontrols")
for platform in xcb offscreen; do
    if [ "$platform" = xcb ]; then
        export DISPLAY=":${display}"
    else
        unset DISPLAY
    fi
    export QT_QPA_PLATFORM=$platform
    compare "start-up ($platform)" "Start-up to the first frame, $platform" "$bin/startup_quillet" \
        "${startup_references[@]}"
done

unset DISPLAY
export QT_QPA_PLATFORM=offscreen
compare "print (offscreen)" "Print of both templates into a PDF file, offscreen" \
    "$bin/print_quillet $work/quillet.pdf" "empty one-page PDF=$bin/print_plainqt $work/plain.pdf"

sheet_args="--frequency 435 --diameter 22 --turns 100 --paper A4"
# shellcheck disable=SC2086 # the arguments are words
"$PWD/$build/app/quillet" sheet $sheet_args --output "$work/sheet.pdf"
sheet_pages=$(pdfinfo "$work/sheet.pdf" | sed -n 's/^Pages: *//p')
compare "sheet (offscreen)" "Build sheet of $sheet_pages pages (435 MHz, 100 turns, A4), offscreen" \
    "$PWD/$build/app/quillet sheet $sheet_args --output $work/sheet.pdf" \
    "$sheet_pages empty pages=$bin/sheet_plainqt $sheet_pages $work/empty.pdf" \
    "the 3-page sheet of the start design=$PWD/$build/app/quillet sheet --paper A4 --output $work/small.pdf"

echo
echo "   load after: $(uptime)"
echo
echo "== Ratios, Quillet / plain Qt: median [min .. max] over the rounds"
echo "   targets against the empty window and the empty PDF: start-up wall time 1.2,"
echo "   start-up peak memory 1.15, print wall time 2, sheet wall time 3 (against the empty"
echo "   pages), sheet peak memory 1.2 (against the 3-page sheet)"
printf '   %-22s %-32s %-20s %-20s %-20s\n' "" "" "wall time" "CPU time" "peak memory"
for line in "${summary[@]}"; do
    echo "   $line"
done
