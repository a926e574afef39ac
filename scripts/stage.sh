# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by scripts/test and scripts/lint.sh: runs their steps as named stages and prints how
# long each took, in wall time and in processor time (user and system, of every process the
# stage ran), so that a slow or failed run shows where its time went. The processor time does
# not depend on what else the machine is doing: on 2 cores a quiet machine runs a stage that
# keeps both busy in about half of it.

_stage_times=()

# Sets _stage_cpu_now to the processor seconds used so far by the finished children of this
# shell. `times` must run in this shell, not in the subshell of a command substitution, which
# has no children of its own: so it writes to a file, and this sets a variable.
_stage_cpu() {
    local record shell children
    record=$(mktemp)
    times >"$record"
    { read -r shell; read -r children; } <"$record"
    rm -f "$record"
    local user=${children% *} system=${children#* }
    # "1m2.345s" -> 62.34
    _stage_cpu_now=$(awk -v u="$user" -v s="$system" 'function secs(t,  m) {
        m = t; sub(/m.*/, "", m); sub(/^[0-9]+m/, "", t); sub(/s$/, "", t); return m * 60 + t }
        BEGIN { printf "%.0f", secs(u) + secs(s) }')
}

# stage NAME COMMAND...: runs COMMAND as the stage NAME and prints its elapsed and processor
# time; returns COMMAND's exit status. COMMAND runs in a list, where bash ignores `set -e`: a
# function given here must chain its own steps with &&.
stage() {
    local name=$1 start=$SECONDS cpu_start status=0
    _stage_cpu
    cpu_start=$_stage_cpu_now
    shift
    echo "== $name"
    "$@" || status=$?
    _stage_cpu
    local elapsed=$((SECONDS - start)) cpu=$((_stage_cpu_now - cpu_start))
    local line
    line=$(printf '%6d s  %6d s CPU  %s' "$elapsed" "$cpu" "$name")
    if [ "$status" -eq 0 ]; then
        echo "   $name: ${elapsed} s (${cpu} s of processor time)"
    else
        echo "   $name: FAILED after ${elapsed} s (exit status $status)"
        line+=" (FAILED)"
    fi
    _stage_times+=("$line")
    return "$status"
}

# stage_summary: the time of every stage run so far, one a line.
stage_summary() {
    [ "${#_stage_times[@]}" -gt 0 ] || return 0
    echo "== Time of each stage (wall, processor)"
    printf '   %s\n' "${_stage_times[@]}"
}
