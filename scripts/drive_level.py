#!/usr/bin/env python3
"""Writes an input script that drives a level along a route of lanes, using `simulate`.

A route is a list of (z, lane) steps: from z metres on, the car should be in that lane
("L", "C" or "R"; "=C" where a lane-snap gate of the level puts it there). The
position-stepped car reaches a side lane by holding the finger to that side until the car
stops at its sideways limit, and the middle lane by a drag of a fixed length from a side (measured once per run with `simulate`), so no error builds up.
The physics car is steered in a loop instead: every quarter second the script so far is
simulated, the car's x is read and the finger set in proportion to how far off it is.

    python3 scripts/drive_level.py 6 win      # writes tests/levels/6.win.json
    python3 scripts/drive_level.py --all      # every route below

Each maneuver starts at the time the car reaches its z (found by simulating up to a guess
and correcting it), so a route still fits after the level is edited. Check the result with
`simulate --trace` and in the window (`play --input`).
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
BINARY = os.path.join(ROOT, "build", "app", "ostrevant")
FRAME = 1.0 / 60.0
ANCHOR = (540, 600)
DRAG = 300  # pixels: beyond the drag of full sideways speed
LEAD = 9.0  # metres before the obstacle row that a lane change starts
CRUISE = 15.0  # metres a second at the default forward step
STEER_LEAD = 22.0  # metres: the physics car needs more room to change lanes

# Routes of the position-stepped car: (z, lane). A route ends with the seconds to simulate.
ROUTES = {
    (4, "win"): [(40, "R"), (90, "C"), (140, "R"), (190, "L"), (240, "C"), (290, "R"), (335, "R")],
    (4, "crash"): [],
    (5, "win"): [(20, "R"), (65, "L"), (118, "C"), (160, "C"), (200, "R"), (237, "R"),
                 (270, "R"), (292, "L"), (320, "L"), (362, "C"), (410, "C")],
    (5, "crash"): [(20, "R"), (65, "L"), (118, "C")],
    (6, "win"): [(28, "R"), (115, "R"), (150, "C"), (205, "R"), (230, "L"), (275, "C"),
                 (300, "C")],
    (6, "lose"): [(28, "R"), (65, "L"), (115, "L"), (150, "C"), (205, "L"), (230, "R"),
                  (275, "L"), (300, "C")],
    (7, "win"): [(35, "L"), (100, "R"), (180, "C"), (225, "R"), (310, "L")],
    (7, "crash"): [(35, "L"), (100, "R"), (180, "L")],
    (8, "win"): [(90, "R"), (140, "C"), (190, "L"), (240, "R"), (320, "C"), (360, "L")],
    (8, "crash"): [(90, "R"), (140, "R")],
    (10, "win"): [(40, "R"), (80, "=C"), (150, "R"), (200, "=L"), (268, "C"), (308, "R"),
                  (360, "=C")],
    (10, "crash"): [(40, "L")],
    (11, "win"): [(25, "R"), (80, "R"), (135, "C"), (160, "C"), (225, "L"), (295, "R"),
                  (360, "C"), (440, "R")],
    (11, "lose"): [(25, "R"), (55, "L"), (80, "L"), (135, "C"), (160, "C"), (225, "L"),
                   (245, "R"), (295, "L"), (360, "C"), (440, "R"), (480, "L")],
    (12, "win"): [(25, "L"), (75, "R"), (145, "C"), (210, "L"), (295, "R"), (360, "=C"),
                  (445, "R"), (535, "L"), (580, "C"), (645, "L")],
    (12, "gate"): [(25, "L"), (75, "R"), (145, "C"), (210, "L"), (295, "R"), (360, "=C"),
                   (445, "R"), (535, "L"), (580, "C"), (645, "R")],
    (12, "crash"): [(25, "R"), (75, "R"), (145, "C"), (210, "L")],
}

# The physics car: (z, x) targets, followed in a loop.
STEER_ROUTES = {
    (9, "win"): [(0, 0.0), (30, 2.6), (185, 0.0), (235, -2.6)],
}

SECONDS = {4: 30, 5: 32, 6: 27, 7: 30, 8: 32, 9: 46, 10: 34, 11: 40, 12: 54}


def simulate(level, events, seconds, dump=True):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as script:
        json.dump(events, script)
    try:
        arguments = [BINARY, "simulate", "--levels", os.path.join(ROOT, "levels"), "--scene",
                     str(level), "--seconds", "%.4f" % seconds, "--input", script.name,
                     "--data-dir", tempfile.gettempdir() + "/ostrevant-drive"]
        if dump:
            arguments.append("--dump-objects")
        else:
            arguments.append("--trace")
        out = subprocess.run(arguments, check=True, capture_output=True, text=True).stdout
        return json.loads(out)
    finally:
        os.unlink(script.name)


def car_position(report):
    for obj in report["objects"]:
        if obj["id"] == "car":
            return obj["position"]
    raise RuntimeError("no car in the report")


def touch(t, phase, dx=0):
    return {"t": round(t, 4), "touch": phase, "x": ANCHOR[0] + dx, "y": ANCHOR[1]}


def time_at(level, events, z, guess):
    """The first time (to a frame) at which the car has reached z, found from a guess."""
    t = guess
    for _ in range(4):
        _, _, car_z = car_position(simulate(level, events, t))
        if abs(car_z - z) < 0.3:
            break
        t = max(t + (z - car_z) / CRUISE, events[-1]["t"] + FRAME)
    return round(round(t / FRAME) * FRAME, 4)


def settle_frames(level):
    """Frames of a full drag that carry the car from the left limit to the middle."""
    events = [touch(0.3, "began"), touch(0.5, "moved", -DRAG), touch(1.5, "moved")]
    best = None
    for frames in range(14, 34):
        trial = events + [touch(2.0, "moved", DRAG), touch(2.0 + frames * FRAME, "moved")]
        x, _, _ = car_position(simulate(level, trial, 4.0))
        if best is None or abs(x) < abs(best[1]):
            best = (frames, x)
    return best[0]


def drive_lanes(level, route):
    events = [touch(0.3, "began")]
    if not route:
        return events
    to_middle = settle_frames(level)
    lane = "C"
    t = 0.3
    for z, target in route:
        if target.startswith("="):  # the level itself sets the car into this lane
            lane = target[1:]
            continue
        if target == lane:
            continue
        t = time_at(level, events, z - LEAD, t + 0.5)
        if target in ("L", "R"):
            dx = DRAG if target == "R" else -DRAG
            hold = 0.7 if lane == "C" else 1.1
            events += [touch(t, "moved", dx), touch(t + hold, "moved")]
        else:
            dx = DRAG if lane == "L" else -DRAG
            events += [touch(t, "moved", dx), touch(t + to_middle * FRAME, "moved")]
        t = events[-1]["t"]
        lane = target
    return events


def target_x(route, z):
    x = route[0][1]
    for start, value in route:
        if z + STEER_LEAD >= start:
            x = value
    return x


def drive_steering(level, route, seconds):
    """Proportional steering of the physics car, one decision every quarter second."""
    events = [touch(0.3, "began"), touch(0.4, "ended"), touch(1.0, "began")]
    offset = 0
    t = 1.0
    last_x = 0.0
    while t < seconds - 1:
        t += 0.25
        report = simulate(level, events, t)
        if report["game"]["IsGameEnded"] or report["game"].get("IsGameEndingEventStarted"):
            break
        x, _, z = car_position(report)
        side_speed = (x - last_x) / 0.25
        last_x = x
        error = target_x(route, z) - x
        # Steer toward the lane, against the drift the heading already carries.
        wanted = int(max(-100, min(100, round(error * 30 - side_speed * 40))))
        if abs(error) < 0.25 and abs(side_speed) < 0.3:
            wanted = 0
        if wanted != offset:
            events.append(touch(t + 0.01, "moved", wanted))
            offset = wanted
    events.append(touch(events[-1]["t"] + 0.25, "ended", offset))
    return events


def write(level, name):
    if (level, name) in STEER_ROUTES:
        events = drive_steering(level, STEER_ROUTES[(level, name)], SECONDS[level])
    else:
        events = drive_lanes(level, ROUTES[(level, name)])
        events.append(touch(events[-1]["t"] + 1.0, "ended"))
    path = os.path.join(ROOT, "tests", "levels", "%d.%s.json" % (level, name))
    with open(path, "w") as out:
        out.write("[\n" + ",\n".join("  " + json.dumps(e) for e in events) + "\n]\n")
    report = simulate(level, events, SECONDS[level], dump=False)
    outcome = [e["signal"][12:] for e in report["trace"]
               if e.get("signal", "").startswith("GameManager.")]
    print(path, outcome, "score", report["score"])


def main(arguments):
    if arguments == ["--all"]:
        for level, name in sorted(list(ROUTES) + list(STEER_ROUTES)):
            write(level, name)
    else:
        write(int(arguments[0]), arguments[1])


if __name__ == "__main__":
    main(sys.argv[1:])
