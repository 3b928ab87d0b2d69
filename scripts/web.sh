#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/ (index.html at its root) and serves it
# on this machine's network, for a phone on the same network.
#
#   ./scripts/web.sh               install what is missing, build, serve on port 8080
#   ./scripts/web.sh --build-only  stop after the build
#   ./scripts/web.sh --port 9000   serve on another port
#
# OSTREVANT_JOBS limits the build's parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_only=false
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=true ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "web.sh: unknown option $1 (use --build-only or --port N)" >&2; exit 2 ;;
  esac
  shift
done
jobs=${OSTREVANT_JOBS:-$(nproc)}
deps=${OSTREVANT_WEB_DEPS:-$root/build-web/deps}
site=$root/build-web/site

OSTREVANT_WEB_DEPS=$deps ./scripts/web-setup.sh
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# One optimised build without debug info: the page must stay small and load fast.
emcmake cmake -S . -B build-web/cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DOSTREVANT_WEB_DEPS="$deps" -DOSTREVANT_SITE_DIR="$site" >/dev/null
cmake --build build-web/cmake -j "$jobs"

# The page, and the levels' input scripts for scripted runs (?input=input/1.win.json).
cp web/index.html web/page.js "$site/"
mkdir -p "$site/input"
cp tests/levels/*.json "$site/input/"
echo "Built $site (index.html, ostrevant.js, ostrevant.wasm, ostrevant.data)"

$build_only && exit 0

echo "Serving $site on port $port. Open on a phone on the same network:"
for address in $(hostname -I 2>/dev/null); do
  case "$address" in *:*) ;; *) echo "  http://$address:$port/" ;; esac
done
echo "  (this machine: http://localhost:$port/)  Ctrl-C stops."
exec python3 -m http.server "$port" --bind 0.0.0.0 --directory "$site"
