#!/usr/bin/env bash
# Window tests: plays scenes in a real window under a private Xvfb with Mesa's software
# renderer, captures frames and checks the PNGs.
#
#   run_window_tests.sh CASE OSTREVANT TEST_PLAYER PNG_CHECK WINDOW_CLOSE SOURCE_DIR WORK_DIR
#
# CASE is one of: cube, painted-texture, level1, loop, campaign, calls, record, watch, close,
# bad-display, capture, capture-unwritable, sound, no-sound. Exit 0 when the case passes,
# 77 when it is skipped (level 1 not written yet), anything else when it fails.
set -u

case_name=$1
ostrevant=$2
test_player=$3
png_check=$4
window_close=$5
source_dir=$6
work_dir=$7/window-tests/$case_name
fixtures=$source_dir/tests/window/levels
mkdir -p "$work_dir"
rm -f "$work_dir"/*.png

export LIBGL_ALWAYS_SOFTWARE=1
export OSTREVANT_DATA_DIR=$work_dir/data

# shellcheck source=../../scripts/xvfb.sh
source "$source_dir/scripts/xvfb.sh"
trap stop_xvfb EXIT

# play ... : runs a play command with a time limit (play_limit seconds); fails the test when it
# does not exit 0.
play_limit=120
play() {
    local program=$1
    shift
    echo "+ $(basename "$program") play $*"
    timeout "$play_limit" "$program" play --data-dir "$OSTREVANT_DATA_DIR" "$@" || {
        echo "FAIL: play exited with status $?"
        exit 1
    }
}

check() {
    "$png_check" "$@" || exit 1
}

# play_and_close SECONDS ARGS... : starts ostrevant play, closes its window after SECONDS as a
# window manager's close button does, and fails the test unless play then exits 0.
play_and_close() {
    local seconds=$1
    shift
    timeout 120 "$ostrevant" play --data-dir "$OSTREVANT_DATA_DIR" "$@" &
    local player=$!
    sleep "$seconds"
    "$window_close" Ostrevant || { kill "$player"; exit 1; }
    wait "$player"
    local status=$?
    [ "$status" -eq 0 ] || { echo "FAIL: play exited with status $status after the close"; exit 1; }
}

case $case_name in
cube)
    start_xvfb "$work_dir/xvfb.log"
    play "$ostrevant" --levels "$fixtures" --scene cube --capture "$work_dir/cube.png" --after 1
    # The UI badge is 80 x 60 pixels at (20, 20) from the bottom-left, drawn unlit over the 3D
    # scene; its edges show that screen pixels count from the bottom-left.
    check "$work_dir/cube.png" --size 540x960 --not-uniform \
        --centre-has-material "$fixtures" cube CarBody \
        --pixel 21,21,255,217,0 --pixel 98,78,255,217,0 --pixel-not 101,50,255,217,0 --pixel-not 50,81,255,217,0
    ;;
painted-texture)
    # The painter writes blue pixels at 1 s and uploads them at 2 s: at 1.5 s the old red must
    # still show (memory changes alone reach nothing), at 2.5 s the new blue.
    start_xvfb "$work_dir/xvfb.log"
    play "$test_player" --levels "$fixtures" --scene painted --capture "$work_dir/before.png" --after 1.5
    check "$work_dir/before.png" --centre-has 1,0.1,0.1 --centre-lacks 0,0.2,1
    play "$test_player" --levels "$fixtures" --scene painted --capture "$work_dir/after.png" --after 2.5
    check "$work_dir/after.png" --centre-has 0,0.2,1 --centre-lacks 1,0.1,0.1
    ;;
level1)
    if [ ! -f "$source_dir/levels/1.json" ]; then
        echo "SKIPPED: levels/1.json does not exist yet"
        exit 77
    fi
    start_xvfb "$work_dir/xvfb.log"
    play "$ostrevant" --levels "$source_dir/levels" --scene 1 \
        --input "$source_dir/tests/window/drag.input.json" --capture "$work_dir/level1.png" --after 2
    check "$work_dir/level1.png" --size 540x960 --not-uniform \
        --centre-has-material "$source_dir/levels" 1 CarBody
    ;;
loop)
    # The whole game loop from the launcher with a fresh data folder, by touches alone: tap,
    # drive level 1 to the win screen, press Next, tap and crash in level 2, press Restart.
    # Buttons sit at the middle of the 540x960 window, 95 px below its centre.
    start_xvfb "$work_dir/xvfb.log"
    rm -rf "$OSTREVANT_DATA_DIR"
    play "$ostrevant" --levels "$source_dir/levels" --scene 0 \
        --input "$source_dir/tests/window/loop.input.json" \
        --capture "$work_dir/hud.png" --after 4 --capture "$work_dir/win.png" --after 25.0 \
        --capture "$work_dir/lose.png" --after 31.8 \
        --capture "$work_dir/restarted.png" --after 33.2
    next_green=51,184,89
    restart_orange=242,128,38
    check "$work_dir/hud.png" --size 540x960 --not-uniform --pixel-not 160,385,$next_green
    check "$work_dir/win.png" --pixel 160,385,$next_green --pixel-not 160,385,$restart_orange
    check "$work_dir/lose.png" --pixel 160,385,$restart_orange --pixel-not 160,385,$next_green
    check "$work_dir/restarted.png" --not-uniform --pixel-not 160,385,$restart_orange \
        --centre-has-material "$source_dir/levels" 2 CarBody
    saved=$(tr -d ' \n' < "$OSTREVANT_DATA_DIR/prefs.json")
    [ "$saved" = '{"Level":2}' ] || { echo "FAIL: saved level is $saved, expected 2"; exit 1; }
    ;;
campaign)
    # The whole campaign round from the launcher on a fresh data folder, by touches alone:
    # each level won by its own winning script, then the win screen's Next pressed, twelve
    # times, and a tap that starts the level the last Next opened. The levels that were
    # started and won, in order, are read back from the analytics lines the game appends to
    # the data folder; the saved level and the last frame show level 1 again.
    start_xvfb "$work_dir/xvfb.log"
    rm -rf "$OSTREVANT_DATA_DIR"
    script=$work_dir/campaign.input.json
    end=$(python3 "$source_dir/tests/window/campaign_input.py" "$ostrevant" "$source_dir/levels" \
        "$source_dir/tests/levels" 540x960 270,385 "$script") || exit 1
    started=$(date +%s)
    play_limit=1500
    play "$ostrevant" --levels "$source_dir/levels" --scene 0 --input "$script" \
        --capture "$work_dir/again.png" --after "$end"
    echo "played $end s of game time in $(($(date +%s) - started)) s"
    story=$(python3 -c 'import json, sys
for line in open(sys.argv[1]):
    entry = json.loads(line)
    print(entry["event"], entry["level"], entry.get("levelComplete", ""))' \
        "$OSTREVANT_DATA_DIR/analytics.jsonl") || exit 1
    expected=$(for level in $(seq 1 12); do
        echo "GameStarted Level_$level "
        echo "GameFinished $level True"
    done; echo "GameStarted Level_1 ")
    [ "$story" = "$expected" ] || { echo "FAIL: the campaign went"; echo "$story"; exit 1; }
    saved=$(tr -d ' \n' < "$OSTREVANT_DATA_DIR/prefs.json")
    [ "$saved" = '{"Level":1}' ] || { echo "FAIL: saved level is $saved, expected 1"; exit 1; }
    check "$work_dir/again.png" --size 540x960 --not-uniform --pixel-not 160,385,51,184,89 \
        --centre-has-material "$source_dir/levels" 1 CarBody
    ;;
calls)
    # A script's calls run in play as under simulate: the win panel shows without a run, and a
    # call naming a missing object ends play with status 1 and the reason.
    start_xvfb "$work_dir/xvfb.log"
    play "$ostrevant" --levels "$source_dir/levels" --scene 1 \
        --input "$source_dir/tests/window/calls.input.json" --capture "$work_dir/called.png" --after 2.5
    check "$work_dir/called.png" --pixel 160,385,51,184,89
    output=$(timeout 120 "$ostrevant" play --levels "$source_dir/levels" --scene 1 \
        --data-dir "$OSTREVANT_DATA_DIR" --input "$source_dir/tests/window/bad-call.input.json" \
        --capture "$work_dir/unused.png" --after 2 2>&1)
    status=$?
    echo "$output"
    [ "$status" -eq 1 ] || { echo "FAIL: status $status after a bad call, expected 1"; exit 1; }
    echo "$output" | grep -q 'no object "nobody"' || { echo "FAIL: no clear message"; exit 1; }
    [ ! -e "$work_dir/unused.png" ] || { echo "FAIL: a capture was saved after the bad call"; exit 1; }
    ;;
record)
    # A run recorded in the window replays through simulate to the same report and trace as
    # the script that was played; a recording ended by closing the window is saved too.
    start_xvfb "$work_dir/xvfb.log"
    script=$source_dir/tests/window/loop.input.json
    play "$ostrevant" --levels "$source_dir/levels" --scene 1 --input "$script" \
        --record "$work_dir/recorded.json" --capture "$work_dir/recorded.png" --after 8
    simulate() {
        "$ostrevant" simulate --levels "$source_dir/levels" --scene 1 --screen 540x960 \
            --seconds 8 --trace --data-dir "$work_dir/simulate-data-$2" --input "$1"
    }
    simulate "$script" a >"$work_dir/original.report" || { echo "FAIL: simulate of the script"; exit 1; }
    simulate "$work_dir/recorded.json" b >"$work_dir/replayed.report" ||
        { echo "FAIL: simulate of the recording"; exit 1; }
    grep -q '"GameManager.OnGameStarted"' "$work_dir/original.report" ||
        { echo "FAIL: the script did not start the run"; exit 1; }
    cmp "$work_dir/original.report" "$work_dir/replayed.report" ||
        { echo "FAIL: the recording replays differently"; exit 1; }

    rm -f "$work_dir/closed.json"
    play_and_close 3 --levels "$source_dir/levels" --scene 1 --input "$script" \
        --record "$work_dir/closed.json"
    grep -q '"began"' "$work_dir/closed.json" || { echo "FAIL: no recording after the close"; exit 1; }
    simulate "$work_dir/closed.json" c >/dev/null || { echo "FAIL: the closed recording does not replay"; exit 1; }
    ;;
watch)
    # play --watch on a copy of a fixture: breaking the scene file keeps the old scene and says
    # why, fixing it reloads, and the window still closes with status 0.
    start_xvfb "$work_dir/xvfb.log"
    watched=$work_dir/levels
    rm -rf "$watched"
    cp -r "$fixtures" "$watched"
    cp -r "$source_dir/levels/fonts" "$watched/fonts"
    timeout 120 "$ostrevant" play --levels "$watched" --scene cube --watch \
        --data-dir "$OSTREVANT_DATA_DIR" 2>"$work_dir/watch.log" &
    player=$!
    wait_for_log() {
        local tries
        for tries in $(seq 1 100); do
            grep -qF "$1" "$work_dir/watch.log" && return 0
            sleep 0.1
        done
        cat "$work_dir/watch.log"
        echo "FAIL: play --watch did not say \"$1\""
        kill "$player"
        exit 1
    }
    sleep 1.5
    cp "$watched/cube.json" "$work_dir/cube.json.good"
    echo '{"format": 1, "objects": [' >"$watched/cube.json"
    wait_for_log "(the old scene stays)"
    cp "$work_dir/cube.json.good" "$watched/cube.json"
    wait_for_log "reloaded scene cube"
    "$window_close" Ostrevant || { kill "$player"; exit 1; }
    wait "$player"
    status=$?
    cat "$work_dir/watch.log"
    [ "$status" -eq 0 ] || { echo "FAIL: play exited with status $status after the close"; exit 1; }
    ;;
close)
    # Closing the window, as a window manager's close button does, ends play with status 0.
    start_xvfb "$work_dir/xvfb.log"
    play_and_close 1 --levels "$fixtures" --scene cube
    ;;
bad-display)
    # No X server at all: a clear message and status 1, no crash.
    output=$(DISPLAY=:9999 timeout 60 "$ostrevant" play --levels "$fixtures" --scene cube 2>&1)
    status=$?
    echo "$output"
    [ "$status" -eq 1 ] || { echo "FAIL: status $status, expected 1"; exit 1; }
    echo "$output" | grep -q "cannot" || { echo "FAIL: no clear message"; exit 1; }
    ;;
capture)
    # Win level 1 by touches, then the script calls UIManager.CaptureScreen: one PNG of the
    # window's size in Images, named "Brindlemoor - Ostrevant" + a GUID; it shows the end panel
    # without the win panel (no NEXT green), which is back afterwards.
    start_xvfb "$work_dir/xvfb.log"
    rm -rf "$OSTREVANT_DATA_DIR"
    output=$(play "$ostrevant" --levels "$source_dir/levels" --scene 1 \
        --input "$source_dir/tests/window/capture-call.input.json" \
        --capture "$work_dir/after.png" --after 26.2 2>&1) || { echo "$output"; exit 1; }
    echo "$output"
    shots=("$OSTREVANT_DATA_DIR"/Images/*)
    [ "${#shots[@]}" -eq 1 ] && [ -f "${shots[0]}" ] || { echo "FAIL: expected one file in Images: ${shots[*]}"; exit 1; }
    name=$(basename "${shots[0]}")
    echo "$name" | grep -Eq '^Brindlemoor - Ostrevant[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\.png$' ||
        { echo "FAIL: file name '$name'"; exit 1; }
    [ "$(echo "$output" | grep -c '^\[info\] Captured$')" -eq 1 ] || { echo "FAIL: Captured not logged once"; exit 1; }
    next_green=51,184,89
    check "${shots[0]}" --size 540x960 --not-uniform --pixel-not 160,385,$next_green
    check "$work_dir/after.png" --pixel 160,385,$next_green
    ;;
capture-unwritable)
    # The same capture with an Images that cannot be a folder: no file, nothing logged, and the
    # win panel is back.
    start_xvfb "$work_dir/xvfb.log"
    rm -rf "$OSTREVANT_DATA_DIR"
    mkdir -p "$OSTREVANT_DATA_DIR"
    echo "not a folder" > "$OSTREVANT_DATA_DIR/Images"
    output=$(play "$ostrevant" --levels "$source_dir/levels" --scene 1 \
        --input "$source_dir/tests/window/capture-call.input.json" \
        --capture "$work_dir/after.png" --after 26.2 2>&1) || { echo "$output"; exit 1; }
    echo "$output"
    [ -f "$OSTREVANT_DATA_DIR/Images" ] || { echo "FAIL: Images changed"; exit 1; }
    [ "$(cat "$OSTREVANT_DATA_DIR/Images")" = "not a folder" ] || { echo "FAIL: Images rewritten"; exit 1; }
    stray=$(find "$OSTREVANT_DATA_DIR" -name '*.png' -o -name '*tmp*')
    [ -z "$stray" ] || { echo "FAIL: files left behind: $stray"; exit 1; }
    if echo "$output" | grep -q 'Captured'; then echo "FAIL: Captured logged"; exit 1; fi
    check "$work_dir/after.png" --pixel 160,385,51,184,89
    ;;
sound)
    # OpenAL's wave writer stands in for a sound card: the first seconds of level 1 (a cheer,
    # coins) are not silent, the sound-free cube scene is.
    start_xvfb "$work_dir/xvfb.log"
    audible() {  # the samples after the "data" chunk header hold something else than zeros
        local start
        start=$(grep -boa data "$1" | head -1 | cut -d: -f1)
        [ -n "$start" ] && [ "$(tail -c +$((start + 9)) "$1" | tr -d '\000' | head -c 1 | wc -c)" -eq 1 ]
    }
    for scene in 1 cube; do
        printf '[general]\ndrivers = wave\n[wave]\nfile = %s\n' "$work_dir/$scene.wav" > "$work_dir/alsoft.conf"
        rm -f "$work_dir/$scene.wav"
        levels=$source_dir/levels
        [ "$scene" = cube ] && levels=$fixtures
        ALSOFT_CONF=$work_dir/alsoft.conf play "$ostrevant" --levels "$levels" --scene $scene \
            --input "$source_dir/tests/window/capture.input.json" --capture "$work_dir/$scene.png" --after 5
        [ -s "$work_dir/$scene.wav" ] || { echo "FAIL: OpenAL wrote no $scene.wav"; exit 1; }
    done
    audible "$work_dir/1.wav" || { echo "FAIL: level 1 was silent"; exit 1; }
    if audible "$work_dir/cube.wav"; then echo "FAIL: the cube scene was not silent"; exit 1; fi
    ;;
no-sound)
    # No output device at all: the game plays on silent and says so once.
    start_xvfb "$work_dir/xvfb.log"
    printf '[general]\ndrivers = no-such-driver\n' > "$work_dir/alsoft.conf"
    output=$(ALSOFT_CONF=$work_dir/alsoft.conf play "$ostrevant" --levels "$source_dir/levels" --scene 1 \
        --input "$source_dir/tests/window/capture.input.json" --capture "$work_dir/silent.png" --after 5 2>&1) ||
        { echo "$output"; exit 1; }
    echo "$output"
    [ "$(echo "$output" | grep -c 'no audio device')" -eq 1 ] || { echo "FAIL: the warning is not there once"; exit 1; }
    echo "$output" | grep -q 'the game runs silent' || { echo "FAIL: no 'runs silent'"; exit 1; }
    check "$work_dir/silent.png" --size 540x960 --not-uniform
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "PASS $case_name"
