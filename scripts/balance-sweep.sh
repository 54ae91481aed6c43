#!/usr/bin/env bash
# Runs the balance simulator for several seeds and strategies side by side, one process per
# core, then merges each strategy's progress files into one picture with the spread.
#
#   scripts/balance-sweep.sh [-b BINARY] [-o DIR] [-H HOURS] [-s "steady greedy"] [-n SEEDS]
#                            [-c "2-14"]
#
# Results: DIR/<strategy>-<seed>/progress.{csv,png}, summary.txt beside them, and
# DIR/sweep-<strategy>.png. Defaults: build/lapyard, sweep/, 24 hours, steady, seeds 1-4,
# the cores the script may run on.
set -euo pipefail
cd "$(dirname "$0")/.."

binary=build/lapyard
out=sweep
hours=24
strategies="steady"
seeds=4
cores=""
while getopts "b:o:H:s:n:c:" opt; do
    case "$opt" in
        b) binary=$OPTARG ;;
        o) out=$OPTARG ;;
        H) hours=$OPTARG ;;
        s) strategies=$OPTARG ;;
        n) seeds=$OPTARG ;;
        c) cores=$OPTARG ;;
        *) sed -n '2,12p' "$0"; exit 2 ;;
    esac
done
if [[ ! -x $binary ]]; then
    echo "balance-sweep: no game at $binary (build it first)" >&2
    exit 1
fi

# The cores to spread over: the -c list, else those this process may use.
if [[ -z $cores ]]; then
    cores=$(taskset -pc $$ | sed 's/.*: //')
fi
core_list=()
IFS=',' read -ra parts <<<"$cores"
for part in "${parts[@]}"; do
    if [[ $part == *-* ]]; then
        for ((c = ${part%-*}; c <= ${part#*-}; c++)); do core_list+=("$c"); done
    else
        core_list+=("$part")
    fi
done

mkdir -p "$out"
runs=()
for strategy in $strategies; do
    for ((seed = 1; seed <= seeds; seed++)); do
        runs+=("$strategy $seed")
    done
done

# One run per core; a new run starts when one ends.
next=0
declare -A running=()
failed=0
start_run() {
    local core=$1 strategy seed
    read -r strategy seed <<<"${runs[$next]}"
    local dir="$out/$strategy-$seed"
    mkdir -p "$dir"
    taskset -c "$core" "$binary" --simulate "$hours" --strategy "$strategy" --seed "$seed" \
        --out "$dir" >"$dir/summary.txt" 2>"$dir/stderr.txt" &
    running[$!]=$core
    next=$((next + 1))
}
for core in "${core_list[@]}"; do
    ((next < ${#runs[@]})) || break
    start_run "$core"
done
while ((${#running[@]} > 0)); do
    wait -n -p done_pid || failed=1
    core=${running[$done_pid]}
    unset "running[$done_pid]"
    echo "balance-sweep: $((next - ${#running[@]})) of ${#runs[@]} runs done" >&2
    if ((next < ${#runs[@]})); then
        start_run "$core"
    fi
done

for strategy in $strategies; do
    csvs=("$out/$strategy"-*/progress.csv)
    "$binary" --plot-spread "$out/sweep-$strategy.png" "${csvs[@]}" || failed=1
    echo "== $strategy: $out/sweep-$strategy.png"
    for csv in "${csvs[@]}"; do
        dir=$(dirname "$csv")
        echo "-- $(basename "$dir")"
        grep -E '^ *(5|10|15|20|25|30|35|40) |outside' "$dir/summary.txt" || true
    done
done
exit $failed
