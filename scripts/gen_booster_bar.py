#!/usr/bin/env python3
"""Writes the play scene's booster bar template: the three slots (use and watch-ad buttons, count
labels), a coloured and a grey icon per booster kind, and one activation object per kind; and the
booster projectile templates and materials.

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
    def t(name):
        return {"template": "boosters/" + name}

    def b52(quantity):
        return [{"type": "BoosterB52", "fields": {"b52Template": t("b52_bomb"), "B52_Quantity": quantity}}]

    def bazooka(quantity):
        return [{"type": "BoosterBazooka", "fields": {"bazookaTemplate": t("bazooka_rocket"),
                                                      "Bazooka_Quantity": quantity}}]

    def laser(quantity):
        return [{"type": "BoosterLazerBeam", "fields": {
            "lazerTemplate": t("lazer_beam"), "LazerBeam_Quantity": quantity, "warningObject": t("warning_marker"),
            "LazerHitEffect_Normal": t("lazer_light_normal"), "LazerHitEffect_Enhanced": t("lazer_light_enhanced")}}]

    return {
        0: [{"type": "BoosterShield"}],
        1: [{"type": "BoosterShieldCounterAttack"}],
        2: b52(3),
        3: b52(6),
        4: bazooka(1),
        5: bazooka(3),
        6: laser(1),
        7: laser(3),
        8: [{"type": "BoosterAllyHelicopterBomb", "fields": {
            "first_Ally_Template": t("ally_plane"), "second_Ally_Template": t("ally_plane"),
            "third_Ally_Template": t("ally_plane"), "first_OffSet": [-45, 35, -25], "second_OffSet": [0, 45, -40],
            "third_OffSet": [45, 35, -25]}}],
        9: [{"type": "BoosterBulletHell", "fields": {"bulletQuantity": 10, "bulletTemplate": t("homing_missile")}}],
        10: [{"type": "BoosterStopBossAction"}],
        11: [{"type": "BoosterNuclearBomb", "fields": {"bombTemplate": t("nuclear_bomb")}}],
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


DATA = {"asset": "boosters/booster_data"}


def write(rel, obj):
    path = os.path.join(ROOT, rel)
    with open(path, "w") as f:
        json.dump(obj, f, indent=2)
        f.write("\n")


def material(name, colour, emission=None):
    fields = {"shader": "lit", "color": colour}
    if emission:
        fields["emission"] = emission
    write(os.path.join("data", "boosters", name + ".json"), {"type": "Material", "fields": fields})
    return {"asset": "boosters/" + name}


def burst(oid, colour, count=40, speed=18, size=2.5, lifetime=0.8):
    return {"id": oid, "name": "Burst", "components": [{"type": "ParticleEmitter", "fields": {
        "duration": 0.2, "loop": False, "playOnEnable": False, "rate": 0, "bursts": [{"time": 0, "count": count}],
        "lifetime": lifetime, "speed": speed, "spreadAngle": 180, "size": size,
        "startColor": colour, "endColor": "#40404000", "maxParticles": count}}]}


def trail(oid, colour):
    return {"id": oid, "name": "Trail", "components": [{"type": "ParticleEmitter", "fields": {
        "duration": 1, "loop": True, "playOnEnable": True, "rate": 40, "lifetime": 0.4, "speed": 1,
        "spreadAngle": 20, "size": 0.8, "startColor": colour, "endColor": "#80808000", "maxParticles": 40}}]}


def explosion_fb(shake):
    return {"type": "EffectSequence", "fields": {"steps": [
        {"type": "PlayParticles", "particles": {"ref": "burst"}},
        {"type": "CameraShake", "duration": 0.3, "strength": shake}]}}


def bomb(name, component, kind, extra, mesh_colour, scale, children=None, trail_field=None):
    mat = material(name, mesh_colour)
    fields = {"boosterType": kind, "boosterSO": DATA, "explode_FB": {"ref": "root", "component": "EffectSequence"},
              "meshRenderer": {"ref": "mesh"}, "rb": {"ref": "root"}}
    fields.update(extra)
    kids = [{"id": "mesh", "name": "Mesh", "scale": scale, "components": [
        {"type": "MeshFilter", "fields": {"mesh": "capsule"}},
        {"type": "MeshRenderer", "fields": {"material": mat}}]}, burst("burst", "#FFB347")]
    kids += children or []
    return {"id": "root", "name": name, "components": [
        {"type": "PooledObject"},
        {"type": "Rigidbody", "fields": {"mass": 1, "useGravity": False}},
        explosion_fb(0.6),
        {"type": component, "fields": fields}], "children": kids}


def projectiles():
    write("templates/boosters/b52_bomb.json",
          bomb("b52_bomb", "B52BulletCheckCollision", "B52_Normal", {}, "#4A4F55", [0.05, 0.05, 0.05]))
    write("templates/boosters/ally_bomb.json",
          bomb("ally_bomb", "AllyBombCollisionCheck", "HelicopterBomb", {"trailParticle": {"ref": "trail"}},
               "#2F6F5E", [0.6, 0.6, 0.6], [trail("trail", "#C8FFF0")]))
    write("templates/boosters/bazooka_rocket.json",
          bomb("bazooka_rocket", "BazookaBulletCheckCollision", "Bazooka_Normal",
               {"trailEffect": {"ref": "trail"}, "canAddForce": True}, "#5C7A2E", [0.5, 0.5, 0.5],
               [trail("trail", "#FFE0A0")]))
    nuke = bomb("nuclear_bomb", "B52BulletCheckCollision", "NuclearBomb", {"radius": 30}, "#E0C020", [2, 2, 2])
    nuke["children"][1] = burst("burst", "#FFE060", count=80, speed=40, size=6, lifetime=1.2)
    write("templates/boosters/nuclear_bomb.json", nuke)

    def marker(name, colour, scale, seconds, emission=None):
        mat = material(name, colour, emission)
        write("templates/boosters/%s.json" % name, {"name": name, "components": [
            {"type": "AutoSetInactive", "fields": {"delay": seconds}}], "children": [
            {"name": "Mesh", "scale": scale, "components": [
                {"type": "MeshFilter", "fields": {"mesh": "cylinder"}},
                {"type": "MeshRenderer", "fields": {"material": mat, "color": [1, 1, 1, 0.6]}}]}]})

    marker("warning_marker", "#FF2020", [30, 0.05, 30], 2.5, "#801010")
    marker("lazer_light_normal", "#FFB0C0", [3, 4, 3], 2.5, "#FF6080")
    marker("lazer_light_enhanced", "#FF6080", [6, 6, 6], 3, "#FF2050")
    plane_mat = material("ally_plane", "#3D5A40")
    write("templates/boosters/ally_plane.json", {"name": "ally_plane", "components": [
        {"type": "AllyPlaneBombController", "fields": {
            "bombObject": {"template": "boosters/ally_bomb"}, "firePoint": {"ref": "firePoint"},
            "Root_Object": {"ref": "body"}}}], "children": [
        {"id": "body", "name": "Body", "children": [
            {"name": "Fuselage", "rotation": [90, 0, 0], "scale": [1.6, 4, 1.6], "components": [
                {"type": "MeshFilter", "fields": {"mesh": "capsule"}},
                {"type": "MeshRenderer", "fields": {"material": plane_mat}}]},
            {"name": "Wings", "scale": [14, 0.3, 2.5], "components": [
                {"type": "MeshFilter", "fields": {"mesh": "cube"}},
                {"type": "MeshRenderer", "fields": {"material": plane_mat}}]},
            {"name": "Tail", "position": [0, 1, -3.5], "scale": [5, 0.3, 1.2], "components": [
                {"type": "MeshFilter", "fields": {"mesh": "cube"}},
                {"type": "MeshRenderer", "fields": {"material": plane_mat}}]},
            {"id": "firePoint", "name": "FirePoint", "position": [0, -1.5, 0]}]}]})
    beam_mat = material("lazer_beam", "#FF3050", "#FF2040")
    write("templates/boosters/lazer_beam.json", {"id": "root", "name": "lazer_beam", "components": [
        {"type": "PooledObject"},
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 60, 0], "size": [3, 120, 3]}},
        {"type": "EffectSequence", "fields": {"steps": [{"type": "CameraShake", "duration": 0.4, "strength": 0.4}]}},
        {"type": "LazerBeamCollisionCheck", "fields": {
            "boosterType": "LazerBeam_Normal", "boosterSO": DATA,
            "hitEffect_FB": {"ref": "root", "component": "EffectSequence"}, "particle": {"ref": "sparks"}}},
        {"type": "AutoSetInactive", "fields": {"delay": 6}}], "children": [
        {"name": "Beam", "position": [0, 60, 0], "scale": [1.5, 60, 1.5], "components": [
            {"type": "MeshFilter", "fields": {"mesh": "cylinder"}},
            {"type": "MeshRenderer", "fields": {"material": beam_mat, "color": [1, 1, 1, 0.8]}}]},
        dict(burst("sparks", "#FF8090", count=30, speed=10, size=1.5), components=[
            {"type": "ParticleEmitter", "fields": {"duration": 2, "loop": True, "playOnEnable": False, "rate": 30,
             "lifetime": 0.6, "speed": 8, "spreadAngle": 60, "size": 1.2, "startColor": "#FF8090",
             "endColor": "#FF000000", "maxParticles": 60}}])]})
    missile_mat = material("homing_missile", "#D8D8D8", "#602010")
    write("templates/boosters/homing_missile.json", {"id": "root", "name": "homing_missile", "components": [
        {"type": "PooledObject"},
        {"type": "Rigidbody", "fields": {"mass": 1, "useGravity": False, "freezeRotation": True}},
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1, 1, 2]}},
        {"type": "EffectSequence", "fields": {"steps": [
            {"type": "PlayParticles", "particles": {"ref": "burst"}},
            {"type": "CameraShake", "duration": 0.15, "strength": 0.2}]}},
        {"type": "HommingMissle", "fields": {
            "boosterType": "RainBullet", "boosterSO": DATA,
            "hitBoss_Effect": {"ref": "root", "component": "EffectSequence"}, "body": {"ref": "root"},
            "boxCollider": {"ref": "root"}, "trailBack": {"ref": "trail"}}},
        {"type": "AutoSetInactive", "fields": {"delay": 10}}], "children": [
        {"name": "Mesh", "rotation": [90, 0, 0], "scale": [0.4, 0.6, 0.4], "components": [
            {"type": "MeshFilter", "fields": {"mesh": "capsule"}},
            {"type": "MeshRenderer", "fields": {"material": missile_mat}}]},
        trail("trail", "#FFD080"), burst("burst", "#FFB347", count=20, speed=10, size=1.5)]})


if __name__ == "__main__":
    build()
    projectiles()
