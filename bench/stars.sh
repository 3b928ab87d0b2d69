#!/usr/bin/env bash
# Cost of a scene loaded from a file, measured through whole `ostrevant simulate` processes:
# scenes of 0, 1,000 and 10,000 of the track's rotating stars (rotator and floater on the star,
# a mesh on its child) on a grid. Prints, from the fastest of several runs each:
#   - a star's cost per frame: (10 s run - 1 frame run) of N stars, minus the same of the empty
#     scene, over N stars and 599 frames;
#   - load, one frame and teardown of N stars: the 1-frame process minus the empty scene's.
# Usage: bench/stars.sh [BUILD_DIR] [CORE] [RUNS]   (default: build, core 0, 5 runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
core=${2:-0}
runs=${3:-5}
binary="$root/$build/app/ostrevant"
levels=$(mktemp -d)
trap 'rm -rf "$levels"' EXIT
cp -r "$root/levels/prefabs" "$levels/"  # includes must resolve inside the levels folder

make_scene() {  # stars
    local count=$1 i
    {
        printf '{"format": 1, "include": ["prefabs/track.json"], "objects": ['
        for ((i = 0; i < count; i++)); do
            ((i > 0)) && printf ','
            printf '{"from": "star", "position": [%d, 1.2, %d]}' $((i % 100 * 2)) $((i / 100 * 2))
        done
        printf ']}\n'
    } >"$levels/stars-$count.json"
}

fastest_ns() {  # stars seconds
    local best="" i start end
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        taskset -c "$core" "$binary" simulate --levels "$levels" --scene "stars-$1" \
            --seconds "$2" --dt 0.0166667 >/dev/null
        end=$(date +%s%N)
        if [[ -z $best || $((end - start)) -lt $best ]]; then best=$((end - start)); fi
    done
    echo "$best"
}

for count in 0 1000 10000; do make_scene "$count"; done
declare -A one ten
for count in 0 1000 10000; do
    one[$count]=$(fastest_ns "$count" 0.0166667)
    ten[$count]=$(fastest_ns "$count" 10)
done
for count in 1000 10000; do
    frames=$(((ten[$count] - one[$count]) - (ten[0] - one[0])))
    echo "$count stars: $((frames / 599 / count)) ns per star per frame;" \
        "load + frame + teardown $(((one[$count] - one[0]) / 1000000)) ms over the empty scene" \
        "(whole process $((one[$count] / 1000000)) ms, empty $((one[0] / 1000000)) ms)"
done
