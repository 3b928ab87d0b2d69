#!/usr/bin/env bash
# Builds everything and runs every test: first a normal build, then the same
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a
# minute (any crash fails the run), and last the browser build, played in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

# OSTREVANT_JOBS limits build and test parallelism (default: every core).
jobs=${OSTREVANT_JOBS:-$(nproc)}

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "== build and test (release) =="
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== build and test (address + undefined behaviour sanitizers) =="
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DOSTREVANT_SANITIZE=ON -DOSTREVANT_BENCHMARKS=OFF -DOSTREVANT_WINDOW_TESTS=OFF

echo "== fuzz targets (libFuzzer, clang) =="
./scripts/fuzz.sh scene_loader 60
./scripts/fuzz.sh input_script 60

echo "== browser build and page test (Emscripten, headless Chromium) =="
./scripts/web-setup.sh --test
./scripts/web.sh --build-only
node scripts/web-test/page-test.mjs --site build-web/site --simulator build/app/ostrevant \
  --out build-web/test-output
