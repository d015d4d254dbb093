#!/usr/bin/env python3
"""Writes the seeds of the server reply fuzz target into tests/fuzz/corpus/serverreplies/:
list replies and the plain payload of an info reply (the target frames it itself)."""

import os
import socket

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fuzz", "corpus", "serverreplies")


def entry(address, port):
    return bytes(reversed(socket.inet_aton(address))) + port.to_bytes(2, "little")


def var_string(text):
    data, length, out = text.encode("latin-1"), len(text), bytearray()
    while True:
        group, length = length & 0x7F, length >> 7
        out.append(group | (0x80 if length else 0))
        if not length:
            return bytes(out) + data


def info_payload(records):
    payload = bytes([0x0D]) + var_string("Server") + var_string("Map " + "x" * 140)
    payload += bytes([1, len(records), 2]) + var_string("a") + var_string("") + var_string("c")
    for name, first, second in records:
        payload += var_string(name) + bytes([first, second])
    return payload + var_string("six") + var_string("seven")


SEEDS = {
    "list_end.bin": entry("1.2.3.4", 7000) + bytes(6),
    "list_more.bin": entry("10.0.0.1", 27015) + entry("10.0.0.2", 27016) + b"\x01\x02\x03",
    "info_two_records.bin": info_payload([("Ann", 10, 1), ("Bo", 5, 2)]),
    "info_no_records.bin": info_payload([]),
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), "wb") as seed:
        seed.write(data)
print("wrote", len(SEEDS), "seeds to", os.path.normpath(OUT))
