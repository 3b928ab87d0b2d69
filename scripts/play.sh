#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it.
# Extra arguments go to `ostrevant play` (for example --scene 2).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target ostrevant
exec ./build/app/ostrevant play --levels levels "$@"
