#!/usr/bin/env bash
# Prints one table of the game's performance over every scene: the frame against the bare
# replay of its draw list, the whole frame at 1080×1920 in software, the headless
# simulation speed, the cold start to the first frame and to the interactive board, the
# peak memory headless and in a window, and the save writes per minute of idle play.
#
#   scripts/perf-report.sh [BUILD_DIR]     (default build/, configured with LAPYARD_BENCH=ON)
#
# Frame figures come from lapyard_bench (median of three repetitions), the simulation speed
# from the balance bot on a full board at the 1/60 s frame; start-up, memory and
# writes from the game itself, median of five runs. A scene whose benchmark is not built
# shows "not built". Run it on an otherwise quiet machine, pinned to cores if you like
# (taskset -c 2-14 scripts/perf-report.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game=$build/lapyard
bench=$build/lapyard_bench
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if [[ ! -x $game ]]; then
    echo "perf-report: no game at $game (build it first)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{v[NR]=$1} END {if (NR == 0) print "-"; else print v[int((NR + 1) / 2)]}'; }

# ---- Frame benchmarks -------------------------------------------------------------------
bench_json=$work/bench.json
if [[ -x $bench ]]; then
    "$bench" --benchmark_filter='MergeSceneFrame/|SimulatorFullBoard/16|SwingFrame|RacingFrame|Zigzag' \
        --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
        --benchmark_format=json >"$bench_json" 2>/dev/null || true
fi
counter() { # benchmark-name[/argument] counter
    [[ -s $bench_json ]] || { echo "-"; return; }
    python3 - "$bench_json" "$1" "$2" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
want = sys.argv[2].split("/")
for b in data.get("benchmarks", []):
    name = b.get("run_name", "").split("/")
    if name[:len(want)] == want and b.get("aggregate_name") == "median":
        v = b.get(sys.argv[3])
        if v is not None:
            print(f"{v:.3g}")
            sys.exit()
print("-")
PY
}

# ---- Start-up, memory, writes -----------------------------------------------------------
cat >"$work/first.txt" <<'S'
frames 1
S
cat >"$work/board.txt" <<'S'
until board.columns > 0 30
S
cat >"$work/idle.txt" <<'S'
until board.columns > 0 30
seconds 60
S
cat >"$work/start.txt" <<'S'
until board.columns > 0 30
S
# seconds and kilobytes of one run: "SECONDS KB"
timed() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>&1 || true; tail -1 "$work/time"; }
runs=5
first=() board=() mem_headless=() mem_window=()
for ((i = 0; i < runs; i++)); do
    first+=("$(timed "$game" --headless --tutorial past --script "$work/first.txt" | cut -d' ' -f1)")
    read -r s kb <<<"$(timed "$game" --headless --tutorial past --script "$work/board.txt")"
    board+=("$s")
    mem_headless+=("$((kb / 1024))")
    read -r s kb <<<"$(timed "$game" --tutorial past --script "$work/start.txt")"
    mem_window+=("$((kb / 1024))")
done
first_s=$(printf '%s\n' "${first[@]}" | median)
board_s=$(printf '%s\n' "${board[@]}" | median)
mem_h=$(printf '%s\n' "${mem_headless[@]}" | median)
mem_w=$(printf '%s\n' "${mem_window[@]}" | median)

# Save writes: the SQLite writes of a minute of idle play on a save file, less those of the
# start alone.
writes() {
    rm -f "$work/save.db"*
    strace -f -qq -e trace=pwrite64 -o "$work/strace" "$game" --headless --tutorial past \
        --save "$work/save.db" --script "$1" >/dev/null 2>&1 || true
    grep -c 'pwrite64(' "$work/strace" || true
}
if command -v strace >/dev/null; then
    writes_min=$(($(writes "$work/idle.txt") - $(writes "$work/start.txt")))
else
    writes_min="-"
fi

# ---- The table --------------------------------------------------------------------------
racing_built=no
if [[ -f bench/RacingBench.cpp ]] && grep -rqs 'kName = "Main"' src/racing/; then
    racing_built=yes
fi
row() { printf '| %-8s | %-15s | %-14s | %-15s | %-11s | %-13s | %-13s | %-13s | %-12s |\n' "$@"; }
row "scene" "frame / bare" "frame 1080x1920" "game s / wall s" "start→frame" "start→board" "peak headless" "peak window" "writes / min"
row "--------" "---------------" "--------------" "---------------" "-----------" "-------------" "-------------" "-------------" "------------"
row "board" "$(counter BM_MergeSceneFrame frame_over_bare)" "$(counter BM_MergeSceneFrame frame_ms) ms" \
    "$(counter BM_SimulatorFullBoard/16 game_s_per_wall_s)" "${first_s} s" "${board_s} s" \
    "${mem_h} MiB" "${mem_w} MiB" "$writes_min"
row "swing" "$(counter BM_SwingFrame frame_over_bare)" "$(counter BM_SwingFrameFullSize frame_ms) ms" \
    "-" "-" "-" "-" "-" "-"
zig=$(counter BM_ZigzagFrame frame_over_bare)
if [[ $zig == "-" ]]; then
    row "zig-zag" "no benchmark" "no benchmark" "-" "-" "-" "-" "-" "-"
else
    row "zig-zag" "$zig" "$(counter BM_ZigzagFrameFullSize frame_ms) ms" "-" "-" "-" "-" "-" "-"
fi
if [[ $racing_built == yes ]]; then
    row "racing" "$(counter BM_RacingFrame frame_over_bare)" "$(counter BM_RacingFrameFullSize frame_ms) ms" \
        "-" "-" "-" "-" "-" "-"
else
    row "racing" "not built" "not built" "not built" "not built" "not built" "not built" "not built" "not built"
fi
echo
echo "Start-up, memory and writes are the game's own (the board is where every run starts);"
echo "\"-\": not measured for that scene."
