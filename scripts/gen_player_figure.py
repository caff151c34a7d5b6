#!/usr/bin/env python3
"""Copies the menu's player figure (model, outfits, arms) into the level player's template, so the
rider in the helicopter wears what the menu shows, and into player/figure.json, the figure that skin
pictures are filmed from. The menu-only animator controller stays behind; the level figure keeps its
own place and size on the seat.

    python3 scripts/gen_player_figure.py
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates", "player")
MENU_ONLY = {"PlayerAnimatorController"}


def main():
    with open(os.path.join(ROOT, "menu_player.json")) as f:
        menu = json.load(f)
    path = os.path.join(ROOT, "player.json")
    with open(path) as f:
        player = json.load(f)
    source = next(c for c in menu["children"] if c["name"] == "Figure")
    index = next(i for i, c in enumerate(player["children"]) if c["name"] == "Figure")
    old = player["children"][index]
    figure = copy.deepcopy(source)
    figure["components"] = [c for c in figure["components"] if c["type"] not in MENU_ONLY]
    for key in ("position", "rotation", "scale"):
        if key in old:
            figure[key] = old[key]
        else:
            figure.pop(key, None)
    player["children"][index] = figure
    with open(path, "w") as f:
        f.write(json.dumps(player, indent=2, ensure_ascii=False) + "\n")
    portrait = copy.deepcopy(source)
    portrait["components"] = [c for c in portrait["components"] if c["type"] not in MENU_ONLY]
    with open(os.path.join(ROOT, "figure.json"), "w") as f:
        f.write(json.dumps(portrait, indent=2, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
