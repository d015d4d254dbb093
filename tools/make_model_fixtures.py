#!/usr/bin/env python3
"""Writes the model files under tests/data/models that the import tests read.

skin_without_inverse_bind.gltf and .glb: one skinned triangle whose skin leaves out its
optional inverse bind matrices, as text and as binary glTF 2. Only the standard library
is used; the output is the same on every run.
"""
import base64
import json
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "models")


def triangle_buffer():
    positions = struct.pack("<9f", 0, 0, 0, 1, 0, 0, 0, 1, 0)
    indices = struct.pack("<3H", 0, 1, 2) + b"\0\0"
    joints = bytes(12)
    weights = struct.pack("<12f", 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0)
    return positions + indices + joints + weights


def skinned_triangle(buffer):
    return {
        "asset": {"version": "2.0"},
        "scene": 0,
        "scenes": [{"nodes": [0, 1]}],
        "nodes": [{"mesh": 0, "skin": 0}, {"name": "bone"}],
        "skins": [{"joints": [1]}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 2, "WEIGHTS_0": 3}, "indices": 1}]}],
        "buffers": [buffer],
        "bufferViews": [
            {"buffer": 0, "byteOffset": 0, "byteLength": 36},
            {"buffer": 0, "byteOffset": 36, "byteLength": 6},
            {"buffer": 0, "byteOffset": 44, "byteLength": 12},
            {"buffer": 0, "byteOffset": 56, "byteLength": 48},
        ],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
            {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"},
            {"bufferView": 2, "componentType": 5121, "count": 3, "type": "VEC4"},
            {"bufferView": 3, "componentType": 5126, "count": 3, "type": "VEC4"},
        ],
    }


def padded(data, fill):
    return data + fill * (-len(data) % 4)


def main():
    os.makedirs(OUT, exist_ok=True)
    data = triangle_buffer()
    uri = "data:application/octet-stream;base64," + base64.b64encode(data).decode()
    text = skinned_triangle({"byteLength": len(data), "uri": uri})
    with open(os.path.join(OUT, "skin_without_inverse_bind.gltf"), "w", newline="\n") as out:
        json.dump(text, out, separators=(",", ":"))

    chunk_json = padded(json.dumps(skinned_triangle({"byteLength": len(data)}), separators=(",", ":")).encode(), b" ")
    chunk_bin = padded(data, b"\0")
    body = struct.pack("<I4s", len(chunk_json), b"JSON") + chunk_json + struct.pack("<I4s", len(chunk_bin), b"BIN\0") + chunk_bin
    with open(os.path.join(OUT, "skin_without_inverse_bind.glb"), "wb") as out:
        out.write(struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body)


if __name__ == "__main__":
    main()
