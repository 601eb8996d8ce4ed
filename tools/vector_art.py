"""Flat vector drawings: the owl and the three program icons, drawn with cairo."""
import math

import cairo
import numpy as np

from imaging import cairo_rgba, cairo_rgba8


def rgb(ctx, hexcode, a=1.0):
    v = int(hexcode.lstrip("#"), 16)
    ctx.set_source_rgba((v >> 16) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, a)


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def polygon(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def vgrad(y0, y1, top, bottom):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for off, col in ((0, top), (1, bottom)):
        v = int(col.lstrip("#"), 16)
        g.add_color_stop_rgb(off, (v >> 16) / 255, ((v >> 8) & 255) / 255, (v & 255) / 255)
    return g


# ---------------------------------------------------------------- owl

def _owl_eye(ctx, cx, cy, r, detail=True):
    ellipse(ctx, cx, cy, r, r)
    rgb(ctx, "#2a1a0e")
    ctx.fill()
    ellipse(ctx, cx, cy, r * 0.82, r * 0.82)
    g = cairo.RadialGradient(cx - r * 0.2, cy - r * 0.2, 0, cx, cy, r)
    g.add_color_stop_rgb(0, 1.0, 0.86, 0.25)
    g.add_color_stop_rgb(1, 0.93, 0.58, 0.08)
    ctx.set_source(g)
    ctx.fill()
    ellipse(ctx, cx, cy + r * 0.05, r * 0.5, r * 0.5)
    rgb(ctx, "#0d0805")
    ctx.fill()
    if detail:
        ellipse(ctx, cx - r * 0.2, cy - r * 0.2, r * 0.19, r * 0.19)
        rgb(ctx, "#ffffff")
        ctx.fill()


def draw_owl(ctx):
    """On a 100 x 82 canvas, white behind."""
    rgb(ctx, "#ffffff")
    ctx.paint()
    # branch
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(5.5)
    ctx.move_to(6, 76.5)
    ctx.curve_to(30, 74.5, 70, 75.5, 94, 77.5)
    rgb(ctx, "#6b4a2b")
    ctx.stroke()
    ctx.set_line_width(2)
    ctx.move_to(78, 76.5)
    ctx.line_to(88, 70)
    ctx.stroke()
    ellipse(ctx, 89.5, 68.5, 3.2, 1.6, -0.6)
    rgb(ctx, "#6f9a3c")
    ctx.fill()
    # ear tufts behind the head
    for s in (-1, 1):
        polygon(ctx, [(50 + s * 11, 13), (50 + s * 25, 2.5), (50 + s * 22, 21)])
        rgb(ctx, "#5a3a20")
        ctx.fill()
    # body and head in one silhouette
    ellipse(ctx, 50, 51, 23, 25.5)
    ellipse(ctx, 50, 29, 25, 19)
    ctx.set_source(vgrad(10, 76, "#9a6438", "#6e4424"))
    ctx.fill()
    # wings
    for s in (-1, 1):
        ellipse(ctx, 50 + s * 18.5, 54, 7.5, 18, s * 0.18)
        rgb(ctx, "#5e3b1f")
        ctx.fill()
        for k in range(3):
            ctx.move_to(50 + s * 15.5, 48 + k * 7)
            ctx.line_to(50 + s * 20.5, 52 + k * 7)
        ctx.set_line_width(1.0)
        rgb(ctx, "#8a5a32")
        ctx.stroke()
    # belly with chevrons
    ellipse(ctx, 50, 58, 13, 16)
    rgb(ctx, "#e9cf9f")
    ctx.fill()
    ctx.set_line_width(1.1)
    rgb(ctx, "#a9784a")
    for row, y in enumerate((49, 55, 61, 67)):
        for k in range(3 - row % 2):
            x = 50 + (k - (2 - row % 2) / 2) * 6.5
            ctx.move_to(x - 2.2, y)
            ctx.line_to(x, y + 1.8)
            ctx.line_to(x + 2.2, y)
            ctx.stroke()
    # facial disc: two overlapping discs give the heart shape
    for s in (-1, 1):
        ellipse(ctx, 50 + s * 10, 28, 12.5, 12)
    rgb(ctx, "#d9b27c")
    ctx.fill()
    for s in (-1, 1):
        ellipse(ctx, 50 + s * 10, 28, 10.5, 10)
    rgb(ctx, "#f1dcb4")
    ctx.fill()
    for s in (-1, 1):
        _owl_eye(ctx, 50 + s * 10, 28, 8.3)
    # brows give the face its expression
    ctx.set_line_width(1.6)
    rgb(ctx, "#5a3a20")
    for s in (-1, 1):
        ctx.move_to(50 + s * 2.5, 20)
        ctx.curve_to(50 + s * 7, 16, 50 + s * 14, 16, 50 + s * 19, 19.5)
        ctx.stroke()
    # beak
    polygon(ctx, [(46.5, 33.5), (53.5, 33.5), (50, 42)])
    rgb(ctx, "#e08a1e")
    ctx.fill_preserve()
    rgb(ctx, "#8a4d0c")
    ctx.set_line_width(0.8)
    ctx.stroke()
    # feet gripping the branch
    rgb(ctx, "#e39b2a")
    for s in (-1, 1):
        for k in (-1, 0, 1):
            ellipse(ctx, 50 + s * 8 + k * 2.4, 74.5, 1.2, 2.4)
            ctx.fill()


def owl_image():
    rgb_, _ = cairo_rgba(100, 82, draw_owl)
    return rgb_


# ---------------------------------------------------------------- lexomat icon

def _palette():
    # Its own 16 colours suit an owl better than the classic system palette.
    return [
        (0, 0, 0), (40, 26, 14), (96, 60, 30), (150, 98, 52),
        (214, 172, 112), (244, 226, 190), (255, 255, 255), (250, 206, 50),
        (230, 132, 24), (30, 60, 140), (70, 120, 205), (120, 120, 130),
        (190, 190, 198), (200, 40, 40), (120, 76, 40), (234, 236, 240),
    ]


def draw_lexomat_icon(ctx):
    """An owl peeking over an open book, on 32 x 32."""
    # ear tufts and head
    for s in (-1, 1):
        polygon(ctx, [(16 + s * 5, 5), (16 + s * 12.5, 0.5), (16 + s * 11, 9)])
        rgb(ctx, "#603c1e")
        ctx.fill()
    ellipse(ctx, 16, 12.5, 12.5, 10)
    rgb(ctx, "#96623a")
    ctx.fill()
    for s in (-1, 1):
        ellipse(ctx, 16 + s * 5.2, 12, 6, 5.8)
    rgb(ctx, "#d6ac70")
    ctx.fill()
    for s in (-1, 1):
        cx = 16 + s * 5.2
        ellipse(ctx, cx, 12, 4.6, 4.6)
        rgb(ctx, "#281a0e")
        ctx.fill()
        ellipse(ctx, cx, 12, 3.6, 3.6)
        rgb(ctx, "#face32")
        ctx.fill()
        ellipse(ctx, cx, 12.3, 2.0, 2.0)
        rgb(ctx, "#281a0e")
        ctx.fill()
        ctx.rectangle(cx - 1.5, 10.5, 1, 1)
        rgb(ctx, "#ffffff")
        ctx.fill()
    polygon(ctx, [(14.2, 15), (17.8, 15), (16, 19)])
    rgb(ctx, "#e68418")
    ctx.fill()
    # book: cover, then the two pages bending to the spine
    polygon(ctx, [(0.5, 19), (16, 22), (31.5, 19), (31.5, 29.5), (16, 32), (0.5, 29.5)])
    rgb(ctx, "#1e3c8c")
    ctx.fill()
    for s in (-1, 1):
        polygon(ctx, [(16, 21.5), (16 + s * 14, 18), (16 + s * 14, 27.5), (16, 30.5)])
        rgb(ctx, "#f4e2be" if s < 0 else "#eaecf0")
        ctx.fill()
    ctx.set_line_width(1)
    rgb(ctx, "#787882")
    for s in (-1, 1):
        for k in range(3):
            y = 21.5 + 2.5 * k
            ctx.move_to(16 + s * 3.5, y + 1.0)
            ctx.line_to(16 + s * 12, y - 1.0)
            ctx.stroke()
    rgb(ctx, "#604028")
    ctx.move_to(16, 21.5)
    ctx.line_to(16, 30.5)
    ctx.stroke()


def lexomat_icon():
    """Returns (indices, palette, transparent) for the 4-bit icon."""
    rgb_, alpha = cairo_rgba(32, 32, draw_lexomat_icon)
    pal = np.array(_palette(), np.float32) / 255.0
    d = ((rgb_[..., None, :] - pal[None, None, 1:, :]) ** 2).sum(-1)
    indices = d.argmin(-1) + 1  # index 0 is kept for the see-through pixels
    transparent = alpha < 0.5
    return indices, _palette(), transparent


# ---------------------------------------------------------------- somnix icon

def _symbol(ctx, kind, cx, cy, r, lw):
    ctx.set_line_width(lw)
    ctx.set_line_cap(cairo.LINE_CAP_BUTT if lw < 1.6 else cairo.LINE_CAP_ROUND)
    if kind in "+-":
        ctx.move_to(cx - r, cy)
        ctx.line_to(cx + r, cy)
    if kind == "+":
        ctx.move_to(cx, cy - r)
        ctx.line_to(cx, cy + r)
    if kind == "x":
        d = r * 0.78
        ctx.move_to(cx - d, cy - d)
        ctx.line_to(cx + d, cy + d)
        ctx.move_to(cx + d, cy - d)
        ctx.line_to(cx - d, cy + d)
    if kind == "/":
        ctx.move_to(cx - r, cy)
        ctx.line_to(cx + r, cy)
        ctx.stroke()
        for s in (-1, 1):
            ellipse(ctx, cx, cy + s * r * 0.62, lw * 0.62, lw * 0.62)
            ctx.fill()
        return
    ctx.stroke()


def _seven_segment(ctx, digit, x, y, w, h, t):
    segs = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc",
            "5": "afgcd", "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg"}
    geo = {"a": (x + t, y, w - 2 * t, t), "g": (x + t, y + h / 2 - t / 2, w - 2 * t, t),
           "d": (x + t, y + h - t, w - 2 * t, t), "f": (x, y + t, t, h / 2 - 1.5 * t),
           "b": (x + w - t, y + t, t, h / 2 - 1.5 * t),
           "e": (x, y + h / 2 + t / 2, t, h / 2 - 1.5 * t),
           "c": (x + w - t, y + h / 2 + t / 2, t, h / 2 - 1.5 * t)}
    for s in segs[digit]:
        ctx.rectangle(*geo[s])
    ctx.fill()


KEYS = [("+", "#f59e0b"), ("-", "#3b82f6"), ("x", "#22a06b"), ("/", "#e0483e")]


def _key_face(ctx, kx, ky, kw, kh, radius, col):
    rounded_rect(ctx, kx, ky, kw, kh, radius)
    v = int(col[1:], 16)
    r, g, b = (v >> 16) / 255, ((v >> 8) & 255) / 255, (v & 255) / 255
    grad = cairo.LinearGradient(0, ky, 0, ky + kh)
    grad.add_color_stop_rgb(0, min(1, r * 1.2 + 0.08), min(1, g * 1.2 + 0.08),
                            min(1, b * 1.2 + 0.08))
    grad.add_color_stop_rgb(1, r * 0.8, g * 0.8, b * 0.8)
    ctx.set_source(grad)
    ctx.fill()


GLYPHS = {"+": ["..#..", "..#..", "#####", "..#..", "..#.."],
          "-": [".....", ".....", "#####", ".....", "....."],
          "x": ["#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
          "/": ["..#..", ".....", "#####", ".....", "..#.."]}


def _glyph(ctx, sym, x, y, cell):
    """A 5 x 5 pixel symbol: at small sizes crisp pixels beat antialiased strokes."""
    rgb(ctx, "#ffffff")
    for row, line in enumerate(GLYPHS[sym]):
        for c, ch in enumerate(line):
            if ch == "#":
                ctx.rectangle(x + c * cell, y + row * cell, cell, cell)
    ctx.fill()


def _draw_somnix_16(ctx):
    # At 16 px only the keypad fits: four 7 x 7 keys.
    rounded_rect(ctx, 0, 0, 16, 16, 2.5)
    rgb(ctx, "#2b333d")
    ctx.fill()
    for i, (sym, col) in enumerate(KEYS):
        kx, ky = 1 + 7 * (i % 2), 1 + 7 * (i // 2)
        _key_face(ctx, kx, ky, 7, 7, 1.2, col)
        _glyph(ctx, sym, kx + 1, ky + 1, 1)


def draw_somnix_icon(ctx, size):
    """A calculator whose four big keys are + - x /, drawn in a 1 x 1 box."""
    if size <= 16:
        _draw_somnix_16(ctx)
        return
    ctx.scale(size, size)
    px = 1.0 / size
    x0, x1, y0, y1 = 0.14, 0.86, 0.04, 0.96
    rounded_rect(ctx, x0, y0, x1 - x0, y1 - y0, 0.08)
    ctx.set_source(vgrad(y0, y1, "#4b5563", "#1f2630"))
    ctx.fill_preserve()
    rgb(ctx, "#11161d")
    ctx.set_line_width(px)
    ctx.stroke()
    rounded_rect(ctx, x0 + 2 * px, y0 + 2 * px, x1 - x0 - 4 * px, 0.1, 0.05)
    rgb(ctx, "#ffffff", 0.10)
    ctx.fill()
    # display; digits only where they can be read
    dx0, dx1, dy0, dy1 = x0 + 0.07, x1 - 0.07, 0.13, 0.32
    rounded_rect(ctx, dx0, dy0, dx1 - dx0, dy1 - dy0, 0.02)
    ctx.set_source(vgrad(dy0, dy1, "#c9e6b9", "#9fcf8c"))
    ctx.fill()
    if size >= 128:
        rgb(ctx, "#23361c")
        dh = (dy1 - dy0) * 0.62
        dw = dh * 0.55
        gap = dw * 0.45
        for i, d in enumerate(reversed("42")):
            _seven_segment(ctx, d, dx1 - 0.04 - (i + 1) * dw - i * gap,
                           dy0 + (dy1 - dy0 - dh) / 2, dw, dh, dh * 0.14)
    # four keys: + - x /
    ky0, ky1, gap = dy1 + 0.06, y1 - 0.06, 0.05
    kw = (dx1 - dx0 - gap) / 2
    kh = (ky1 - ky0 - gap) / 2
    for i, (sym, col) in enumerate(KEYS):
        kx = dx0 + (i % 2) * (kw + gap)
        ky = ky0 + (i // 2) * (kh + gap)
        if size < 64:
            # whole pixels; the key and the glyph share parity so the glyph centres
            cell = 1 if size < 40 else 2
            ix, iy = round(kx * size), round(ky * size)
            iw, ih = int(kw * size), int(kh * size)
            iw -= (iw - 5 * cell) % 2
            ih -= (ih - 5 * cell) % 2
            _key_face(ctx, ix * px, iy * px, iw * px, ih * px, min(iw, ih) * 0.18 * px, col)
            ctx.save()
            ctx.scale(px, px)
            _glyph(ctx, sym, ix + (iw - 5 * cell) // 2, iy + (ih - 5 * cell) // 2, cell)
            ctx.restore()
            continue
        _key_face(ctx, kx, ky, kw, kh, min(kw, kh) * 0.18, col)
        rgb(ctx, "#ffffff")
        _symbol(ctx, sym, kx + kw / 2, ky + kh / 2, kw * 0.3, max(px * 1.5, kw * 0.13))


def somnix_icon(size):
    return cairo_rgba8(size, size, lambda ctx: draw_somnix_icon(ctx, size))


# ---------------------------------------------------------------- verkado icon

def _bread_gradient(cx, cy, r):
    g = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.05)
    g.add_color_stop_rgb(0, 0.98, 0.80, 0.48)
    g.add_color_stop_rgb(0.55, 0.86, 0.56, 0.22)
    g.add_color_stop_rgb(1, 0.55, 0.30, 0.10)
    return g


def draw_verkado_icon(ctx, size):
    """A wicker basket with a baguette and a round loaf, in a 1 x 1 box."""
    ctx.scale(size, size)
    px = 1.0 / size
    small = size <= 16
    outline = max(px, 0.012)
    # handle, behind everything
    ctx.set_line_width(0.07 if not small else 0.1)
    ctx.arc(0.5, 0.56, 0.34, math.pi * 1.02, math.pi * 1.98)
    rgb(ctx, "#7a4a22")
    ctx.stroke()
    # baguette, slanted
    ctx.save()
    ctx.translate(0.62, 0.36)
    ctx.rotate(-0.95)
    ellipse(ctx, 0, 0, 0.33, 0.095)
    ctx.set_source(_bread_gradient(0, 0, 0.2))
    g = cairo.LinearGradient(0, -0.1, 0, 0.1)
    g.add_color_stop_rgb(0, 0.97, 0.78, 0.45)
    g.add_color_stop_rgb(0.6, 0.84, 0.54, 0.2)
    g.add_color_stop_rgb(1, 0.55, 0.3, 0.1)
    ctx.set_source(g)
    ctx.fill_preserve()
    rgb(ctx, "#5a3210")
    ctx.set_line_width(outline)
    ctx.stroke()
    if size >= 32:
        ctx.set_line_width(max(px, 0.02))
        for k in range(-2, 3):
            ctx.move_to(k * 0.11 - 0.035, 0.045)
            ctx.line_to(k * 0.11 + 0.035, -0.045)
        rgb(ctx, "#fbe3b4")
        ctx.stroke()
    ctx.restore()
    # round loaf
    cx, cy, r = 0.35, 0.47, 0.19 if not small else 0.22
    ellipse(ctx, cx, cy, r, r * 0.85)
    ctx.set_source(_bread_gradient(cx, cy, r))
    ctx.fill_preserve()
    rgb(ctx, "#5a3210")
    ctx.set_line_width(outline)
    ctx.stroke()
    if size >= 32:
        ctx.set_line_width(max(px, 0.022))
        rgb(ctx, "#fbe3b4")
        ctx.move_to(cx - r * 0.55, cy - r * 0.05)
        ctx.curve_to(cx - r * 0.2, cy - r * 0.45, cx + r * 0.2, cy - r * 0.45,
                     cx + r * 0.55, cy - r * 0.05)
        ctx.stroke()
    # basket body
    top, bottom = 0.54, 0.95
    polygon(ctx, [(0.06, top), (0.94, top), (0.8, bottom), (0.2, bottom)])
    ctx.set_source(vgrad(top, bottom, "#c98a44", "#8a5424"))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    if size >= 32:
        # wicker weave: alternating short strands in rows
        rows = 4 if size < 64 else 5
        rh = (bottom - top) / rows
        ctx.set_line_width(max(px, rh * 0.16))
        for j in range(rows):
            y = top + (j + 0.5) * rh
            cols = 8 if size < 64 else 10
            for i in range(cols + 1):
                x = (i + 0.5 * (j % 2)) / cols
                ellipse(ctx, x, y, 0.5 / cols - 0.01, rh * 0.32)
                rgb(ctx, "#e0a862")
                ctx.fill()
        rgb(ctx, "#6b3d17")
        for j in range(1, rows):
            ctx.move_to(0, top + j * rh)
            ctx.line_to(1, top + j * rh)
        ctx.stroke()
    else:
        rgb(ctx, "#6b3d17")
        ctx.set_line_width(px)
        for yy in (0.72, 0.84):
            ctx.move_to(0, yy)
            ctx.line_to(1, yy)
        ctx.stroke()
    ctx.restore()
    polygon(ctx, [(0.06, top), (0.94, top), (0.8, bottom), (0.2, bottom)])
    rgb(ctx, "#5a3210")
    ctx.set_line_width(outline)
    ctx.stroke()
    # rim
    rim = 0.07 if not small else 0.12
    rounded_rect(ctx, 0.03, top - rim / 2, 0.94, rim, rim / 2)
    ctx.set_source(vgrad(top - rim / 2, top + rim / 2, "#b87a3a", "#6b3d17"))
    ctx.fill_preserve()
    rgb(ctx, "#4a2a0e")
    ctx.set_line_width(outline)
    ctx.stroke()


def verkado_icon(size):
    return cairo_rgba8(size, size, lambda ctx: draw_verkado_icon(ctx, size))
