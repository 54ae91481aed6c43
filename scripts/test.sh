#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a Release build with
# warnings as errors, and a build with AddressSanitizer and UndefinedBehaviorSanitizer;
# then fuzzes every target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs="$(nproc)"

export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy

started=$SECONDS
phase() {
  echo "== $1 (at $((SECONDS - started)) s)"
}

phase "Release build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DLAPYARD_WERROR=ON
cmake --build build -j"$jobs"
phase "Release tests"
ctest --test-dir build --output-on-failure -j"$jobs"

phase "Sanitizer build"
# -O1 and line tables only: what the sanitizers' reports need, at a fraction of the
# compile time of full debug information.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAPYARD_SANITIZE=ON \
  -DLAPYARD_WERROR=ON -DLAPYARD_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
cmake --build build-asan -j"$jobs"
phase "Sanitizer tests"
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

phase "Fuzzing (bounded)"
./fuzz/run.sh
phase "Done"
