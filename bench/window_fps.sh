#!/usr/bin/env bash
# Frames per second of a level in the real window at 540x960, under a private Xvfb with Mesa's
# software renderer (llvmpipe): a floor for slow machines without a GPU, not a goal.
#
#   bench/window_fps.sh BUILD_DIR [SCENE] [LEVELS_DIR]
#
# Two capture runs of the same scene (fixed 1/60 s frames, no frame pacing) differ only in
# how many frames they draw, so the difference of their wall times is the cost of the extra
# frames, free of start-up and scene loading.
set -eu
build_dir=$1
scene=${2:-1}
levels=${3:-$(dirname "$0")/../levels}
ostrevant=$build_dir/app/ostrevant
short=2
long=12
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

for display in $(seq $((90 + RANDOM % 100)) 399); do
    [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ] && continue
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        [ -S "/tmp/.X11-unix/X$display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    [ -S "/tmp/.X11-unix/X$display" ] && break
    xvfb_pid=
done
[ -n "$xvfb_pid" ] || { echo "could not start Xvfb" >&2; exit 1; }
export DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1

run() {
    local start end
    start=$(date +%s.%N)
    "$ostrevant" play --levels "$levels" --scene "$scene" --data-dir "$work/data" \
        --capture "$work/frame.png" --after "$1" >/dev/null
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

# A first run warms the caches (shader compiler, files) and names the renderer.
renderer=$("$ostrevant" play --levels "$levels" --scene "$scene" --data-dir "$work/data" \
    --capture "$work/frame.png" --after 1 | sed -n 's/.* with //p')
short_seconds=$(run $short)
long_seconds=$(run $long)
frames=$(( (long - short) * 60 ))
awk -v frames="$frames" -v s="$short_seconds" -v l="$long_seconds" -v scene="$scene" \
    -v renderer="$renderer" 'BEGIN {
        printf "scene %s at 540x960 on %s: %.1f frames per second (%d frames in %.2f s)\n",
               scene, renderer, frames / (l - s), frames, l - s }'
