#!/usr/bin/env python3
"""Writes the small sound files the SDL audio tests play.

  tone.wav       0.2 s of a 440 Hz sine, 16-bit mono at 22050 Hz, faded in and out
  tone.mp3       the same tone encoded with lame (run this script where lame is installed)
  truncated.wav  the first 30 bytes of tone.wav: a header cut off inside its format chunk
  truncated.mp3  the first 40 bytes of tone.mp3

Run it from this folder: python3 make_test_sounds.py
"""
import math
import struct
import subprocess

RATE = 22050
SECONDS = 0.2
FREQUENCY = 440.0
FADE = 0.02  # seconds of fade at each end, so that the tone starts and stops without a click


def tone_samples():
    count = int(RATE * SECONDS)
    fade = int(RATE * FADE)
    samples = []
    for i in range(count):
        envelope = min(1.0, i / fade, (count - 1 - i) / fade)
        samples.append(int(12000 * envelope * math.sin(2 * math.pi * FREQUENCY * i / RATE)))
    return samples


def wav_bytes(samples):
    data = struct.pack("<%dh" % len(samples), *samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    return (b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(data)) + b"WAVE"
            + b"fmt " + struct.pack("<I", len(fmt)) + fmt
            + b"data" + struct.pack("<I", len(data)) + data)


def main():
    wav = wav_bytes(tone_samples())
    with open("tone.wav", "wb") as out:
        out.write(wav)
    with open("truncated.wav", "wb") as out:
        out.write(wav[:30])
    subprocess.run(["lame", "--quiet", "-b", "32", "tone.wav", "tone.mp3"], check=True)
    with open("tone.mp3", "rb") as mp3, open("truncated.mp3", "wb") as out:
        out.write(mp3.read()[:40])


if __name__ == "__main__":
    main()
