#!/usr/bin/env python3
"""Writes the look of the levels: map and prop templates, world materials and textures, and the
eight level and decoration assets. Deterministic; run from anywhere, then review the diff.

    python3 scripts/gen_level_look.py
"""
import json
import math
import os
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
WORLD = "world"  # data folder of the materials and textures made here


# ---------------------------------------------------------------- output helpers

def dump(value, indent=0):
    """JSON with number lists kept on one line, so the files stay readable."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [f'{pad}  {json.dumps(k)}: {dump(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + f"\n{pad}}}"
    if isinstance(value, list):
        if all(isinstance(x, (int, float)) for x in value):
            return "[" + ", ".join(num(x) for x in value) + "]"
        if not value:
            return "[]"
        items = [f"{pad}  {dump(v, indent + 1)}" for v in value]
        return "[\n" + ",\n".join(items) + f"\n{pad}]"
    if isinstance(value, float):
        return num(value)
    return json.dumps(value)


def num(x):
    if isinstance(x, float):
        r = round(x, 3)
        if r == int(r):
            return str(int(r))
        return repr(r)
    return str(x)


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dump(data) + "\n")


def write_png(rel, width, height, pixel):
    """pixel(x, y) -> (r, g, b), rows from the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            r, g, b = pixel(x, y)
            raw += bytes((r, g, b, 255))
    def chunk(tag, body):
        c = struct.pack(">I", len(body)) + tag + body
        return c + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def hexc(rgb):
    return "#%02X%02X%02X" % rgb


def rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


# ---------------------------------------------------------------- materials and textures

def material(name, color, shader="lit", texture=None, emission=None):
    fields = {"shader": shader, "color": color}
    if texture:
        fields["texture"] = {"asset": f"{WORLD}/{texture}"}
    if emission:
        fields["emission"] = emission
    write(f"data/{WORLD}/{name}.json", {"type": "Material", "fields": fields})
    return f"{WORLD}/{name}"


def sky(name, zenith, horizon, ground):
    write(f"data/{WORLD}/{name}.json", {"type": "Material", "fields": {
        "shader": "sky", "color": zenith, "horizonColor": horizon, "groundColor": ground}})
    return f"{WORLD}/{name}"


def texture(name, width, height, pixel):
    write_png(f"data/{WORLD}/textures/{name}.png", width, height, pixel)
    write(f"data/{WORLD}/tex_{name}.json", {"type": "Texture", "fields": {
        "file": f"data/{WORLD}/textures/{name}.png", "filter": "linear"}})
    return f"tex_{name}"


def window_grid(cells, px=16):
    """An N x N window grid, the same when transposed: cube faces map u along height on two sides."""
    size = cells * px
    rnd = random.Random(cells)
    shade = {}
    for i in range(cells):
        for j in range(i, cells):
            shade[(i, j)] = shade[(j, i)] = rnd.random()

    def pixel(x, y):
        cx, cy = x // px, y // px
        fx, fy = x % px, y % px
        m = px // 5
        if m <= fx < px - m and m <= fy < px - m:
            s = shade[(cx, cy)]
            if s > 0.9:
                return (236, 214, 150)  # a lit room
            base = (58, 74, 96)
            k = 0.8 + 0.4 * s
            sheen = 14 if fx + fy < px else 0  # a sky reflection on the upper left
            return tuple(min(255, int(c * k) + sheen) for c in base)
        if fy < m // 2 + 1 or fx < m // 2 + 1:
            return (222, 222, 222)  # ledges between floors
        return (250, 250, 250)
    return texture(f"windows_{cells}", size, size, pixel)


ASPHALT = (62, 64, 70)
SIDEWALK = (170, 168, 160)
PLAZA = (196, 186, 166)
LINE_W = (235, 235, 230)
LINE_Y = (232, 196, 70)


def ground_texture(name, half, roads_x, roads_z, road_w, plaza, plaza_r, grass, water_z=None,
                   px_per_unit=4, block_colour=None):
    """Top face of the map's ground box. On a cube's +y face u runs along world z and v along world
    x, and the image's first row is v = 1: pixel (c, r) is at z = -half + c, x = half - r."""
    size = int(2 * half * px_per_unit)

    def world(c, r):
        return half - (r + 0.5) / px_per_unit, -half + (c + 0.5) / px_per_unit  # x, z

    hw = road_w / 2

    def pixel(c, r):
        x, z = world(c, r)
        if water_z is not None and z > water_z:
            return (70, 110, 140)
        if water_z is not None and z > water_z - 3:
            return (120, 116, 108)  # quay edge
        d = math.hypot(x - plaza[0], z - plaza[1])
        if d < plaza_r:
            ring = int(d / 3) % 2
            return PLAZA if ring else tuple(c - 14 for c in PLAZA)
        for rz in roads_z:  # roads running along x, at fixed z
            if abs(z - rz) < hw:
                return road_pixel(abs(z - rz), x, roads_x, hw)
        for rx in roads_x:
            if abs(x - rx) < hw:
                return road_pixel(abs(x - rx), z, roads_z, hw)
        for rz in roads_z:
            if abs(z - rz) < hw + 2.5:
                return SIDEWALK
        for rx in roads_x:
            if abs(x - rx) < hw + 2.5:
                return SIDEWALK
        if block_colour:
            return block_colour
        n = (int(x * 1.7) * 31 + int(z * 1.3) * 17) % 7
        return tuple(max(0, v - n * 3) for v in grass)

    def road_pixel(across, along, crossing, hw):
        near_crossing = min((abs(along - q) for q in crossing), default=99)
        if hw < near_crossing < hw + 3.5:  # zebra crossing before each junction
            return LINE_W if int(across * 2) % 2 == 0 and across < hw - 0.6 else ASPHALT
        if near_crossing <= hw:
            return ASPHALT
        if across < 0.18:
            return LINE_Y if int(along / 3) % 2 == 0 else ASPHALT
        if hw - 0.7 < across < hw - 0.45:
            return LINE_W
        return ASPHALT

    return texture(name, size, size, pixel)


# ---------------------------------------------------------------- objects

def box(name, pos, scale, mat, color=None, rot=None, layer=13, mesh="cube", children=None, tag=None,
        collider=False):
    comps = [{"type": "MeshFilter", "fields": {"mesh": mesh}},
             {"type": "MeshRenderer", "fields": {"material": {"asset": mat}}}]
    if color:
        comps[1]["fields"]["color"] = color
    if collider:
        comps.append({"type": "BoxCollider"})
    o = {"name": name}
    if tag:
        o["tag"] = tag
    o["layer"] = layer
    o["position"] = [float(v) for v in pos]
    if rot:
        o["rotation"] = rot
    o["scale"] = [float(v) for v in scale]
    o["components"] = comps
    if children:
        o["children"] = children
    return o


def group(name, children, pos=None, comps=None, tag=None, layer=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if pos:
        o["position"] = [float(v) for v in pos]
    if comps:
        o["components"] = comps
    o["children"] = children
    return o


# ---------------------------------------------------------------- buildings

class Kit:
    def __init__(self):
        self.windows = {n: material(f"windows_{n}", "#FFFFFF", texture=window_grid(n)) for n in (3, 4, 6, 8)}
        self.roof = material("roof", "#4A4D55")
        self.roof_detail = material("roof_detail", "#9EA3AA")
        self.metal = material("metal_dark", "#33363C")
        self.lamp_glow = material("lamp_glow", "#FFE9A8", shader="unlit")
        self.trunk = material("tree_trunk", "#6B4A2E")
        self.leaves = material("tree_leaves", "#4E8A3E")
        self.car = material("car_paint", "#FFFFFF")
        self.car_glass = material("car_glass", "#2C3440")
        self.concrete = material("concrete", "#B9B6AE")
        self.container = material("container", "#FFFFFF")
        self.water = material("water", "#3F7FA6", emission=[0.02, 0.05, 0.08])
        self.outer = material("outer_ground", "#FFFFFF")
        self.pitched = material("roof_tiles", "#A4553F")


def building(kit, name, x, z, w, d, h, tint, rnd, roof_style="flat", clutter=True):
    """A static building: one collider on the root over the whole volume, visual tiers as children."""
    parts = []
    # Tiers: roughly cubic segments so the window cells stay near square; towers narrow upward.
    y = 0.0
    tier = 0
    cw, cd = w, d
    remaining = h
    while remaining > 0.01:
        seg = min(remaining, max(cw, 6.0) * 1.5)
        if remaining - seg < 4 or tier == 3:
            seg = remaining
        cells = min((3, 4, 6, 8), key=lambda n: abs(math.sqrt(cw * seg) / n - 2.8))
        parts.append(box(f"Tier{tier}", (0, y + seg / 2, 0), (cw, seg, cd), kit.windows[cells], tint))
        y += seg
        remaining -= seg
        tier += 1
        if remaining > 8 and rnd.random() < 0.45:
            cw, cd = cw * 0.82, cd * 0.82
            parts.append(box(f"Ledge{tier}", (0, y + 0.15, 0), (cw + 0.8, 0.3, cd + 0.8), kit.roof))
    if roof_style == "pitched":
        # A cube turned 45 degrees about the ridge: a gable whose lower half sits inside the top tier.
        if cd >= cw:
            s = cw / math.sqrt(2)
            parts.append(box("Roof", (0, y, 0), (s, s, cd * 1.04), kit.pitched, rot=[0, 0, 45]))
        else:
            s = cd / math.sqrt(2)
            parts.append(box("Roof", (0, y, 0), (cw * 1.04, s, s), kit.pitched, rot=[45, 0, 0]))
    else:
        parts.append(box("Roof", (0, y + 0.2, 0), (cw + 0.4, 0.4, cd + 0.4), kit.roof))
        # Roof clutter: air units, a water tank or an antenna.
        for k in range(rnd.randint(0, 2) if clutter else 0):
            kind = rnd.random()
            px = rnd.uniform(-cw * 0.3, cw * 0.3)
            pz = rnd.uniform(-cd * 0.3, cd * 0.3)
            if kind < 0.5:
                parts.append(box(f"AirUnit{k}", (px, y + 0.9, pz), (1.6, 1.0, 1.2), kit.roof_detail))
            elif kind < 0.8:
                parts.append(box(f"Tank{k}", (px, y + 1.6, pz), (1.6, 1.2, 1.6), kit.trunk, mesh="cylinder"))
            else:
                parts.append(box(f"Antenna{k}", (px, y + 2.5, pz), (0.15, 4.6, 0.15), kit.metal))
    root = {"name": name, "tag": "Building", "layer": 13, "position": [float(x), 0.5, float(z)],
            "components": [{"type": "BoxCollider", "fields": {"center": [0, h / 2, 0], "size": [w, h, d]}}],
            "children": parts}
    return root


def tree(kit, name, x, z, s=1.0):
    return group(name, [
        box("Trunk", (0, 1.2 * s, 0), (0.5 * s, 1.2 * s, 0.5 * s), kit.trunk, mesh="cylinder"),
        box("Crown", (0, 3.4 * s, 0), (2.8 * s, 2.8 * s, 2.8 * s), kit.leaves, mesh="sphere"),
    ], pos=(x, 0.5, z), layer=13)


def lamp(kit, name, x, z):
    return group(name, [
        box("Pole", (0, 2.5, 0), (0.18, 5.0, 0.18), kit.metal),
        box("Light", (0, 5.0, 0), (0.7, 0.3, 0.7), kit.lamp_glow),
    ], pos=(x, 0.5, z), layer=13)


def car(kit, name, x, z, yaw, colour):
    return group(name, [
        box("Body", (0, 0.55, 0), (1.8, 0.8, 4.0), kit.car, colour),
        box("Cabin", (0, 1.2, -0.2), (1.6, 0.6, 2.2), kit.car_glass),
    ], pos=(x, 0.5, z), layer=13) | {"rotation": [0, yaw, 0]}


# ---------------------------------------------------------------- maps

def path_points(cx, cz, radius, height):
    pts = []
    for i in range(8):
        a = 2 * math.pi * (i % 7) / 7
        pts.append({"name": f"PathPoint_{i}", "position": [round(cx + radius * math.sin(a), 2), float(height),
                                                            round(cz + radius * math.cos(a), 2)],
                    "id": f"pathPoint{i}"})
    return {"name": "PathPoints", "children": pts, "components": [{"type": "HelicopterPathPointAsigner", "fields": {
        "pathPoints": [{"ref": f"pathPoint{i}"} for i in range(8)]}}]}


def loose_props(kit, cx, cz, rnd, spots):
    """What the gravity ball and the earthquake pick up: light bodies on layer 14."""
    out = []
    for i, (x, z) in enumerate(spots):
        yaw = (i * 37) % 360
        if i % 3 == 1:
            out.append({"name": f"LooseBarrel_{i}", "layer": 14, "position": [cx + x, 1.71, cz + z],
                        "rotation": [0, yaw, 0], "scale": [1.6, 1.2, 1.6], "components": [
                            {"type": "MeshFilter", "fields": {"mesh": "cylinder"}},
                            {"type": "MeshRenderer", "fields": {"material": {"asset": f"{WORLD}/barrel"}}},
                            {"type": "BoxCollider", "fields": {"size": [1, 2, 1]}},
                            {"type": "Rigidbody", "fields": {"mass": 1.5}}]})
        else:
            out.append({"name": f"LooseCrate_{i}", "layer": 14, "position": [cx + x, 1.76, cz + z],
                        "rotation": [0, yaw, 0], "scale": [2.5, 2.5, 2.5], "components": [
                            {"type": "MeshFilter", "fields": {"mesh": "cube"}},
                            {"type": "MeshRenderer", "fields": {"material": {"asset": f"{WORLD}/crate"}}},
                            {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
                            {"type": "Rigidbody", "fields": {"mass": 2}}]})
    return group("LooseProps", out)


def free_spots(cfg, buildings):
    """The map's loose-prop spots, each moved onto the plaza when a building or the water has it."""
    cx, cz = cfg["centre"]
    out = []
    for k, (x, z) in enumerate(cfg["loose"]):
        wx, wz = cx + x, cz + z
        blocked = cfg.get("water_z") is not None and wz > cfg["water_z"] - 5
        for b in buildings:
            bx, _, bz = b["position"]
            _, _, bd = b["components"][0]["fields"]["size"]
            bw = b["components"][0]["fields"]["size"][0]
            if abs(wx - bx) < bw / 2 + 2.5 and abs(wz - bz) < bd / 2 + 2.5:
                blocked = True
        if blocked:
            a = 2 * math.pi * (k + 0.3) / len(cfg["loose"])
            x, z = round(10 * math.sin(a), 1), round(10 * math.cos(a), 1)
        out.append((x, z))
    return out


def height_limit(r, loop_r, loop_h):
    """Tallest building allowed at distance r from the boss so the loop keeps its view of him."""
    if r < 15:
        return 0
    if r < loop_r - 6:
        return 5 + 5 * (r - 15) / (loop_r - 21)  # 5 .. 10 between the plaza and the loop
    if r < loop_r + 20:
        return min(loop_h - 11, 9)  # under the helicopter and its camera
    return 999


def city_map(kit, name, cfg):
    rnd = random.Random(cfg["seed"])
    cx, cz = cfg["centre"]
    half = cfg["half"]
    road_w = 8.0
    roads = cfg["roads"]
    roads_x = [cx + v for v in roads]
    roads_z = [cz + v for v in roads]
    gtex = ground_texture(f"ground_{name}", half, roads_x, roads_z, road_w, (cx, cz), 15, cfg["grass"],
                          water_z=cfg.get("water_z"), block_colour=cfg.get("block_colour"))
    gmat = material(f"ground_{name}", "#FFFFFF", texture=gtex)
    children = [
        box("Ground", (0, 0, 0), (2 * half, 1, 2 * half), gmat, collider=True),
        box("Outskirts", (0, -0.05, 0), (900, 1, 900), kit.outer, cfg["outer"]),
    ]
    if cfg.get("water_z") is not None:
        children.append(box("Water", (0, 0.2, cfg["water_z"] + 250), (900, 0.6, 500), kit.water))
    buildings = []
    props = []
    edges = [-half] + sorted(roads) + [half]
    n = 0
    for i in range(len(edges) - 1):
        for j in range(len(edges) - 1):
            x0, x1 = cx + edges[i] + road_w / 2 + 2.5, cx + edges[i + 1] - road_w / 2 - 2.5
            z0, z1 = cz + edges[j] + road_w / 2 + 2.5, cz + edges[j + 1] - road_w / 2 - 2.5
            if i == 0:
                x0 = cx - half + 2
            if j == 0:
                z0 = cz - half + 2
            if i == len(edges) - 2:
                x1 = cx + half - 2
            if j == len(edges) - 2:
                z1 = cz + half - 2
            if x1 - x0 < 5 or z1 - z0 < 5:
                continue
            # Split the block into lots along its longer side.
            lots = []
            long_x = (x1 - x0) >= (z1 - z0)
            span = (x1 - x0) if long_x else (z1 - z0)
            k = max(1, int(span // cfg["lot"]))
            for q in range(k):
                a = (x0 + (x1 - x0) * q / k, x0 + (x1 - x0) * (q + 1) / k) if long_x else (x0, x1)
                b = (z0, z1) if long_x else (z0 + (z1 - z0) * q / k, z0 + (z1 - z0) * (q + 1) / k)
                lots.append((a, b))
            for (ax, bx), (az, bz) in lots:
                w = (bx - ax) - rnd.uniform(0.8, 2.0)
                d = (bz - az) - rnd.uniform(0.8, 2.0)
                if w < 4 or d < 4:
                    continue
                x, z = (ax + bx) / 2, (az + bz) / 2
                if cfg.get("water_z") is not None and z + d / 2 > cfg["water_z"] - 4:
                    continue
                # The nearest corner decides how tall the lot may be.
                rx = max(abs(x - cx) - w / 2, 0)
                rz = max(abs(z - cz) - d / 2, 0)
                r = math.hypot(rx, rz)
                limit = height_limit(r, cfg["loop_r"], cfg["loop_h"])
                if limit < 4 or r > cfg.get("reach", 118):
                    continue
                lo, hi = cfg["heights"]
                far = limit >= 999
                h = rnd.uniform(lo, hi) if far else rnd.uniform(min(4, limit), limit)
                if far and rnd.random() < cfg.get("tower_chance", 0.2):
                    h *= 1.6
                tint = hexc(rgb(rnd.choice(cfg["palette"])))
                style = "pitched" if (not far and cfg.get("pitched") and rnd.random() < 0.7) else "flat"
                buildings.append(building(kit, f"Building_{n}", x, z, w, d, h, tint, rnd, style, clutter=far))
                n += 1
    # Street furniture along the inner roads: lamps and trees on the sidewalks, parked cars.
    tcount = 0
    for rz in roads_z:
        for t in range(-84, 85, 14):
            x = cx + t
            if any(abs(x - rx) < road_w for rx in roads_x):
                continue
            side = 1 if (t // 12) % 2 == 0 else -1
            zz = rz + side * (road_w / 2 + 1.3)
            if cfg.get("water_z") is not None and zz > cfg["water_z"] - 4:
                continue
            if not 17 < math.hypot(x - cx, zz - cz) < 80:
                continue
            if (t // 12) % 3 == 0:
                props.append(lamp(kit, f"Lamp_{tcount}", x, zz))
            else:
                props.append(tree(kit, f"StreetTree_{tcount}", x, zz, rnd.uniform(0.8, 1.15)))
            tcount += 1
    for rx in roads_x:
        for t in range(-80, 81, 20):
            z = cz + t
            if any(abs(z - rz) < road_w for rz in roads_z):
                continue
            if cfg.get("water_z") is not None and z > cfg["water_z"] - 4:
                continue
            if not 17 < math.hypot(rx - cx, z - cz) < 80 or rnd.random() < 0.35:
                continue
            lane = 1 if rnd.random() < 0.5 else -1
            props.append(car(kit, f"Car_{tcount}", rx + lane * 2.0, z, 0 if lane > 0 else 180,
                             rnd.choice(["#C0392B", "#2E86C1", "#F4D03F", "#ECF0F1", "#27AE60", "#34495E"])))
            tcount += 1
    # The plaza: a ring of trees and benches round the boss, kept low and well clear of him.
    for k in range(10):
        a = 2 * math.pi * (k + 0.5) / 10
        props.append(tree(kit, f"PlazaTree_{k}", cx + 13.5 * math.sin(a), cz + 13.5 * math.cos(a), 0.85))
    children.append(group("Buildings", buildings))
    children.append(group("Street", props))
    children.extend(cfg.get("extra", lambda kit, rnd: [])(kit, rnd))
    children.append(path_points(cx, cz, cfg["loop_r"], cfg["loop_h"]))
    children.append(loose_props(kit, cx, cz, rnd, free_spots(cfg, buildings)))
    children.append(kiosks(kit, cx, cz, random.Random(cfg["seed"] + 1)))
    children.append(traps(cx, cz))
    children.append(explosive_barrels(cx, cz))
    tpl = {"name": name, "children": children}
    write(f"templates/maps/{name}.json", tpl)
    return tpl


def piece(name, pos, size, mat, color, kind="NormalPathDestructSimulation"):
    """One breakable block of a kiosk: a trigger the size of the block, on the surface layer."""
    o = box(name, pos, size, mat, color, tag="Building")
    o["components"].append({"type": "BoxCollider", "fields": {"isTrigger": True}})
    o["components"].append({"type": kind})
    return o


def kiosks(kit, cx, cz, rnd):
    """Low kiosks round the plaza, built of blocks that fly apart when the boss or a blast hits them."""
    out = []
    for k in range(3):
        a = 2 * math.pi * (k + 0.15) / 3
        x, z = cx + 21 * math.sin(a), cz + 21 * math.cos(a)
        tint = rnd.choice(["#D9C7A3", "#C98E6B", "#A9B7C6", "#B9C9A0"])
        blocks = []
        for i in range(2):
            for j in range(2):
                for level in range(2):
                    blocks.append(piece(f"Block_{i}{j}{level}", (i * 1.5 - 0.75, 0.75 + level * 1.5, j * 1.5 - 0.75),
                                        (1.5, 1.5, 1.5), kit.concrete, tint))
        blocks.append(piece("Awning", (0, 3.2, 1.9), (3.4, 0.25, 1.0), kit.roof, "#C0392B"))
        out.append(group(f"Kiosk_{k}", blocks, pos=(x, 0.5, z)) | {"rotation": [0, round(math.degrees(a)) % 360, 0]})
    return group("Kiosks", out)


def traps(cx, cz):
    """Shootable traps on the plaza's edge, between the kiosks: a bomb beside each kiosk's flank
    (its blast throws the kiosk), a charge and a red hand cube."""
    out = []
    for k, (tpl, r, turn) in enumerate((("world_objects/bomb_trap", 23, 0.3), ("world_objects/explosive_trap", 24, 1.6),
                                        ("world_objects/hand_cube_red", 24, 2.6))):
        a = 2 * math.pi * turn / 3
        out.append({"template": tpl, "name": f"Trap_{k}",
                    "position": [round(cx + r * math.sin(a), 2), 0.5, round(cz + r * math.cos(a), 2)]})
    return group("Traps", out)


def explosive_barrels(cx, cz):
    """A stack of explosive barrels inside the tree ring: shooting the last sets the others off in turn."""
    out = []
    for k in range(3):
        a = math.radians(200 + k * 9)
        out.append({"template": "world_objects/explosive_barrel", "name": f"ExplosiveBarrel_{k}",
                    "position": [round(cx + 10.5 * math.sin(a), 2), 1.5, round(cz + 10.5 * math.cos(a), 2)]})
    return group("ExplosiveBarrels", out)


def count(o):
    return 1 + sum(count(c) for c in o.get("children", []))


LOOSE = [(8, -6), (-9, 8), (12, 14), (-14, -10), (22, -2), (-4, -18), (26, 18), (-24, 6), (6, 24),
         (-18, 30), (32, -22), (-36, -34)]


def harbour_extra(kit, rnd):
    """Quay cranes and container stacks along the water."""
    out = []
    colours = ["#C0392B", "#2874A6", "#D68910", "#1E8449", "#7D3C98", "#717D7E"]
    n = 0
    for x in range(-50, 51, 7):
        if abs(x) < 20:
            continue
        for layer in range(rnd.randint(1, 2)):
            out.append(box(f"Container_{n}", (x, 1.8 + layer * 2.6, 22 + rnd.uniform(-1, 1)), (2.5, 2.6, 6.0),
                           kit.container, rnd.choice(colours), rot=[0, 90, 0]))
            n += 1
    for k, x in enumerate((-70, 70, 110)):
        out.append(group(f"Crane_{k}", [
            box("LegA", (-4, 14, 0), (1.2, 28, 1.2), kit.container, "#D35400"),
            box("LegB", (4, 14, 0), (1.2, 28, 1.2), kit.container, "#D35400"),
            box("Boom", (0, 28.5, 10), (2.0, 1.6, 44), kit.container, "#E67E22"),
            box("Cab", (0, 26, 0), (5, 3, 4), kit.roof_detail),
        ], pos=(x, 0.5, 26), layer=13))
    for k, (x, z) in enumerate(((-30, 95), (45, 120))):
        out.append(group(f"Ship_{k}", [
            box("Hull", (0, 1.0, 0), (12, 5, 44), kit.container, "#22313F"),
            box("Bridge", (0, 6, -14), (9, 6, 8), kit.container, "#ECF0F1"),
            box("Stack", (0, 11, -14), (2.5, 4, 2.5), kit.container, "#C0392B"),
        ], pos=(x, 0.5, z), layer=13))
    return out


def industrial_extra(kit, rnd):
    out = []
    for k, (x, z, h) in enumerate(((-80, 60, 55), (-68, 66, 48), (90, -70, 60), (85, 80, 40))):
        out.append(group(f"Chimney_{k}", [
            box("Stack", (0, h / 2, 0), (4.0, h / 2, 4.0), kit.concrete, "#A04A3A", mesh="cylinder"),
            box("Band", (0, h * 0.85, 0), (4.3, 1.0, 4.3), kit.concrete, "#ECECEC", mesh="cylinder"),
        ], pos=(x, 0.5, z), layer=13))
    for k, (x, z) in enumerate(((70, 20), (76, 32), (-76, -20), (-70, -34))):
        out.append(box(f"Silo_{k}", (x, 9.5, z), (9, 9, 9), kit.concrete, "#C8C2B6", mesh="cylinder"))
    return out


def main():
    kit = Kit()
    material("barrel", "#B0452F")
    material("crate", "#9C7448")
    maps = {
        "city_block": dict(seed=11, centre=(0, 0), half=130, roads=[-52, -26, 26, 52, 92], lot=16,
                           loop_r=50, loop_h=22, heights=(18, 46), grass=(104, 132, 86), outer="#7C8C62",
                           palette=["#C9B79C", "#B5654A", "#D8D2C4", "#8E9AAF", "#C48A5A", "#E0C9A6", "#9AA58C"],
                           loose=LOOSE),
        "downtown": dict(seed=23, centre=(0, 0), half=140, roads=[-60, -30, 30, 60, 100], lot=22,
                         loop_r=58, loop_h=26, heights=(40, 80), grass=(118, 118, 112), outer="#6F7470",
                         block_colour=(150, 148, 142), tower_chance=0.35,
                         palette=["#7F8FA6", "#A9B4C2", "#5D6D7E", "#C5CAD3", "#8C7B6B", "#6C8EAD"],
                         loose=[(6, -8), (-7, 6), (10, 10), (-10, -4), (28, 6), (-4, 26), (26, -28),
                                (-28, 4), (4, -28), (-30, 30), (40, 22), (-8, 46)]),
        "harbour": dict(seed=37, centre=(0, 0), half=120, roads=[-54, -28, 0, 28], lot=16, loop_r=52,
                        loop_h=20, heights=(12, 30), grass=(112, 118, 96), outer="#5E7A8E", water_z=30,
                        palette=["#B04A3C", "#D9A46C", "#8FA3B0", "#E6DCC8", "#6E5E52"],
                        extra=harbour_extra,
                        loose=[(9, -6), (-10, -8), (14, 10), (-6, 18), (0, -24), (24, -6), (-20, -24),
                               (12, 24), (-50, -20), (46, 10), (30, -40), (-22, 24)]),
        "industrial": dict(seed=53, centre=(0, 0), half=130, roads=[-60, -24, 24, 60], lot=20, loop_r=54,
                           loop_h=24, heights=(10, 24), grass=(128, 122, 98), outer="#8A8466",
                           block_colour=(142, 138, 126), tower_chance=0.05,
                           palette=["#A9A18C", "#7E8C8D", "#B7950B", "#935116", "#566573"],
                           extra=industrial_extra, loose=LOOSE),
        "old_town": dict(seed=71, centre=(0, 0), half=110, roads=[-46, -22, 22, 46, 80], lot=12, loop_r=48,
                         loop_h=21, heights=(8, 18), grass=(110, 140, 84), outer="#6D8B4E", pitched=True,
                         tower_chance=0.1,
                         palette=["#E8D8B0", "#D9A877", "#F0E6D2", "#C9785A", "#B8C4A0", "#E3C16F"],
                         loose=LOOSE),
    }
    for name, cfg in maps.items():
        tpl = city_map(kit, name, cfg)
        print(name, count(tpl), "objects")
    levels()


def levels():
    skies = {
        "noon": sky("sky_noon", "#3F7CD1", "#CFE3F5", "#8C8C80"),
        "sunset": sky("sky_sunset", "#2E3C7A", "#F2A25C", "#5A4A40"),
        "overcast": sky("sky_overcast", "#8C96A3", "#C9CED4", "#6E6E6A"),
        "dawn": sky("sky_dawn", "#6C8FC4", "#F3C9B4", "#7A7068"),
        "smog": sky("sky_smog", "#8A8A6A", "#D6C79A", "#6A6450"),
        "dusk": sky("sky_violet_dusk", "#231F4F", "#C86B8A", "#3E3440"),
        "storm": sky("sky_storm", "#3A4450", "#7E8A8C", "#40464A"),
        "spring": sky("sky_spring", "#4D9BE6", "#E8F4FA", "#8FA070"),
        # the flooded rescue level (its level data is written by hand)
        "flood": sky("sky_flood", "#2F5E8A", "#A9CADB", "#3E5A66"),
    }
    # name: map, scale, fog, light, sky, decorations
    table = [
        ("city_block", 3, dict(useFog=True, fogColor="#C4D8EC", fogStart=110, fogEnd=320), "#A8BCD8", "noon", True),
        ("harbour", 3, dict(useFog=True, fogColor="#E9B58C", fogStart=100, fogEnd=300), "#C9A58A", "sunset", True),
        ("downtown", 4, dict(useFog=False, fogColor="#000000", fogStart=132, fogEnd=282), "#A4A8B4", "overcast",
         False),
        ("industrial", 3, dict(useFog=True, fogColor="#CFC29A", fogStart=70, fogEnd=240), "#B0A684", "smog", True),
        ("old_town", 4, dict(useFog=True, fogColor="#EFD3C4", fogStart=90, fogEnd=280), "#C8B4B0", "dawn", True),
        ("downtown", 3, dict(useFog=True, fogColor="#8A6A84", fogStart=90, fogEnd=300), "#8C7A9C", "dusk", True),
        ("city_block", 4, dict(useFog=True, fogColor="#7C878C", fogStart=60, fogEnd=230), "#7E8A94", "storm", True),
        ("harbour", 4, dict(useFog=True, fogColor="#DCEBF2", fogStart=120, fogEnd=340), "#B4C8C0", "spring", True),
    ]
    for i, (mapname, scale, fog, light, skyname, deco) in enumerate(table, start=1):
        write(f"data/levels/level_{i}.json", {"type": "LevelInfoSO", "fields": {
            "map_Template": {"template": f"maps/{mapname}"},
            "boss_Template": {"template": "bosses/brute"},
            "bossScale": scale, "bossSpawnPos": [0, 0, 0], "spawnDecorative": deco,
            "lightColor": light, **fog, "skyBoxMaterial": {"asset": skies[skyname]}}})
        decorations(i, mapname)


def decorations(i, mapname):
    """A few loose-looking props on the plaza; the first is a crate, as level code and tests expect."""
    rnd = random.Random(100 + i)
    obj, pos, rot, sc = [], [], [], []
    kinds = ["props/crate", "props/barrel", "props/bench", "props/bench", "props/planter", "props/planter",
             "props/hydrant", "props/hydrant"]
    for k, kind in enumerate(kinds):
        a = 2 * math.pi * (k + rnd.random() * 0.5) / len(kinds)
        r = rnd.uniform(16.5, 18.5)
        y = {"props/crate": 1.0, "props/barrel": 1.1}.get(kind, 0.5)
        obj.append({"template": kind})
        pos.append([round(r * math.sin(a), 2), y, round(r * math.cos(a), 2)])
        rot.append([0, round(math.degrees(a) + 90) % 360, 0])
        sc.append([1, 1, 1] if kind != "props/crate" else [1, 1, 1])
    write(f"data/levels/decorations_{i}.json", {"type": "DecorativeObjectDataSO", "fields": {
        "obj": obj, "position": pos, "rotation": rot, "scale": sc}})


def props():
    def renderer(mesh, mat, color=None):
        f = {"material": {"asset": mat}}
        if color:
            f["color"] = color
        return [{"type": "MeshFilter", "fields": {"mesh": mesh}}, {"type": "MeshRenderer", "fields": f}]
    # The boss sends these flying; a trigger catches his touch.
    knocked = [{"type": "BoxCollider", "fields": {"isTrigger": True}}, {"type": "DecorativeObjectBehavior"}]
    write("templates/props/crate.json", {"name": "crate", "layer": 13, "scale": [1.6, 1.6, 1.6],
                                         "components": renderer("cube", f"{WORLD}/crate") + knocked})
    write("templates/props/barrel.json", {"name": "barrel", "layer": 13, "scale": [1, 0.6, 1],
                                          "components": renderer("cylinder", f"{WORLD}/barrel") + knocked})
    write("templates/props/tree.json", {"name": "tree", "layer": 13, "children": [
        {"name": "Trunk", "layer": 13, "position": [0, 1.2, 0], "scale": [0.5, 1.2, 0.5],
         "components": renderer("cylinder", f"{WORLD}/tree_trunk")},
        {"name": "Crown", "layer": 13, "position": [0, 3.4, 0], "scale": [2.8, 2.8, 2.8],
         "components": renderer("sphere", f"{WORLD}/tree_leaves")}]})
    write("templates/props/bench.json", {"name": "bench", "layer": 13, "children": [
        {"name": "Seat", "layer": 13, "position": [0, 0.5, 0], "scale": [2.4, 0.15, 0.7],
         "components": renderer("cube", f"{WORLD}/tree_trunk")},
        {"name": "Back", "layer": 13, "position": [0, 0.95, -0.3], "scale": [2.4, 0.6, 0.1],
         "components": renderer("cube", f"{WORLD}/tree_trunk")},
        {"name": "Legs", "layer": 13, "position": [0, 0.22, 0], "scale": [2.0, 0.44, 0.5],
         "components": renderer("cube", f"{WORLD}/metal_dark")}]})
    write("templates/props/planter.json", {"name": "planter", "layer": 13, "children": [
        {"name": "Pot", "layer": 13, "position": [0, 0.4, 0], "scale": [1.6, 0.4, 1.6],
         "components": renderer("cylinder", f"{WORLD}/concrete")},
        {"name": "Bush", "layer": 13, "position": [0, 1.2, 0], "scale": [1.7, 1.2, 1.7],
         "components": renderer("sphere", f"{WORLD}/tree_leaves")}]})
    write("templates/props/hydrant.json", {"name": "hydrant", "layer": 13, "children": [
        {"name": "Body", "layer": 13, "position": [0, 0.45, 0], "scale": [0.45, 0.45, 0.45],
         "components": renderer("cylinder", f"{WORLD}/barrel", "#E74C3C")},
        {"name": "Cap", "layer": 13, "position": [0, 0.95, 0], "scale": [0.5, 0.5, 0.5],
         "components": renderer("sphere", f"{WORLD}/barrel", "#E74C3C")}]})


if __name__ == "__main__":
    main()
    props()
