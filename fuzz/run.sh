#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each over its seed corpus for a bounded
# time. Fails on the first crash, leak, sanitizer report or broken check; the input that
# caused it is left as crash-* in the target's work folder (printed below).
#
#   fuzz/run.sh                 every target, FUZZ_SECONDS (default 15) each, and twice
#                               that for "data", whose every input loads all the tables
#   fuzz/run.sh script data     only these targets
#   FUZZ_SECONDS=600 fuzz/run.sh
#
# Inputs worth keeping go to fuzz/regressions/<target>/, which the game tests replay.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-15}"
jobs="$(nproc)"

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="${FUZZ_CXX:-clang++}" >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(script numbers moments localize_xml language data import)
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# One target a core: each run is single-threaded, and the whole budget is spent in
# parallel rather than one after another.
fuzz_one() {
    local target="$1"
    local work="$build/work/$target"
    mkdir -p "$work/corpus"
    # New inputs found by the run go to the work corpus; the repo's seeds stay as they are.
    local args=("$work/corpus" "$root/fuzz/corpus/$target")
    local dict=()
    if [ -f "$root/fuzz/dict/$target.dict" ]; then
        dict=(-dict="$root/fuzz/dict/$target.dict")
    fi
    if [ -d "$root/fuzz/regressions/$target" ]; then
        args+=("$root/fuzz/regressions/$target")
    fi
    local log="$work/fuzz.log"
    local budget="$seconds"
    if [ "$target" = data ]; then
        budget=$((seconds * 2))
    fi
    if (cd "$work" && "$build/fuzz_$target" -max_total_time="$budget" -max_len=65536 \
            -len_control=0 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${dict[@]}" "${args[@]}") >"$log" 2>&1; then
        echo "== fuzz $target (${budget}s) ok"
        grep -E "^stat::number_of_executed_units" "$log" | sed "s/^/   $target: /"
        return 0
    fi
    echo "== fuzz $target (${budget}s) FAILED; the end of its log ($log):"
    tail -n 40 "$log"
    ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* 2>/dev/null || true
    return 1
}

status=0
for target in "${targets[@]}"; do
    rm -f "$build/work/$target/passed"
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    (fuzz_one "$target" && touch "$build/work/$target/passed") &
done
wait
for target in "${targets[@]}"; do
    [ -f "$build/work/$target/passed" ] || status=1
done
exit $status
