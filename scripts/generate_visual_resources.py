#!/usr/bin/env python3
"""Writes the generated art and data of the shared visual components into resources/UI/.

Run from the repository root: ./scripts/generate_visual_resources.py
Everything is drawn here from formulas; nothing is copied from anywhere.
"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "UI")


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) floats in [0, 1]; y runs from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            for c in pixel(x, y):
                rows.append(max(0, min(255, int(round(c * 255)))))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


def disc_distance(x, y, size, radius):
    c = (size - 1) / 2.0
    return math.hypot(x - c, y - c) - radius


def grey_disc(size):
    """A disc whose brightness rises from dark at the left to light at the right, with a rim."""
    radius = size * 0.45

    def pixel(x, y):
        d = disc_distance(x, y, size, radius)
        alpha = max(0.0, min(1.0, 0.5 - d))
        grey = 0.15 + 0.8 * x / (size - 1)
        if d > -2.5:
            grey *= 0.6
        return (grey, grey, grey, alpha)

    return pixel


def grey_button(width, height, corner):
    """A rounded rectangle lit from the top: light at the top edge, darker below."""

    def pixel(x, y):
        qx = abs(x - (width - 1) / 2.0) - (width / 2.0 - corner)
        qy = abs(y - (height - 1) / 2.0) - (height / 2.0 - corner)
        d = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - corner
        alpha = max(0.0, min(1.0, 0.5 - d))
        grey = 0.9 - 0.55 * y / (height - 1)
        return (grey, grey, grey, alpha)

    return pixel


def distance_field(size, radius, spread=48.0):
    """The signed distance to the disc's edge, 0.5 on the edge, as the SDF shaders read it."""

    def pixel(x, y):
        v = max(0.0, min(1.0, 0.5 - disc_distance(x, y, size, radius) / (2.0 * spread)))
        return (v, v, v, 1.0)

    return pixel


def soft_blob(size, falloff):
    def pixel(x, y):
        c = (size - 1) / 2.0
        r = math.hypot(x - c, y - c) / c
        a = max(0.0, 1.0 - r) ** falloff
        return (1.0, 1.0, 1.0, a)

    return pixel


def leaf(width, height):
    """A small pointed leaf for the drifting particles, its tip to the right."""

    def pixel(x, y):
        u = x / (width - 1)
        v = (y - (height - 1) / 2.0) / (height / 2.0)
        half = math.sin(math.pi * u) * (1.0 - 0.3 * u)
        a = max(0.0, min(1.0, (half - abs(v)) * height * 0.5))
        return (0.55 + 0.3 * u, 0.85, 0.45, a)

    return pixel


def gradient(*stops):
    return {
        "mode": 0,
        "colorKeys": [{"r": r, "g": g, "b": b, "a": 1.0, "t": t} for (t, (r, g, b)) in stops],
        "alphaKeys": [{"a": 1.0, "t": 0.0}, {"a": 1.0, "t": 1.0}],
    }


def main():
    sprites = os.path.join(ROOT, "Sprites")
    write_png(os.path.join(sprites, "GreyDisc.png"), 64, 64, grey_disc(64))
    write_png(os.path.join(sprites, "GreyButton.png"), 96, 48, grey_button(96, 48, 14))
    write_png(os.path.join(sprites, "SdfDisc.png"), 64, 64, grey_disc(64))
    write_png(os.path.join(sprites, "SdfDisc_SDF.png"), 64, 64, distance_field(64, 64 * 0.45))
    write_png(os.path.join(sprites, "FogStamp.png"), 64, 64, soft_blob(64, 1.6))
    write_png(os.path.join(sprites, "Particle.png"), 24, 12, leaf(24, 12))

    gradients = os.path.join(ROOT, "Gradients")
    difficulty = {
        "Normal": gradient((0.0, (0.05, 0.2, 0.55)), (0.6, (0.2, 0.6, 0.95)), (1.0, (0.8, 0.95, 1.0))),
        "Hard": gradient((0.0, (0.45, 0.05, 0.1)), (0.6, (0.9, 0.25, 0.3)), (1.0, (1.0, 0.85, 0.85))),
        "SuperHard": gradient((0.0, (0.25, 0.05, 0.45)), (0.6, (0.65, 0.25, 0.9)), (1.0, (0.95, 0.85, 1.0))),
        "Disabled": gradient((0.0, (0.25, 0.25, 0.25)), (1.0, (0.8, 0.8, 0.8))),
    }
    flow = {
        "Home": gradient((0.0, (0.1, 0.35, 0.1)), (0.6, (0.35, 0.75, 0.3)), (1.0, (0.9, 1.0, 0.8))),
        "Level": gradient((0.0, (0.45, 0.25, 0.0)), (0.6, (0.95, 0.65, 0.15)), (1.0, (1.0, 0.95, 0.75))),
    }
    for name, value in difficulty.items():
        write_json(os.path.join(gradients, "Difficulty", name + ".json"), value)
    for name, value in flow.items():
        write_json(os.path.join(gradients, "Flow", name + ".json"), value)
    write_json(
        os.path.join(gradients, "DifficultyPalette.json"),
        {"entries": [{"id": n, "gradient": "UI/Gradients/Difficulty/" + n} for n in difficulty]},
    )
    write_json(
        os.path.join(gradients, "FlowPalette.json"),
        {"entries": [{"id": n, "gradient": "UI/Gradients/Flow/" + n} for n in flow]},
    )


if __name__ == "__main__":
    main()
