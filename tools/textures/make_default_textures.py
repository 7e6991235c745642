#!/usr/bin/env python3
"""Draws the default pictures of the texture table and writes assets/Config/TextureDefault.json.

Each picture is a small RGBA PNG stored in the game's picture text form: an XML <root> with one
<item> per PNG byte (decimal), whitespace runs collapsed to one space, split into chunks of at most
200000 characters. Run it again after changing a drawing: python3 tools/textures/make_default_textures.py
"""
import json
import os
import struct
import zlib

SIZE = 32
CHUNK = 200000
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Config", "TextureDefault.json")


def png_bytes(pixels, width, height):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def picture_text(data):
    text = "<root> " + " ".join("<item>%d</item>" % b for b in data) + " </root>"
    if len(text) >= CHUNK:
        count = 1 if len(text) < 2 * CHUNK else len(text) // CHUNK
        for i in range(1, count + 1):
            text = text[:i * CHUNK] + "\n" + text[i * CHUNK:]
    return text.split("\n")


class Canvas:
    def __init__(self):
        self.px = [0] * (SIZE * SIZE * 4)

    def put(self, x, y, rgba):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[(y * SIZE + x) * 4:(y * SIZE + x) * 4 + 4] = list(rgba)

    def rect(self, x0, y0, x1, y1, rgba):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, rgba)

    def disc(self, cx, cy, r, rgba):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, rgba)


def bust(skin, shirt, eyes, square_head=False, extra=None):
    c = Canvas()
    c.disc(16, 16, 15.5, (236, 240, 245, 255))          # round badge
    c.rect(7, 21, 25, 32, shirt)                          # shoulders
    if square_head:
        c.rect(9, 5, 23, 19, skin)
    else:
        c.disc(16, 12, 7.5, skin)
    for ex in (13, 19):
        c.rect(ex - 1, 10, ex + 1, 13, eyes)
    if extra:
        extra(c)
    for y in range(SIZE):                                 # clip to the badge
        for x in range(SIZE):
            if (x + 0.5 - 16) ** 2 + (y + 0.5 - 16) ** 2 > 15.5 ** 2:
                c.put(x, y, (0, 0, 0, 0))
    return c.px


def zombie_mouth(c):
    c.rect(12, 15, 21, 16, (60, 20, 20, 255))


def robot_antenna(c):
    c.rect(15, 1, 17, 5, (90, 90, 100, 255))
    c.rect(10, 15, 22, 16, (40, 200, 240, 255))


def plus_sign(c):
    c.rect(22, 22, 31, 25, (250, 190, 40, 255))
    c.rect(25, 19, 28, 28, (250, 190, 40, 255))


PICTURES = {
    "IconCustomizesDefault": bust((200, 200, 210, 255), (120, 120, 135, 255), (60, 60, 70, 255), extra=plus_sign),
    "IconHuman": bust((245, 205, 170, 255), (50, 110, 200, 255), (40, 40, 40, 255)),
    "IconZombie": bust((130, 180, 110, 255), (110, 90, 70, 255), (200, 30, 30, 255), extra=zombie_mouth),
    "IconRobot": bust((170, 175, 185, 255), (80, 85, 95, 255), (40, 200, 240, 255), True, robot_antenna),
}


def main():
    table = {}
    for name, pixels in PICTURES.items():
        chunks = picture_text(png_bytes(pixels, SIZE, SIZE))
        table[name] = {"InformationInBytes": chunks, "numberOfElements": len(chunks),
                       "SizeTexture": {"X": SIZE, "Y": SIZE}}
    with open(OUT, "w") as out:
        json.dump(table, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
