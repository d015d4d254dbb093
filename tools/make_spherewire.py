#!/usr/bin/env python3
"""Writes resources/models/spherewire.staticmesh, the viewport's wire sphere of radius 1.

The wire is made of thin quads, each of two triangles over four vertices of its own:
11 latitude circles every 15 degrees from 75 south to 75 north and 12 meridians every
30 degrees from pole to pole, each cut into 48 segments (1104 quads, 2208 triangles,
4416 vertices). Every quad is 0.02 wide, lies on the sphere's surface and faces
outwards. One surface "_white", texture coordinates (0, 0), normals along the radius,
version 2 and a zero bounding box, in the game's .staticmesh layout (little-endian).
"""
import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "models",
                   "spherewire.staticmesh")
SEGMENTS = 48
HALF_WIDTH = 0.01


def point(latitude, longitude):
    return (math.cos(latitude) * math.cos(longitude),
            math.cos(latitude) * math.sin(longitude),
            math.sin(latitude))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def add_scaled(a, b, s):
    return tuple(x + y * s for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def normalised(a):
    length = math.sqrt(dot(a, a))
    return tuple(x / length for x in a)


def segments():
    """Yields (start, end, side) for every wire segment; side is a unit tangent across it."""
    for step in range(-5, 6):
        latitude = math.radians(15 * step)
        north = lambda lon: (-math.sin(latitude) * math.cos(lon), -math.sin(latitude) * math.sin(lon),
                             math.cos(latitude))
        for i in range(SEGMENTS):
            a = 2 * math.pi * i / SEGMENTS
            b = 2 * math.pi * (i + 1) / SEGMENTS
            yield point(latitude, a), point(latitude, b), north((a + b) / 2)
    for m in range(12):
        longitude = math.radians(30 * m)
        east = (-math.sin(longitude), math.cos(longitude), 0.0)
        for i in range(SEGMENTS):
            a = -math.pi / 2 + math.pi * i / SEGMENTS
            b = -math.pi / 2 + math.pi * (i + 1) / SEGMENTS
            yield point(a, longitude), point(b, longitude), east


def main():
    vertices = []
    indices = []
    for start, end, side in segments():
        middle = normalised(add_scaled(start, end, 1.0))
        # Wind every quad counter-clockwise seen from outside.
        if dot(cross(sub(end, start), side), middle) < 0:
            side = tuple(-x for x in side)
        base = len(vertices)
        for corner in (add_scaled(start, side, -HALF_WIDTH), add_scaled(end, side, -HALF_WIDTH),
                       add_scaled(start, side, HALF_WIDTH), add_scaled(end, side, HALF_WIDTH)):
            vertices.append((corner, normalised(corner)))
        indices += [base + 0, base + 1, base + 2, base + 2, base + 1, base + 3]

    data = bytearray()
    data += struct.pack("<i3f3fi", 2, 0, 0, 0, 0, 0, 0, 1)
    data += b"_white\x00"
    data += struct.pack("<i", len(indices) // 3)
    data += struct.pack("<%dH" % len(indices), *indices)
    data += struct.pack("<i", len(vertices))
    for position, normal in vertices:
        data += struct.pack("<3f2f3f", *position, 0.0, 0.0, *normal)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
