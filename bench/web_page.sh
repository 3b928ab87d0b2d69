#!/usr/bin/env bash
# The browser page's figures in headless Chromium with software WebGL: page size, first frame
# after load, frames per second of level 1 at phone-like sizes. Builds the page first.
#
#   bench/web_page.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/web-setup.sh --test
./scripts/web.sh --build-only >/dev/null
exec node scripts/web-test/measure.mjs --site build-web/site
