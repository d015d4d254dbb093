#!/usr/bin/env python3
"""A master server and three game servers of the server browser protocol, on loopback,
written from the protocol's description rather than from the editor's code.

    serverquery_peer.py REQUEST_KEY REPLY_KEY LIST_HEADER    (each 0x and hex digits)

The master listens on 127.0.0.1, the game servers on 127.0.0.2 to 127.0.0.4. Its first
line on stdout is {"master": port, "servers": ["address:port", ...]}; then one line per
packet received, {"event": "list" or "info", "to": ..., "cursor" or "from": ..., "valid":
...}. The list comes in three pages: servers 1 and 2, then server 3, then the end. It
exits when the last page and the info replies of servers 2 and 3 are sent, or after 10 s.
"""

import json
import select
import socket
import sys
import time
import zlib

LIST_OPCODE = 0x0B
INFO_OPCODE = 0x0D


def key_bytes(key):
    return key.to_bytes(4, "big")


def scramble(payload, key):
    crc = zlib.crc32(payload) & 0xFFFFFFFF
    mask = key_bytes(key)
    return crc.to_bytes(4, "big") + bytes(b ^ mask[i % 4] for i, b in enumerate(payload))


def unscramble(packet, key):
    """The payload and whether its CRC-32 matches; None for a packet without payload."""
    if len(packet) <= 4:
        return None, False
    mask = key_bytes(key)
    payload = bytes(b ^ mask[i % 4] for i, b in enumerate(packet[4:]))
    return payload, int.from_bytes(packet[:4], "big") == zlib.crc32(payload) & 0xFFFFFFFF


def var_int(value):
    out = bytearray()
    while True:
        group, value = value & 0x7F, value >> 7
        out.append(group | (0x80 if value else 0))
        if not value:
            return bytes(out)


def var_string(text):
    data = text.encode("latin-1")
    return var_int(len(data)) + data


def entry(address, port):
    # The dotted parts stand in entry bytes 3, 2, 1, 0; the port is little-endian.
    return bytes(reversed(socket.inet_aton(address))) + port.to_bytes(2, "little")


def read_entry(data):
    return "%s:%d" % (socket.inet_ntoa(bytes(reversed(data[0:4]))), int.from_bytes(data[4:6], "little"))


def info_reply(number):
    payload = bytes([INFO_OPCODE]) + var_string("Peer Server %d" % number)
    payload += var_string("Canyon " + "~" * 150)  # a length of two var-int bytes
    payload += bytes([3, 2, 9])  # byte 1, two records, byte 2
    payload += var_string("ctf") + var_string("") + var_string("friendly")
    payload += var_string("Adon") + bytes([10, 1]) + var_string("Tal'Set") + bytes([7, 2])
    payload += var_string("6") + var_string("end")
    return payload


def main():
    request_key, reply_key, list_header = (int(arg, 16) for arg in sys.argv[1:4])
    master = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    master.bind(("127.0.0.1", 0))
    servers = []
    for number in (1, 2, 3):
        server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        server.bind(("127.0.0.%d" % (number + 1), 0))
        servers.append(server)
    names = ["%s:%d" % s.getsockname() for s in servers]
    pages = {
        "0.0.0.0:0": entry(*servers[0].getsockname()) + entry(*servers[1].getsockname()),
        names[1]: entry(*servers[2].getsockname()),
        names[2]: bytes(6),
    }

    def say(record):
        print(json.dumps(record), flush=True)

    say({"master": master.getsockname()[1], "servers": names})
    answered = set()
    ended = False
    deadline = time.monotonic() + 10
    sockets = [master] + servers
    while time.monotonic() < deadline and not (ended and answered == {1, 2}):
        ready, _, _ = select.select(sockets, [], [], 0.1)
        for sock in ready:
            data, sender = sock.recvfrom(65535)
            if sock is master:
                valid = len(data) == 11 and data[0] == LIST_OPCODE and data[1:5] == list_header.to_bytes(4, "big")
                cursor = read_entry(data[5:11]) if len(data) == 11 else None
                say({"event": "list", "cursor": cursor, "valid": valid})
                if valid and cursor in pages:
                    master.sendto(pages[cursor], sender)
                    ended = ended or cursor == names[2]
            else:
                number = servers.index(sock)
                payload, crc_ok = unscramble(data, request_key)
                valid = len(data) == 9 and crc_ok and payload == bytes([INFO_OPCODE]) + key_bytes(reply_key)
                say({"event": "info", "to": names[number], "valid": valid})
                if valid:
                    sock.sendto(scramble(info_reply(number + 1), reply_key), sender)
                    answered.add(number)
    return 0


if __name__ == "__main__":
    sys.exit(main())
