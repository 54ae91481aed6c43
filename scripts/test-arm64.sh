#!/usr/bin/env bash
# The game on the phones' processor: cross-builds the game and its tests for 64-bit ARM
# with Debian's own packages, runs the tests under user-mode emulation, then plays one
# headless script on the arm64 build and on the native x86-64 build with the same seed
# and clock and requires the dumps to be equal byte for byte. Ends with how fast the
# headless board runs emulated beside natively.
#
# Installs what is missing first (as root, or with sudo). Slow (emulation): not part of
# scripts/test.sh.
#
# Build folders: build-arm64/ and build-x86-64/ (LAPYARD_ARM64_DIR, LAPYARD_NATIVE_DIR
# choose others); LAPYARD_JOBS sets the build and test parallelism (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."

arm_dir="${LAPYARD_ARM64_DIR:-build-arm64}"
native_dir="${LAPYARD_NATIVE_DIR:-build-x86-64}"
jobs="${LAPYARD_JOBS:-$(nproc)}"
emulator=qemu-aarch64-static

export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy

started=$SECONDS
phase() {
  echo "== $1 (at $((SECONDS - started)) s)"
}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# The arm64 twins of the native development libraries: the lib*-dev packages of
# install-deps.sh, so that a library added there is cross-built here too. Header-only
# packages (Architecture: all) serve both architectures as they are; the benchmark
# library is not built here, the sanitizer runtime is native only.
arm64_packages() {
  sed -n '/^PACKAGES=(/,/^)/p' scripts/install-deps.sh | tr -s ' \t' '\n\n' |
    grep -E '^lib[a-z0-9.+-]*-dev$' | grep -v -E '^(libbenchmark-dev|libclang-rt-.*)$' |
    while read -r pkg; do
      if apt-cache show "$pkg" 2>/dev/null | grep -q '^Architecture: all'; then
        continue
      fi
      echo "$pkg:arm64"
    done
  # SDL_mixer's MIDI support needs a JACK library; left to itself apt picks jackd2 for
  # arm64, which conflicts with a native JACK 1 already installed. Take the same one.
  if installed libjack-dev:amd64; then echo libjack-dev:arm64; fi
  if installed libjack-jackd2-dev:amd64; then echo libjack-jackd2-dev:arm64; fi
}

install_arm64() {
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "Adding the arm64 architecture to dpkg"
    $SUDO dpkg --add-architecture arm64
    $SUDO apt-get update
  elif ! apt-cache show libc6:arm64 >/dev/null 2>&1; then
    $SUDO apt-get update
  fi
  local wanted=(g++-aarch64-linux-gnu qemu-user-static)
  mapfile -t -O "${#wanted[@]}" wanted < <(arm64_packages)
  local missing=()
  for pkg in "${wanted[@]}"; do
    if ! installed "$pkg"; then missing+=("$pkg"); fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    echo "All arm64 packages present."
    return
  fi
  echo "Installing: ${missing[*]}"
  # A Multi-Arch library must have the same version for both architectures: apt may
  # bring native libraries up to the version of their arm64 twins.
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
}

# The scripted runs compared across architectures: the board (merge, purchase, laps) and,
# two hours later on the same save, its offline profit; then the swing flight and the
# zig-zag run, whose bodies move by physics. Each part is dumped on its own so that
# a difference points at its feature. $1: folder for the dumps.
board_script() {
  cat <<EOF
set-pref int ItemStatic-0-0 2
set-pref int ItemStatic-1-0 2
set-pref int ItemStatic-0-1 3
set-pref int showedTut 1
seconds 3
drag-cell 0 0 1 0
seconds 1
tap-ui UnlockManager.DisableHud
seconds 1
drag-cell-to-track 1 0
tap-ui GameManager.MainBuyCar
seconds 300
dump $1/board.json
EOF
}

offline_script() {
  cat <<EOF
seconds 3
dump $1/offline.json
tap-ui OfflineManager.DisableOfflineManager
seconds 2
EOF
}

challenges_script() {
  cat <<EOF
set-pref int showedTut 1
seconds 4
tap-ui GameManager.OpenMode1
seconds 2
tap-ui UIManagerSwing.StartLevel
seconds 1
hold on
seconds 0.66
hold off
seconds 0.34
hold on
seconds 0.66
hold off
seconds 0.42
seconds 8
dump $1/swing.json
scene CS_Game
frames 3
turn
until zigzag.nextTurn <= 0.6 20
turn
until zigzag.nextTurn <= 0.6 20
turn
until zigzag.nextTurn <= 0.6 20
turn
seconds 3
dump $1/zigzag.json
EOF
}

# Plays the three runs with the given launcher; the dumps land in $1.
play() {
  local out="$1"
  shift
  rm -rf "$out"
  mkdir -p "$out"
  board_script "$out" >"$out/board.txt"
  offline_script "$out" >"$out/offline.txt"
  challenges_script "$out" >"$out/challenges.txt"
  local common=(--headless --tutorial past --seed 22 --log-level error)
  local saved=("${common[@]}" --save "$out/save.db")
  {
    "$@" "${saved[@]}" --utc "03/07/2026 18:05:09" --script "$out/board.txt" \
      --dump "$out/left.json" 2>"$out/errors.txt" &&
      "$@" "${saved[@]}" --utc "03/07/2026 20:15:00" --script "$out/offline.txt" \
        --dump "$out/back.json" 2>>"$out/errors.txt" &&
      "$@" "${common[@]}" --script "$out/challenges.txt" --dump "$out/end.json" \
        2>>"$out/errors.txt"
  } || {
    echo "The scripted run failed ($*):"
    cat "$out/errors.txt"
    return 1
  }
}

# N board minutes with four cars lapping, for the speed figure.
board_minutes_script() {
  cat <<EOF
set-pref int ItemStatic-0-0 5
set-pref int ItemStatic-1-0 5
set-pref int ItemStatic-0-1 5
set-pref int ItemStatic-1-1 5
seconds 3
drag-cell-to-track 0 0
drag-cell-to-track 1 0
drag-cell-to-track 0 1
drag-cell-to-track 1 1
seconds $(($1 * 60))
EOF
}

# Wall-clock seconds (with hundredths) of N board minutes played by the launcher.
time_board_minutes() {
  local minutes="$1" script="$2"
  shift 2
  board_minutes_script "$minutes" >"$script"
  local begin end
  begin=$(date +%s.%N)
  "$@" --headless --tutorial past --log-level error --script "$script" >/dev/null
  end=$(date +%s.%N)
  awk -v b="$begin" -v e="$end" 'BEGIN { printf "%.2f", e - b }'
}

phase "Native packages"
./scripts/install-deps.sh
phase "arm64 packages"
install_arm64

phase "arm64 build ($arm_dir)"
cmake -S . -B "$arm_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-arm64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DLAPYARD_WERROR=ON -DLAPYARD_BENCH=OFF
cmake --build "$arm_dir" -j"$jobs"
file "$arm_dir/lapyard"
file "$arm_dir/lapyard" | grep -q "ARM aarch64" || {
  echo "$arm_dir/lapyard is not an arm64 program"
  exit 1
}

phase "arm64 tests under emulation"
ctest --test-dir "$arm_dir" --output-on-failure -j"$jobs"

phase "Native build ($native_dir)"
cmake -S . -B "$native_dir" -DCMAKE_BUILD_TYPE=Release -DLAPYARD_WERROR=ON \
  -DLAPYARD_BENCH=OFF -DLAPYARD_TESTS=OFF
cmake --build "$native_dir" -j"$jobs" --target lapyard

phase "Scripted run on both"
runs="$arm_dir/compare"
play "$runs/x86-64" "$native_dir/lapyard"
play "$runs/arm64" "$emulator" "$arm_dir/lapyard"
different=0
for dump in board left offline back swing zigzag end; do
  if cmp -s "$runs/x86-64/$dump.json" "$runs/arm64/$dump.json"; then
    echo "same dump: $dump.json"
  else
    echo "DIFFERENT dump: $dump.json"
    diff "$runs/x86-64/$dump.json" "$runs/arm64/$dump.json" | head -40 || true
    different=1
  fi
done
if [ "$different" -ne 0 ]; then
  echo "The arm64 dumps differ from the x86-64 ones (folder $runs)"
  exit 1
fi

phase "Headless speed, native and emulated"
minutes=30
native_s=$(time_board_minutes "$minutes" "$runs/minutes.txt" "$native_dir/lapyard")
arm_s=$(time_board_minutes "$minutes" "$runs/minutes.txt" "$emulator" "$arm_dir/lapyard")
echo "$minutes board minutes: x86-64 ${native_s} s, arm64 emulated ${arm_s} s"

phase "Done: arm64 green"
