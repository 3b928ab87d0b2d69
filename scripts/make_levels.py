#!/usr/bin/env python3
"""Lays out levels 4 to 12 and writes them to levels/<n>.json.

Each level below is a short list of what stands where on its road (metres along the track,
metres to the side); the written scene files are what the game loads, and they stay plain
JSON that can be edited by hand afterwards. Running this again overwrites levels 4-12.

Lanes: the car drives between x = -3.2 and 3.2. Blocks are 2.4 m wide, so a block at
x = 0 leaves the two outer lanes free and a pair at x = -2.8 and 2.8 leaves the middle.

    python3 scripts/make_levels.py            # write every level
    python3 scripts/make_levels.py 7 8        # write some
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
L, C, R = -2.8, 0.0, 2.8
LAST_LEVEL = 12


def dumps(value, indent=0, width=110):
    """JSON with short arrays and objects on one line and the rest indented."""
    flat = json.dumps(value)
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dumps(item, indent + 2, width) for item in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(key) + ": " + dumps(item, indent + 2, width)
             for key, item in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


class Level:
    """One scene file being laid out: objects in order, ids numbered per kind."""

    def __init__(self, number, includes):
        self.number = number
        self.includes = includes
        self.objects = []
        self.counts = {}

    def next_id(self, kind):
        self.counts[kind] = self.counts.get(kind, 0) + 1
        return "%s-%d" % (kind, self.counts[kind])

    def add(self, obj):
        self.objects.append(obj)
        return obj

    def place(self, template, x, y, z, kind=None, **extra):
        obj = {"from": template, "id": self.next_id(kind or template), "position": [x, y, z]}
        obj.update(extra)
        return self.add(obj)

    def write(self):
        scene = {
            "format": 1,
            "physics": {"fixedDeltaTime": 0.02, "gravity": [0, -9.81, 0]},
            "include": self.includes,
            "objects": self.objects,
        }
        path = os.path.join(ROOT, "levels", "%d.json" % self.number)
        with open(path, "w") as out:
            out.write(dumps(scene) + "\n")


def next_scene(number):
    return 1 if number == LAST_LEVEL else number + 1


def managers(level, status_change_time=1.5):
    level.add({"id": "levels", "name": "LevelManager", "components": [
        {"type": "LevelManager", "CurrentScene": level.number, "NextScene": next_scene(level.number),
         "GameEndingOffset": [0, 0.5, 1]}]})
    level.add({"id": "gm", "name": "GameManager", "components": [{
        "type": "GameManager", "FrameRate": 60, "IsGameStartWithTap": True, "StartTime": 0,
        "EndTime": 1.0, "GameEndPosition": {"ref": "end-point"},
        "GameEndLookPosition": {"ref": "podium"}, "GameEndCameraPosition": [-5, 3.5, -6],
        "GameEndCameraFieldOfView": 50, "vistarigVirtualCamera": {"ref": "vcam"},
        "StatusChangeTime": status_change_time,
        "YouWinEffect": {"ref": "finish", "component": "EffectController"}}]})


def dress_up_managers(level, color_rule):
    """The dress-up managers; with the color rule the chosen color decides the level."""
    if color_rule:
        level.add({"from": "dressup-managers", "id": "managers-dressup"})
    else:
        level.add({"id": "managers-dressup", "name": "DressUpManagers",
                   "components": [{"type": "CarPartManager"}, {"type": "ColorManager"}]})


def road(level, length):
    for i in range(int(length // 40) + 1):
        level.place("road-40", 0, 0, 40 * i, kind="road")


def stars(level, start, end, step=30):
    z = start
    while z <= end:
        level.place("star", -6.5, 1.2, z)
        level.place("star", 6.5, 1.2, z)
        z += step


def jellies(level, zs, x=6.0):
    colors = ["jelly-drop", "jelly-drop-green", "jelly-drop-blue", "jelly-drop-yellow"]
    for i, z in enumerate(zs):
        side = -x if i % 2 == 0 else x
        level.place(colors[i % len(colors)], side, 0.9, z, kind="jelly")


def blocks(level, rows, y=0.8, **extra):
    """rows: (z, [x, ...]) obstacle rows."""
    for z, xs in rows:
        for x in xs:
            level.place("obstacle", x, y, z, **extra)


def coins(level, x, z0, count, step=3.0):
    for i in range(count):
        level.place("coin-pickup", x, 1, z0 + i * step, kind="coin")


def camera_gate(level, z, target, speed=0.1):
    level.place("camera-gate", 0, 4, z, kind="camera",
                components=[{"type": "VistarigFollowOffsetChanger", "Target": target, "Speed": speed}])


def finish_line(level, z):
    """The chequered line at z, the end point 12 m on and the podium under it."""
    level.add({"from": "finish-line", "id": "finish", "position": [0, 1, z], "components": [
        {"type": "GameEnder", "EndPoint": {"ref": "end-point"}, "GoToEndPointTime": 1.2},
        {"type": "EffectController", "Effect": {"template": "confetti"},
         "InstantiateTo": {"ref": "end-point"}, "DestroyTime": 3}]})
    end_point_and_podium(level, z + 12)


def finish_arch(level, z, layer=0):
    """An arch that starts the ending event: the car drives on through it."""
    level.add({"from": "finish-line", "id": "finish", "layer": layer, "position": [0, 1.3, z],
               "components": [
                   {"type": "GameEndingEventStarter"},
                   {"type": "EffectController", "Effect": {"template": "confetti"},
                    "InstantiateTo": {"ref": "end-point"}, "DestroyTime": 3}]})
    end_point_and_podium(level, z + 12)


def end_point_and_podium(level, z):
    level.add({"id": "end-point", "name": "EndPoint", "position": [0, 0.3, z]})
    level.add({"from": "podium-disc", "id": "podium", "position": [0, 0, z]})


def drone(level, z_offset=9.0):
    """A drone that flies ahead of the car, follows it from side to side within the road and
    copies its heading."""
    level.add({"from": "hover-drone", "id": "drone", "position": [0, 2.4, z_offset], "components": [
        {"type": "ObjectFollower", "FollowingObject": {"ref": "car"}, "FollowX": True,
         "IsThereLimitX": True, "MinX": -2.5, "MaxX": 2.5, "FollowZ": True},
        {"type": "RotationAxisCopier", "CopyFrom": {"ref": "car"}},
        {"type": "ObjectFloater", "FloatSpeed": 0.01, "FloatDistance": 0.4}]})


def lookouts(level, spots):
    """Posts at the roadside whose heads turn to watch the car go by."""
    for x, z in spots:
        level.place("lookout-pole", x, 3, z, kind="lookout-pole")
        level.place("lookout", x, 3.3, z, components=[
            {"type": "ObjectLookTo", "LookTo": {"ref": "car"}, "DegreesPerSecond": 4,
             "ActivateOnStart": True, "DeactivateOnEndGameStarted": True}])


def lane_snap(level, x, z):
    level.place("lane-snap", x, 1, z, components=[{"type": "PointPositioner", "Axises": ["X"]}])


def chicane(level, z_start, points, speed=0.35):
    """A trigger that hands the car to a chain of fly-to points."""
    ids = [level.next_id("chicane") for _ in points]
    level.add({"id": "chicane-start", "name": "ChicaneStart", "position": [0, 1, z_start],
               "components": [
                   {"type": "BoxCollider", "size": [9, 3, 1], "isTrigger": True},
                   {"type": "ComeToThisStarter", "GoTo": {"ref": ids[0], "component": "ObjectComeToThis"}}]})
    for i, ((x, z), point_id) in enumerate(zip(points, ids)):
        come = {"type": "ObjectComeToThis", "Speed": [speed, 0, speed], "DeactivateOnEndGameStarted": True}
        if i + 1 < len(ids):
            come["StartGoingToThisAfterReaching"] = {"ref": ids[i + 1], "component": "ObjectComeToThis"}
        level.add({"from": "chicane-point", "id": point_id, "position": [x, 0, z], "components": [come]})


def runner_level(number, extra_includes=()):
    level = Level(number, ["prefabs/runner.json", "prefabs/road.json", "prefabs/hud.json"]
                  + list(extra_includes))
    managers(level)
    return level


# ---------------------------------------------------------------------------------------------
# The levels


def level_4():
    """Slalom: blocks in changing lanes, one pad of each kind."""
    level = runner_level(4)
    road(level, 420)
    blocks(level, [(50, [C]), (100, [L, R]), (150, [C, L]), (200, [C, R]), (250, [L, R]),
                   (300, [C]), (345, [C, L])])
    level.place("speed-up", 0, 1, 120)
    level.place("slow-down", 0, 1, 230)
    stars(level, 10, 390)
    finish_line(level, 380)
    return level


def level_5():
    """Coin rush: lines of coins in the lanes, pads that speed up and slow down, the camera
    zooms in on the coins and swings out for the fast stretch."""
    level = runner_level(5)
    road(level, 480)
    coins(level, R, 30, 6)
    coins(level, L, 75, 6)
    level.place("speed-up", 0, 1, 110)
    camera_gate(level, 112, [-3, 4.5, -8])
    coins(level, C, 130, 8)
    blocks(level, [(170, [L, R]), (210, [C])])
    camera_gate(level, 225, [0, 3.5, -6.5])
    level.place("slow-down", 0, 1, 230)
    coins(level, R, 245, 6)
    blocks(level, [(280, [C, L]), (330, [C, R])])
    coins(level, L, 300, 6)
    camera_gate(level, 350, [0, 5, -9], 0.08)
    coins(level, C, 370, 8)
    blocks(level, [(420, [L, R])])
    stars(level, 10, 460, 40)
    finish_line(level, 450)
    return level


def level_6():
    """Pick a color: the first gate chooses blue or yellow; win by collecting more of your
    color. The roof box and the tail fin push each other off the roof."""
    level = runner_level(6)
    dress_up_managers(level, color_rule=True)
    road(level, 360)
    level.place("gate-blue", 3.1, 1, 40)
    level.place("gate-yellow", -3.1, 1, 40)
    level.place("spoiler", R, 0.6, 75, kind="spoiler-blue")
    level.place("spoiler-second", L, 0.6, 75, kind="spoiler-yellow")
    blocks(level, [(100, [C])])
    level.place("roof-box", R, 0.6, 125, kind="roof-box-blue")
    level.place("side-skirts-second", L, 0.6, 125, kind="side-skirts-yellow")
    blocks(level, [(160, [L, R])])
    level.place("tail-fin", C, 0.6, 185, kind="tail-fin-blue")
    blocks(level, [(215, [C])])
    level.place("bull-bar", L, 0.6, 240, kind="bull-bar-blue")
    level.place("spoiler-second", R, 0.6, 240, kind="spoiler-yellow")
    level.place("side-skirts", C, 0.6, 285, kind="side-skirts-blue")
    blocks(level, [(310, [L, R])])
    stars(level, 10, 340)
    finish_line(level, 330)
    return level


def level_7():
    """Paint shop: the mint gate repaints the body, sticker gates lay stripes and flames,
    orbs switch the trail; coins between the gates."""
    level = runner_level(7)
    dress_up_managers(level, color_rule=False)
    road(level, 400)
    level.place("effect-fire", L, 1, 50, kind="fire")
    blocks(level, [(80, [C])])
    level.place("paint-gate", 0, 1, 110)
    coins(level, R, 125, 6)
    level.place("sticker-gate", 0, 1, 160)
    blocks(level, [(190, [L, R])])
    coins(level, C, 200, 6)
    level.place("effect-gold", R, 1, 235, kind="gold")
    blocks(level, [(250, [C, L])])
    level.place("flame-gate", 0, 1, 280)
    blocks(level, [(320, [C])])
    coins(level, L, 330, 5)
    stars(level, 10, 380, 35)
    finish_line(level, 370)
    return level


def level_8():
    """Bubble garden: a bubble to wear, jelly drops wobbling at the roadside, a drone that
    follows the car and lookouts that turn their heads to watch it."""
    level = runner_level(8, ["prefabs/jelly.json"])
    dress_up_managers(level, color_rule=False)
    road(level, 440)
    drone(level)
    level.place("cover-show", 0, 1, 60)
    blocks(level, [(100, [C]), (150, [L, R]), (200, [C, R]), (250, [C, L])])
    jellies(level, range(20, 420, 25))
    lookouts(level, [(-6, 120), (6, 220), (-6, 320)])
    level.place("cover-hide", 0, 1, 290)
    blocks(level, [(330, [L, R]), (370, [C])])
    finish_line(level, 410)
    return level


def level_9():
    """Jelly hills, with the physics car: steer the wheels between the blocks and drive
    through the golden arch."""
    level = Level(9, ["prefabs/physics-car.json", "prefabs/road.json", "prefabs/hud.json"])
    managers(level, status_change_time=1.0)
    level.add({"id": "ground", "position": [0, -0.5, 200],
               "components": [{"type": "BoxCollider", "size": [120, 1, 480]}]})
    road(level, 400)
    blocks(level, [(60, [C]), (110, [C, L]), (160, [C, L]), (210, [L, R]), (260, [C, R]),
                   (310, [C, R])], layer=7)
    jellies(level, range(15, 380, 22))
    finish_arch(level, 360, layer=7)
    return level


def level_10():
    """Waypoints: gates that set the car into its lane, a marker that straightens it, the
    camera swinging round, and a chicane of fly-to points through the finish."""
    level = runner_level(10)
    road(level, 440)
    blocks(level, [(50, [C])])
    lane_snap(level, C, 80)
    blocks(level, [(100, [L, R])])
    camera_gate(level, 120, [3.5, 4.5, -8])
    level.place("speed-up", 0, 1, 130)
    blocks(level, [(165, [C, L])])
    level.place("straightener", 0, 1, 185)
    lane_snap(level, L, 200)
    blocks(level, [(225, [C, R])])
    camera_gate(level, 240, [0, 3.5, -6.5])
    level.place("slow-down", 0, 1, 250)
    blocks(level, [(280, [L, R]), (320, [C])])
    camera_gate(level, 340, [0, 5, -9], 0.08)
    lane_snap(level, C, 360)
    chicane(level, 372, [(-2.5, 380), (2.5, 388), (-2.0, 396), (0, 410)])
    stars(level, 10, 420, 30)
    finish_line(level, 402)
    return level


def level_11():
    """Full dress: choose a color, collect parts, paint and stickers, a trail and a bubble,
    coins on the way, blocks in every stretch."""
    level = runner_level(11)
    dress_up_managers(level, color_rule=True)
    road(level, 560)
    level.place("gate-blue", 3.1, 1, 35)
    level.place("gate-yellow", -3.1, 1, 35)
    level.place("spoiler-second", L, 0.6, 65, kind="spoiler-yellow")
    level.place("spoiler", R, 0.6, 65, kind="spoiler-blue")
    blocks(level, [(90, [C])])
    coins(level, L, 100, 5)
    level.place("paint-gate", 0, 1, 125)
    level.place("roof-box", C, 0.6, 145, kind="roof-box-blue")
    blocks(level, [(170, [L, R])])
    level.place("effect-fire", C, 1, 190, kind="fire")
    level.place("sticker-gate", 0, 1, 210)
    blocks(level, [(235, [C, R])])
    level.place("tail-fin", L, 0.6, 255, kind="tail-fin-blue")
    level.place("side-skirts-second", R, 0.6, 255, kind="side-skirts-yellow")
    level.place("cover-show", 0, 1, 280)
    blocks(level, [(305, [C])])
    coins(level, R, 315, 6)
    level.place("bull-bar", R, 0.6, 345, kind="bull-bar-blue")
    blocks(level, [(370, [L, R])])
    level.place("effect-gold", C, 1, 390, kind="gold")
    level.place("cover-hide", 0, 1, 410)
    level.place("speed-up", 0, 1, 420)
    blocks(level, [(450, [C, L])])
    level.place("side-skirts", R, 0.6, 470, kind="side-skirts-blue")
    level.place("spoiler-second", L, 0.6, 490, kind="spoiler-yellow")
    stars(level, 10, 530, 40)
    finish_line(level, 520)
    return level


def level_12():
    """Grand tour: everything at once on the longest road, with the golden gate at the side
    as a risky early way out."""
    level = runner_level(12, ["prefabs/jelly.json"])
    dress_up_managers(level, color_rule=True)
    road(level, 760)
    drone(level)
    level.place("gate-yellow", 3.1, 1, 35)
    level.place("gate-blue", -3.1, 1, 35)
    level.place("spoiler", L, 0.6, 60, kind="spoiler-blue")
    level.place("spoiler-second", R, 0.6, 60, kind="spoiler-yellow")
    blocks(level, [(85, [C])])
    camera_gate(level, 95, [0, 3.5, -6.5])
    coins(level, R, 100, 6)
    level.place("paint-gate", 0, 1, 130)
    blocks(level, [(155, [L, R])])
    level.place("roof-box", C, 0.6, 170, kind="roof-box-blue")
    level.place("speed-up", 0, 1, 185)
    camera_gate(level, 188, [-3.5, 4.5, -8])
    blocks(level, [(220, [C, R])])
    level.place("effect-fire", L, 1, 240, kind="fire")
    level.place("slow-down", 0, 1, 260)
    camera_gate(level, 262, [0, 5, -9], 0.08)
    level.place("flame-gate", 0, 1, 280)
    blocks(level, [(305, [C])])
    level.place("tail-fin", R, 0.6, 320, kind="tail-fin-blue")
    level.place("cover-show", 0, 1, 345)
    lane_snap(level, C, 360)
    blocks(level, [(380, [L, R])])
    coins(level, C, 390, 8)
    level.place("bull-bar", C, 0.6, 420, kind="bull-bar-blue")
    level.place("straightener", 0, 1, 430)
    blocks(level, [(455, [C, L])])
    level.place("side-skirts", R, 0.6, 475, kind="side-skirts-blue")
    level.place("effect-gold", R, 1, 500, kind="gold")
    blocks(level, [(545, [C, R]), (590, [L, R])])
    level.place("sticker-gate", 0, 1, 610)
    coins(level, L, 625, 6)
    blocks(level, [(655, [C])])
    level.add({"from": "golden-gate", "id": "bonus-gate", "position": [4.3, 1, 675]})
    level.place("cover-hide", 0, 1, 682)  # after the golden gate: the bubble reaches it first
    level.place("side-skirts-second", C, 0.6, 690, kind="side-skirts-yellow")
    jellies(level, range(30, 720, 45))
    lookouts(level, [(-6, 200), (6, 400), (-6, 600)])
    chicane(level, 700, [(-2.0, 708), (2.0, 716), (0, 732)])
    stars(level, 20, 740, 60)
    finish_line(level, 724)
    return level


LEVELS = {4: level_4, 5: level_5, 6: level_6, 7: level_7, 8: level_8, 9: level_9,
          10: level_10, 11: level_11, 12: level_12}


def main(arguments):
    numbers = [int(a) for a in arguments] or sorted(LEVELS)
    for number in numbers:
        LEVELS[number]().write()
        print("levels/%d.json" % number)


if __name__ == "__main__":
    main(sys.argv[1:])
