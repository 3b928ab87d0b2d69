"""Places the touches of a level's input script on another screen, so the run replays the same.

The scripts in tests/levels were made on simulate's default 1080x1920 screen. The dragged car
reacts to how far the finger moves, in pixels, not to where it is: its touches are only moved,
so that the two screens' centres meet and the touches stay on the smaller screen. The physics
car (a level that includes prefabs/physics-car.json) steers toward the world point under the
finger: its touches are scaled to the screen, which points at the same spot of the world.
Used by contact_sheet.py and the campaign window test (tests/window/campaign_input.py).
"""
import json

SCRIPT_SCREEN = (1080, 1920)
PHYSICS_CAR_PREFAB = "prefabs/physics-car.json"


def steers_by_world_point(level_file):
    """True when the level drives the physics car, which steers toward the touched point."""
    with open(level_file) as stream:
        return PHYSICS_CAR_PREFAB in json.load(stream).get("include", [])


def fit_touches(entries, level_file, screen):
    """A copy of the script `entries` for a level, with its touches placed for `screen`."""
    scale = steers_by_world_point(level_file)
    fitted = []
    for entry in entries:
        entry = dict(entry)
        if "x" in entry and "y" in entry:
            if scale:
                entry["x"] = entry["x"] * screen[0] / SCRIPT_SCREEN[0]
                entry["y"] = entry["y"] * screen[1] / SCRIPT_SCREEN[1]
            else:
                entry["x"] = entry["x"] - (SCRIPT_SCREEN[0] - screen[0]) / 2
                entry["y"] = entry["y"] - (SCRIPT_SCREEN[1] - screen[1]) / 2
        fitted.append(entry)
    return fitted
