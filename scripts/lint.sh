#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The lint, apart from the tests: every C++ file of ours against the committed .clang-format and
# every translation unit of ours against the committed .clang-tidy. Fails on any difference or
# finding, and on a clang-tidy run that does not end in time, which it reports as such, with how
# many of the files it had checked by then and the findings among those.
#
#   scripts/lint.sh [build directory]     default build; it must hold compile_commands.json and
#                                         the sources the build generates (scripts/test leaves
#                                         such a build: the g++ one, with the benchmarks)
# QUILLET_LINT_TIMEOUT bounds the clang-tidy stage, in seconds (default 3600).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
limit=${QUILLET_LINT_TIMEOUT:-3600}
if ! [[ $limit =~ ^[1-9][0-9]*$ ]]; then
    echo "scripts/lint.sh: QUILLET_LINT_TIMEOUT must be a number of seconds" >&2
    exit 2
fi

. scripts/deps.sh
. scripts/stage.sh
need_packages clang-format-14 clang-tidy-14 git python3

work=$(mktemp -d)
trap 'rm -rf "$work"; stage_summary' EXIT

mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
format() {
    clang-format-14 --dry-run --Werror "${sources[@]}"
}
stage "clang-format: ${#sources[@]} files" format

if [ ! -f "$build/compile_commands.json" ]; then
    echo "scripts/lint.sh: $build/compile_commands.json is missing: configure $build first" >&2
    exit 2
fi

# Our own translation units, each once: a source compiled into two targets (a test helper, the
# fuzz replay main) has one compile command per target, and clang-tidy would check it once for
# each. The build's generated sources (moc, rcc, *_autogen/) are Qt's and are left out.
# Each unit is checked as it is written, without the build's shared precompiled header: that
# header would bring every Qt class it holds into the unit (and clang-tidy matches over all of
# them, which costs more than it saves), and a unit that leans on it for an include it lacks
# then fails here, which no build would show.
folders=$(printf '%s\n' "${sources[@]}" | grep / | cut -d/ -f1 | sort -u | paste -sd '|')
python3 - "$build/compile_commands.json" "$PWD" "$folders" "$work/db" <<'PY'
import json, os, re, shlex, sys
database, root, folders, out = sys.argv[1:]
ours = re.compile("^" + re.escape(root) + "/(" + folders + ")/")

def without_pch(command):
    words, kept, i = shlex.split(command), [], 0
    while i < len(words):
        word = words[i]
        following = words[i + 1] if i + 1 < len(words) else ""
        if word == "-Winvalid-pch":
            i += 1
        elif word == "-include" and "cmake_pch" in following:
            i += 2
        elif word == "-Xclang" and following in ("-include-pch", "-include"):
            i += 4  # -Xclang -include-pch -Xclang FILE
        else:
            kept.append(word)
            i += 1
    return shlex.join(kept)

seen, kept = set(), []
for entry in json.load(open(database)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if ours.match(path) and "_autogen/" not in path and path not in seen:
        seen.add(path)
        kept.append(dict(entry, file=path, command=without_pch(entry["command"])))
os.makedirs(out)
json.dump(kept, open(os.path.join(out, "compile_commands.json"), "w"), indent=1)
open(os.path.join(out, "units"), "w").write("".join(e["file"] + "\0" for e in kept))
PY
units=$(tr -cd '\0' <"$work/db/units" | wc -c)

# One clang-tidy a unit, as many at once as there are cores; each leaves its output and then its
# exit status, so that a run cut short still knows which units it finished.
mkdir "$work/out"
export QUILLET_LINT_DB="$work/db" QUILLET_LINT_OUT="$work/out"
export QUILLET_LINT_HEADERS="^$PWD/($folders)/"
tidy_units() {
    # shellcheck disable=SC2016 # expanded by the inner shell
    timeout --kill-after=30 "$limit" xargs -0 -n 1 -P "$(nproc)" bash -c '
        out="$QUILLET_LINT_OUT/$(printf %s "$1" | md5sum | cut -c1-32)"
        status=0
        clang-tidy-14 -p "$QUILLET_LINT_DB" --quiet --header-filter="$QUILLET_LINT_HEADERS" \
            "$1" >"$out.log" 2>&1 </dev/null || status=$?
        printf "%s\n" "$1" >"$out.unit"
        echo "$status" >"$out.status"' _ <"$work/db/units"
}
tidy() {
    local status=0 checked failed=()
    tidy_units || status=$?
    checked=$(find "$work/out" -name '*.status' | wc -l)
    for result in "$work/out"/*.status; do
        [ -e "$result" ] || continue
        if [ "$(cat "$result")" != 0 ] || grep -qE 'warning:|error:' "${result%.status}.log"; then
            failed+=("${result%.status}")
        fi
    done
    for unit in "${failed[@]}"; do
        echo "-- $(cat "$unit.unit")"
        grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$unit.log" || true
    done
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        local found="no finding in those"
        if [ "${#failed[@]}" -gt 0 ]; then
            found="${#failed[@]} of them with the findings above"
        fi
        echo "scripts/lint.sh: clang-tidy timed out after $limit s, having checked $checked of" \
            "$units translation units: $found" >&2
        return 1
    fi
    if [ "${#failed[@]}" -gt 0 ]; then
        echo "scripts/lint.sh: clang-tidy found the above in ${#failed[@]} of $units" \
            "translation units" >&2
        return 1
    fi
    if [ "$status" -ne 0 ] || [ "$checked" -ne "$units" ]; then
        echo "scripts/lint.sh: clang-tidy ended with exit status $status having checked" \
            "$checked of $units translation units" >&2
        return 1
    fi
    echo "   $units translation units, no finding"
}
stage "clang-tidy: $units translation units in $build" tidy
