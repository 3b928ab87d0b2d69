#!/usr/bin/env python3
"""Builds the input script of a play-through of the whole campaign, for the window test.

    campaign_input.py OSTREVANT LEVELS SCRIPTS WIDTHxHEIGHT NEXT_X,NEXT_Y OUT.json

Starts at the launcher (scene 0) on a fresh data folder and, for every level the game opens,
plays that level's winning script (SCRIPTS/N.win.json), then taps the win screen's Next button
at NEXT_X,NEXT_Y (pixels of the window from the bottom-left), until twelve levels are won; it
then taps once to start the level Next opened last. Each level's script is shifted to the frame
at which the game loaded that level, so every level sees its touches at the very frames it sees
them when `simulate` runs it alone. Those frames, and when the win screen shows, are found by
simulating the script built so far (`ostrevant simulate --scene 0`) on the window's screen.

The level scripts were made on the 1080x1920 screen; scripts/window_script.py places their
touches on the window (moved for the dragged car, scaled for the physics car).

Prints the game time by which the run is over (the start tap of the last level opened);
writes nothing and exits with 1, saying why, when a level is not won or Next does not work.
"""
import json
import math
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from window_script import fit_touches  # noqa: E402

FRAME = struct.unpack("f", struct.pack("f", 1 / 60))[0]  # 1/60 as the float the frames add up
TOLERANCE = 1e-6  # a scripted event belongs to the first frame within this of its time
LEVELS_TO_WIN = 12
WIN_WITHIN = 90.0  # seconds after a level's load by which its win screen must show
NEXT_AFTER = 1.2  # seconds from the win screen's first frame to the tap on Next (it slides in)


def fail(message):
    print("campaign_input.py: " + message, file=sys.stderr)
    sys.exit(1)


def mid_frame(frame):
    """A time that belongs to `frame` (frame 1 is the first) and to no other."""
    return round((frame - 0.5) * FRAME, 6)


def frame_of(t):
    """The frame of a run started at time 0 that a scripted event at time t belongs to."""
    return max(1, math.ceil((t - TOLERANCE) / FRAME))


def simulate(ostrevant, levels, window, events, seconds):
    with tempfile.TemporaryDirectory(prefix="ostrevant-campaign-") as work:
        script = os.path.join(work, "input.json")
        with open(script, "w") as stream:
            json.dump(events, stream)
        result = subprocess.run(
            [ostrevant, "simulate", "--levels", levels, "--scene", "0", "--screen",
             "%dx%d" % window, "--seconds", "%.3f" % seconds, "--input", script, "--trace",
             "--data-dir", os.path.join(work, "data")],
            capture_output=True, text=True)
    if result.returncode != 0:
        fail("simulate failed: " + result.stderr.strip())
    return json.loads(result.stdout)["trace"]


def last_load(trace, after):
    loads = [entry for entry in trace if "load" in entry and entry["t"] > after]
    return loads[-1] if loads else None


def main(arguments):
    if len(arguments) != 6:
        fail("usage: OSTREVANT LEVELS SCRIPTS WIDTHxHEIGHT NEXT_X,NEXT_Y OUT.json")
    ostrevant, levels, scripts, screen, button, out_file = arguments
    window = tuple(int(v) for v in screen.split("x"))
    next_x, next_y = (float(v) for v in button.split(","))

    events = []
    load = last_load(simulate(ostrevant, levels, window, events, 0.5), -1.0)
    for won in range(LEVELS_TO_WIN):
        if load is None or load["load"] == "0":
            fail("the launcher opened no level" if won == 0 else "Next opened no level")
        scene = load["load"]
        load_frame = round(load["t"] / FRAME)
        script = os.path.join(scripts, scene + ".win.json")
        if not os.path.exists(script):
            fail("level %s has no %s" % (scene, script))
        with open(script) as stream:
            own = fit_touches(json.load(stream), os.path.join(levels, scene + ".json"), window)
        if any("call" in entry for entry in own):
            fail("%s: a winning script for the play-through may only touch" % script)
        for entry in own:
            entry["t"] = mid_frame(load_frame + frame_of(entry["t"]) - 1)
        events += own

        trace = simulate(ostrevant, levels, window, events, load["t"] + WIN_WITHIN)
        shown = [entry["t"] for entry in trace
                 if entry.get("animation") == "Show" and entry.get("object") == "win-panel"
                 and entry["t"] > load["t"]]
        if not shown:
            fail("level %s: no win screen within %g s of its start" % (scene, WIN_WITHIN))
        tap = round(shown[0] / FRAME + NEXT_AFTER / FRAME)
        events += [{"t": mid_frame(tap), "touch": "began", "x": next_x, "y": next_y},
                   {"t": mid_frame(tap + 6), "touch": "ended", "x": next_x, "y": next_y}]
        end = (tap + 6) * FRAME
        load = last_load(simulate(ostrevant, levels, window, events, end + 1.0), load["t"])

    if load is None:
        fail("Next on the last level opened nothing")
    start = round(load["t"] / FRAME) + 30  # half a second after the load: tap to start
    events += [{"t": mid_frame(start), "touch": "began", "x": window[0] / 2, "y": window[1] / 3},
               {"t": mid_frame(start + 6), "touch": "ended", "x": window[0] / 2, "y": window[1] / 3}]
    with open(out_file, "w") as stream:
        stream.write("[\n" + ",\n".join("  " + json.dumps(e) for e in events) + "\n]\n")
    print("%.3f" % ((start + 60) * FRAME))


if __name__ == "__main__":
    main(sys.argv[1:])
