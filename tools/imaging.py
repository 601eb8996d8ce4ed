"""Small raster helpers: cairo surfaces as arrays, noise, blur and height-field lighting.

The food pictures are height fields lit by one lamp; everything is float32 in [0, 1]
and drawn at a multiple of the final size, then averaged down.
"""
import cairo
import numpy as np
from PIL import Image

LIGHT = np.array([-0.45, -0.6, 0.66], np.float32)
LIGHT /= np.linalg.norm(LIGHT)
HALF = LIGHT + np.array([0.0, 0.0, 1.0], np.float32)
HALF /= np.linalg.norm(HALF)


def cairo_rgba(w, h, draw):
    """Runs draw(ctx) on a fresh transparent surface; returns straight RGB and alpha."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    draw(ctx)
    surface.flush()
    data = np.ndarray((h, surface.get_stride() // 4, 4), np.uint8,
                      surface.get_data())[:, :w]
    # Native-endian ARGB32 is BGRA in memory on little-endian machines.
    premul = data[..., [2, 1, 0]].astype(np.float32) / 255.0
    alpha = data[..., 3].astype(np.float32) / 255.0
    rgb = premul / np.maximum(alpha, 1e-6)[..., None]
    return np.clip(rgb, 0, 1), alpha


def cairo_mask(w, h, draw):
    return cairo_rgba(w, h, draw)[1]


def cairo_rgba8(w, h, draw):
    """Straight (non-premultiplied) RGBA bytes for icons."""
    rgb, alpha = cairo_rgba(w, h, draw)
    out = np.concatenate([rgb, alpha[..., None]], axis=2)
    out = (out * 255.0 + 0.5).astype(np.uint8)
    out[alpha == 0] = 0
    return out


def noise(h, w, cell_y, cell_x, seed):
    """Smooth value noise in [0, 1] with features about cell_y x cell_x pixels."""
    gy, gx = h // cell_y + 4, w // cell_x + 4
    grid = np.random.default_rng(seed).random((gy, gx)).astype(np.float32)
    big = Image.fromarray(grid, "F").resize((gx * cell_x, gy * cell_y), Image.BICUBIC)
    return np.asarray(big)[cell_y:cell_y + h, cell_x:cell_x + w]


def fractal(h, w, cell, seed, octaves=4, stretch=(1, 1)):
    """Octaves of value noise, centred on 0 with amplitude about 0.5."""
    total = np.zeros((h, w), np.float32)
    amp, norm = 1.0, 0.0
    for i in range(octaves):
        cy = max(1, int(cell * stretch[0]))
        cx = max(1, int(cell * stretch[1]))
        total += amp * (noise(h, w, cy, cx, seed + i) - 0.5)
        norm += amp
        amp *= 0.5
        cell = max(1, cell // 2)
    return total / norm


def _box(a, r, axis):
    if r < 1:
        return a
    pad = [(0, 0)] * a.ndim
    pad[axis] = (r + 1, r)
    c = np.cumsum(np.pad(a, pad, mode="edge"), axis=axis, dtype=np.float64)
    n = a.shape[axis]
    hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return ((hi - lo) / (2 * r + 1)).astype(np.float32)


def blur(a, sigma):
    """Three box passes per axis: close enough to a Gaussian for shadows and AO."""
    r = int(round((np.sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0))
    for _ in range(3):
        a = _box(_box(a, r, 0), r, 1)
    return a


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def shade(height, albedo, ambient=0.38, diffuse=0.72, gloss=0.25, shininess=24.0,
          ao_radius=0.0, ao_strength=0.0):
    """Lambert plus Blinn specular on a height field (pixels of height per pixel)."""
    gy, gx = np.gradient(height)
    n = np.stack([-gx, -gy, np.ones_like(height)], axis=-1)
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    lam = np.clip(n @ LIGHT, 0.0, 1.0)
    spec = np.clip(n @ HALF, 0.0, 1.0) ** shininess
    light = ambient + diffuse * lam
    if ao_radius > 0:
        cavity = np.clip(blur(height, ao_radius) - height, 0.0, None)
        light = light * np.clip(1.0 - ao_strength * cavity, 0.3, 1.0)
    gloss = np.asarray(gloss, np.float32)
    if gloss.ndim == 2:
        gloss = gloss[..., None]
    return albedo * light[..., None] + gloss * spec[..., None]


def lerp_colour(stops, t):
    """Piecewise-linear colour ramp: stops is [(t, (r, g, b)), ...] in 0..255."""
    ts = np.array([s[0] for s in stops], np.float32)
    cs = np.array([s[1] for s in stops], np.float32) / 255.0
    out = np.empty(t.shape + (3,), np.float32)
    for k in range(3):
        out[..., k] = np.interp(t, ts, cs[:, k])
    return out


def over(dst, src, alpha):
    return dst * (1.0 - alpha[..., None]) + src * alpha[..., None]


def downsample(a, f):
    h, w = a.shape[0] // f, a.shape[1] // f
    return a[:h * f, :w * f].reshape(h, f, w, f, *a.shape[2:]).mean(axis=(1, 3))


def grid(h, w):
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    return x + 0.5, y + 0.5


def backdrop(h, w, top, bottom, seed, vignette=0.18):
    """A plain studio background: vertical gradient, soft vignette, faint grain."""
    x, y = grid(h, w)
    t = y / h
    c = lerp_colour([(0, top), (1, bottom)], t)
    d = np.hypot((x - w / 2) / w, (y - h * 0.45) / h)
    c *= (1.0 - vignette * d * d * 2.0)[..., None]
    c += 0.012 * fractal(h, w, max(4, w // 40), seed, 3)[..., None]
    return c
