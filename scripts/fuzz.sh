#!/usr/bin/env bash
# Builds one libFuzzer target with clang and runs it for a number of seconds.
#   scripts/fuzz.sh scene_loader 60
#   scripts/fuzz.sh input_script 600
# Targets: scene_loader (a scene file, loaded, made current, run a few frames) and
# input_script (an input script, parsed and played). Seeds: the levels, the test fixtures and
# the levels' input scripts. The corpus grows in build-fuzz/corpus/TARGET; a crash leaves its
# input in build-fuzz/artifacts/ and the script exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 2 ] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh scene_loader|input_script SECONDS" >&2
  exit 2
fi
target=$1
seconds=$2

seeds=()
case "$target" in
  scene_loader)
    seeds=(levels/*.json levels/prefabs/*.json)
    for file in tests/fixtures/*.json; do
      [[ $file == *.input.json ]] || seeds+=("$file")
    done
    ;;
  input_script)
    seeds=(tests/levels/*.json tests/fixtures/*.input.json)
    ;;
  *)
    echo "unknown fuzz target \"$target\" (scene_loader or input_script)" >&2
    exit 2
    ;;
esac

build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DOSTREVANT_FUZZ=ON >/dev/null
cmake --build "$build" -j "${OSTREVANT_JOBS:-$(nproc)}" --target "fuzz_$target"

corpus=$build/corpus/$target
seed_dir=$build/seeds/$target
artifacts=$build/artifacts
mkdir -p "$corpus" "$artifacts"
rm -rf "$seed_dir"
mkdir -p "$seed_dir"
cp "${seeds[@]}" "$seed_dir/"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== fuzzing $target for $seconds s =="
"$build/fuzz/fuzz_$target" "$corpus" "$seed_dir" \
  -dict=fuzz/json.dict -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -artifact_prefix="$artifacts/$target-" -print_final_stats=1
