#!/usr/bin/python3
"""Draws every picture and icon of the three programs into their res/ folders.

Usage: /usr/bin/python3 tools/draw_assets.py [--out ROOT] [NAME ...]
ROOT defaults to the repository; NAME picks single files (e.g. donut.jpg).
Everything is drawn from code with fixed seeds, so a run reproduces the committed files.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402

import food  # noqa: E402
import formats  # noqa: E402
import vector_art  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def owl(path):
    formats.save_jpeg(path, vector_art.owl_image(), quality=88)


def lexomat_icon(path):
    indices, palette, transparent = vector_art.lexomat_icon()
    formats.save_ico(path, [(32, 32, 4, 16, formats.dib4(indices, palette, transparent))])


def _icon32(sizes, draw, path):
    entries = []
    for size in sizes:
        rgba = draw(size)
        payload = formats.png_bytes(rgba) if size == 256 else formats.dib32(rgba)
        entries.append((size, size, 32, 0, payload))
    formats.save_ico(path, entries)


def somnix_icon(path):
    _icon32([16, 32, 48, 256], vector_art.somnix_icon, path)


def verkado_icon(path):
    _icon32([256, 128, 64, 48, 32, 16], vector_art.verkado_icon, path)


def kaiser(path):
    rgb, alpha = food.kaiser_roll()
    rgba = np.concatenate([rgb * alpha[..., None], alpha[..., None]], axis=2)
    rgba16 = (np.clip(rgba, 0, 1) * 65535.0 + 0.5).astype(np.uint16)
    formats.save_png_rgba16(path, rgba16)


ASSETS = {
    "lexomat/res/owl.jpg": owl,
    "lexomat/res/MAINICON.ico": lexomat_icon,
    "somnix/res/MAINICON.ico": somnix_icon,
    "verkado/res/kaiserbroodje.png": kaiser,
    "verkado/res/frikandelbroodje.jpg":
        lambda p: formats.save_jpeg(p, food.frikandelbroodje(), quality=86),
    "verkado/res/donut.jpg": lambda p: formats.save_jpeg(p, food.donut(), quality=88),
    "verkado/res/croissant.jpg": lambda p: formats.save_jpeg(p, food.croissant(), quality=88),
    "verkado/res/MAINICON.ico": verkado_icon,
}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=REPO, help="root folder to write into")
    parser.add_argument("names", nargs="*", help="only these files (base names)")
    args = parser.parse_args(argv)
    for rel, make in ASSETS.items():
        if args.names and os.path.basename(rel) not in args.names and rel not in args.names:
            continue
        path = os.path.join(args.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        make(path)
        print(f"{rel}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
