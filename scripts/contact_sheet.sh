#!/usr/bin/env bash
# Makes docs/levels.png, the contact sheet of the levels: for every level N that has a winning
# script tests/levels/N.win.json, plays it in the window under a private Xvfb with `ostrevant
# play --capture`, halfway through the run (the times come from `simulate` of the same
# script), and tiles the captures under their level numbers.
#
#   ./scripts/contact_sheet.sh [OUT.png]       (default docs/levels.png)
#
# Installs what is missing (scripts/setup.sh) and builds ostrevant first.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/levels.png}
./scripts/setup.sh
jobs=${OSTREVANT_JOBS:-4}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target ostrevant >/dev/null
ostrevant=build/app/ostrevant

work=$(mktemp -d /tmp/ostrevant-contact-sheet-XXXXXX)
# shellcheck source=xvfb.sh
source scripts/xvfb.sh
finish() {
    stop_xvfb
    rm -rf "$work"
}
trap finish EXIT
export LIBGL_ALWAYS_SOFTWARE=1
start_xvfb "$work/xvfb.log"

tiles=()
for level in $(ls levels | sed -n 's/^\([1-9][0-9]*\)\.json$/\1/p' | sort -n); do
    script=tests/levels/$level.win.json
    if [ ! -f "$script" ]; then
        echo "level $level: no $script, left out"
        continue
    fi
    /usr/bin/python3 scripts/contact_sheet.py window-script "$script" "levels/$level.json" \
        "$work/$level.input.json"
    "$ostrevant" simulate --scene "$level" --screen 540x960 --seconds 60 --trace \
        --input "$work/$level.input.json" --data-dir "$work/data-$level" >"$work/$level.report"
    after=$(/usr/bin/python3 scripts/contact_sheet.py mid-run "$work/$level.report")
    echo "level $level: capture at $after s"
    "$ostrevant" play --scene "$level" --input "$work/$level.input.json" \
        --data-dir "$work/data-$level-play" --capture "$work/$level.png" --after "$after" >/dev/null
    tiles+=("Level $level=$work/$level.png")
done
[ ${#tiles[@]} -gt 0 ] || { echo "no level has a winning script" >&2; exit 1; }
/usr/bin/python3 scripts/contact_sheet.py tile "$out" "${tiles[@]}"
echo "wrote $out (${#tiles[@]} levels)"
