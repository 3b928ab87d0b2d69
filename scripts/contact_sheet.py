#!/usr/bin/python3
"""Helpers of contact_sheet.sh (Debian's python3 with python3-pil).

  contact_sheet.py window-script SCRIPT LEVEL OUT
                                              writes SCRIPT's touches, made on the 1080x1920
                                              screen of the level scripts, placed for the
                                              540x960 play window (see window_script.py)
  contact_sheet.py mid-run REPORT             prints the game time halfway between the start
                                              of the run and its end in a simulate --trace report
  contact_sheet.py tile OUT LABEL=PNG...      tiles the captures, each under its label, into OUT
"""
import json
import sys

from window_script import fit_touches

WINDOW = (540, 960)
COLUMNS = 4
TILE = (270, 480)
LABEL_HEIGHT = 34
FONT = "levels/fonts/DejaVuSans-Bold.ttf"


def window_script(source, level_file, target):
    with open(source) as stream:
        entries = json.load(stream)
    with open(target, "w") as stream:
        json.dump(fit_touches(entries, level_file, WINDOW), stream)


def mid_run(report_file):
    with open(report_file) as stream:
        trace = json.load(stream).get("trace", [])
    started = ended = None
    for entry in trace:
        signal = entry.get("signal", "")
        if started is None and signal == "GameManager.OnGameStarted":
            started = entry["t"]
        if ended is None and signal in ("GameManager.OnGameWin", "GameManager.OnGameLose"):
            ended = entry["t"]
    if started is None:
        return 5.0
    if ended is None:
        ended = started + 10.0
    return round((started + ended) / 2, 2)


def tile(target, labelled):
    from PIL import Image, ImageDraw, ImageFont

    columns = min(COLUMNS, len(labelled))
    rows = (len(labelled) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * TILE[0], rows * (TILE[1] + LABEL_HEIGHT)), (24, 24, 28))
    draw = ImageDraw.Draw(sheet)
    try:
        font = ImageFont.truetype(FONT, 22)
    except OSError:
        font = ImageFont.load_default()
    for index, (label, png) in enumerate(labelled):
        x = (index % columns) * TILE[0]
        y = (index // columns) * (TILE[1] + LABEL_HEIGHT)
        with Image.open(png) as capture:
            sheet.paste(capture.convert("RGB").resize(TILE, Image.LANCZOS), (x, y))
        draw.text((x + TILE[0] / 2, y + TILE[1] + LABEL_HEIGHT / 2), label, fill=(240, 240, 240),
                  font=font, anchor="mm")
    sheet.save(target, optimize=True)


def main(arguments):
    if len(arguments) == 4 and arguments[0] == "window-script":
        window_script(arguments[1], arguments[2], arguments[3])
    elif len(arguments) == 2 and arguments[0] == "mid-run":
        print(mid_run(arguments[1]))
    elif len(arguments) >= 3 and arguments[0] == "tile":
        tile(arguments[1], [item.split("=", 1) for item in arguments[2:]])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
