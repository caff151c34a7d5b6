#!/usr/bin/env python3
"""Writes the play scene's booster bar template: the three slots (use and watch-ad buttons, count
labels), a coloured and a grey icon per booster kind, and one activation object per kind.

    python3 scripts/gen_booster_bar.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# Kind order is the booster kind's value.
KINDS = [
    ("Shield", "SHIELD", "#3FA9F5"),
    ("Shield_CounterAttack", "COUNTER", "#7B61FF"),
    ("B52_Normal", "B52", "#F5A623"),
    ("B52_Enhanced", "B52+", "#F57C00"),
    ("Bazooka_Normal", "BAZOOKA", "#7ED321"),
    ("Bazooka_Enhanced", "BAZOOKA+", "#3E9B1F"),
    ("LazerBeam_Normal", "LASER", "#FF4D6D"),
    ("LazerBeam_Enhanced", "LASER+", "#D0021B"),
    ("HelicopterBomb", "ALLIES", "#50E3C2"),
    ("RainBullet", "MISSILES", "#F8E71C"),
    ("StopBossAction", "FREEZE", "#9BE7FF"),
    ("NuclearBomb", "NUKE", "#FF6F00"),
]
SLOT_X = [-230, 0, 230]


def rect(size, pos=(0, 0), anchor_min=None, anchor_max=None):
    fields = {"sizeDelta": list(size), "anchoredPosition": list(pos)}
    if anchor_min is not None:
        fields["anchorMin"] = list(anchor_min)
        fields["anchorMax"] = list(anchor_max)
    return {"type": "RectTransform", "fields": fields}


def label(name, text, size, pos=(0, 0), font=34, colour="#FFFFFF"):
    return {"name": name, "components": [rect(size, pos), {"type": "Text", "fields": {
        "text": text, "fontSize": font, "bold": True, "colour": colour}}]}


def icon(oid, name, text, colour):
    return {"id": oid, "name": name, "active": False, "components": [
        rect((130, 130)),
        {"type": "Image", "fields": {"colour": colour, "cornerRadius": 28, "raycastTarget": False}}],
        "children": [label(name + "Label", text, (130, 60), font=26)]}


def activation(kind, index, components):
    return {"id": "act%d" % index, "name": "Booster_" + kind, "active": False, "components": components}


def activation_components():
    """Each kind's activation component, by kind value; the later kinds join as they are built."""
    return {
        0: [{"type": "BoosterShield"}],
        1: [{"type": "BoosterShieldCounterAttack"}],
        10: [{"type": "BoosterStopBossAction"}],
    }


def build():
    slots = []
    for i, x in enumerate(SLOT_X):
        slots.append({"id": "use%d" % i, "name": "BoosterButton%d" % i, "components": [
            rect((180, 180), (x, 0)),
            {"type": "Image", "fields": {"colour": "#1E2A3AE0", "cornerRadius": 36}},
            {"type": "Button"}]})
        slots.append({"id": "watch%d" % i, "name": "WatchAdsButton%d" % i, "active": False, "components": [
            rect((180, 180), (x, 0)),
            {"type": "Image", "fields": {"colour": "#3A3A3AE0", "cornerRadius": 36}},
            {"type": "Button"}],
            "children": [label("WatchAdsLabel%d" % i, "AD +1", (180, 50), (0, -62), font=30,
                               colour="#FFE066")]})
    icons = []
    for k, (kind, text, colour) in enumerate(KINDS):
        icons.append(icon("color%d" % k, "Icon_" + kind, text, colour))
    for k, (kind, text, colour) in enumerate(KINDS):
        icons.append(icon("grey%d" % k, "GreyIcon_" + kind, text, "#6E6E6E"))
    counts = [dict(label("BoosterCount%d" % i, "0", (80, 56), (x + 60, 62), font=36), id="count%d" % i)
              for i, x in enumerate(SLOT_X)]
    slots_root = {"id": "slots", "name": "BoosterSlots",
                  "components": [rect((0, 0), anchor_min=(0, 0), anchor_max=(1, 1))],
                  "children": slots + icons + counts}
    canvas = {"name": "BoosterCanvas", "components": [
        {"type": "RectTransform", "fields": {}},
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpace", "sortOrder": 11}}],
        "children": [slots_root]}
    comps = activation_components()
    acts = [activation(kind, k, comps.get(k, [])) for k, (kind, _, _) in enumerate(KINDS)]
    root = {"name": "BoosterSystem", "components": [{"type": "BoosterMainPlaySceneController", "fields": {
        "grey_WatchAds_Btns": [{"ref": "watch%d" % i} for i in range(3)],
        "booster_Btns": [{"ref": "use%d" % i} for i in range(3)],
        "booster_Quantity_Txt": [{"ref": "count%d" % i} for i in range(3)],
        "boosterScriptObject_All": [{"ref": "act%d" % k} for k in range(len(KINDS))],
        "color_Images": [{"ref": "color%d" % k} for k in range(len(KINDS))],
        "grey_Images": [{"ref": "grey%d" % k} for k in range(len(KINDS))],
        "slotsRoot": {"ref": "slots"}}}],
        "children": [canvas, {"name": "BoosterActivations", "children": acts}]}
    path = os.path.join(ROOT, "templates", "boosters", "booster_bar.json")
    with open(path, "w") as f:
        json.dump(root, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    build()
