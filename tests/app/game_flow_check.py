"""The whole game end to end, headless, from the real binary.

First launch: main menu -> new game -> start -> a round played to the win by autoplay -> the win
popup with the counted result and the record badge -> the new-game menu, which now shows the
record -> back to the main menu -> quit. Second launch (the same data folder): the rate popup.

Each screen's screenshot is kept under OUT_DIR and checked for what must be on it (colours of
known pieces at known places), and a contact sheet of all of them is written for review.
Usage: game_flow_check.py BINARY OUT_DIR
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png_pictures  # noqa: E402

# Design points (origin bottom left) of what the script taps.
PLAY_CANDY = (512, 146)       # main menu
START_CANDY = (904, 64)       # new-game menu
WIN_MENU_CANDY = (655, 208)   # win popup

# The frames of the first launch. Menus switch through the eat transition (1.8 s); a candy's
# wobble comes first. Autoplay clears the first board of seed 7 (12 pairs, one every 0.5 s)
# about 6 s after the game screen has come in, and the win popup's candies wait 6 s more.
FIRST_LAUNCH = f"""
30 screenshot shots/01-main-menu.png
40 tap {PLAY_CANDY[0]} {PLAY_CANDY[1]}
220 screenshot shots/02-new-game.png
230 tap {START_CANDY[0]} {START_CANDY[1]}
420 screenshot shots/03-game.png
1160 screenshot shots/04-win.png
1170 tap {WIN_MENU_CANDY[0]} {WIN_MENU_CANDY[1]}
1360 screenshot shots/05-new-game-with-record.png
1370 key back
1540 screenshot shots/06-main-menu-again.png
1550 key back
"""

SECOND_LAUNCH = """
40 screenshot shots/07-rate-popup.png
50 key back
"""


def fail(message, output=""):
    print(f"FAIL: {message}")
    if output:
        print(output)
    sys.exit(1)


def run(binary, work, name, script, extra=()):
    path = os.path.join(work, f"{name}.txt")
    with open(path, "w") as file:
        file.write(script.lstrip())
    result = subprocess.run(
        [binary, "--headless", "--seed", "7", "--data-dir", os.path.join(work, "data"),
         "--script", path, *extra],
        cwd=work, capture_output=True, text=True, timeout=300)
    output = result.stdout + result.stderr
    if result.returncode != 0:
        fail(f"the {name} exited with {result.returncode}", output)
    return output


def near(colour, expected, tolerance=40):
    return all(abs(c - e) <= tolerance for c, e in zip(colour, expected))


def expect_colour(picture, name, where, expected, what):
    colour = png_pictures.average(picture, *where)
    if not near(colour, expected):
        fail(f"{name}: {what} is missing at {where} (found {tuple(round(c) for c in colour)}, "
             f"expected about {expected})")


def differs(a, b, box):
    left, top, right, bottom = box
    for y in range(top, bottom, 2):
        for x in range(left, right, 2):
            if not near(png_pictures.pixel(a, x, y), png_pictures.pixel(b, x, y), 24):
                return True
    return False


def main():
    binary, out = sys.argv[1], sys.argv[2]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    shots = os.path.join(out, "shots")

    output = run(binary, out, "first launch", FIRST_LAUNCH, ["--autoplay"])
    if "Autoplay: board 1 cleared" not in output:
        fail("autoplay did not clear the board", output)
    with open(os.path.join(out, "data", "UserDefault.xml")) as file:
        if "tableOfRecords" not in file.read():
            fail("the win was not entered in the table of records")
    output = run(binary, out, "second launch", SECOND_LAUNCH)

    names = sorted(os.listdir(shots))
    pictures = {name: png_pictures.read(os.path.join(shots, name)) for name in names}
    if len(names) != 7:
        fail(f"expected 7 screenshots, found {names}")
    png_pictures.contact_sheet(os.path.join(out, "contact_sheet.png"),
                               [pictures[name] for name in names])

    # Screenshot coordinates: origin top left, pixels of the 1024 x 768 design area.
    main_menu = pictures["01-main-menu.png"]
    expect_colour(main_menu, "main menu", (512, 670), (231, 115, 131), "the red play candy")
    expect_colour(main_menu, "main menu", (232, 670), (94, 212, 160), "the green rules candy")
    new_game = pictures["02-new-game.png"]
    expect_colour(new_game, "new-game menu", (903, 740), (74, 192, 138), "the green start candy")
    game = pictures["03-game.png"]
    expect_colour(game, "game screen", (985, 80), (225, 168, 64), "the golden pause button")
    win = pictures["04-win.png"]
    expect_colour(win, "win popup", (512, 470), (248, 233, 213), "the popup's cream panel")
    expect_colour(win, "win popup", (655, 600), (229, 113, 129), "the red menu candy")
    expect_colour(win, "win popup", (716, 262), (82, 148, 202), "the blue best-time badge")
    with_record = pictures["05-new-game-with-record.png"]
    expect_colour(with_record, "new-game menu after the win", (903, 740), (74, 192, 138),
                  "the green start candy")
    if not differs(new_game, with_record, (600, 120, 900, 200)):
        fail("the new-game menu shows no record after the win")
    expect_colour(pictures["06-main-menu-again.png"], "main menu", (512, 670), (231, 115, 131),
                  "the red play candy")
    rate = pictures["07-rate-popup.png"]
    expect_colour(rate, "rate popup", (512, 430), (250, 235, 211), "the popup's cream panel")
    print(f"PASS: 7 screens checked; contact sheet in {out}/contact_sheet.png")


if __name__ == "__main__":
    main()
