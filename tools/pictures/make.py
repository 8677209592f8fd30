#!/usr/bin/env python3
"""Writes every picture of the game into data/pictures, and the resource list beside them.

    python3 tools/pictures/make.py

The SVG files are committed; this script is how they were drawn, run it again after a change.
"""

import pathlib

import faces
import scene
import tiles

OUT = pathlib.Path(__file__).resolve().parents[2] / "data" / "pictures"


def main():
    pictures = {}
    for d in range(10):
        pictures[f"digit-{d}.svg"] = tiles.digit(d)
    for f in range(5):
        pictures[f"face-{f}.svg"] = faces.face(f)
    for t in range(28):
        pictures[f"tile-{t:02d}.svg"] = tiles.tile(t)
    pictures.update(scene.pictures())

    OUT.mkdir(parents=True, exist_ok=True)
    for old in OUT.glob("*.svg"):
        if old.name not in pictures:
            old.unlink()
    for name, text in pictures.items():
        (OUT / name).write_text(text)
    files = "\n".join(f"  <file>{name}</file>" for name in sorted(pictures))
    (OUT / "pictures.qrc").write_text(
        '<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/pictures">\n'
        f"{files}\n</qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
