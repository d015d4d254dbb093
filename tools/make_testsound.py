#!/usr/bin/env python3
"""Writes resources/sounds/test.wav, the about dialog's test sound.

A quarter-second 880 Hz tone, 16-bit mono PCM at 22050 Hz, faded in and out so that it
does not click. Only the standard library is used; the output is the same on every run.
"""
import math
import os
import struct
import wave

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "sounds", "test.wav")
RATE = 22050
SECONDS = 0.25
FREQUENCY = 880.0
FADE = 0.02


def samples():
    count = int(RATE * SECONDS)
    fade = int(RATE * FADE)
    for i in range(count):
        envelope = min(1.0, i / fade, (count - 1 - i) / fade)
        yield int(12000 * envelope * math.sin(2 * math.pi * FREQUENCY * i / RATE))


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with wave.open(OUT, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", s) for s in samples()))


if __name__ == "__main__":
    main()
