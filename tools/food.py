"""The four bakery pictures, each a lit height field with a little texture.

Every function returns float arrays in [0, 1] at the final size; seeds are fixed.
"""
import math

import numpy as np

from imaging import (backdrop, blur, cairo_rgba, downsample, fractal, grid, lerp_colour,
                     over, shade, smoothstep)

CRUST = [(0.0, (246, 222, 170)), (0.25, (228, 176, 96)), (0.55, (200, 128, 52)),
         (0.8, (160, 88, 34)), (1.0, (112, 58, 22))]


def _shadow(mask, dx, dy, sigma):
    shifted = np.roll(np.roll(mask, dy, axis=0), dx, axis=1)
    return blur(shifted, sigma)


def _grain(rgb, seed, amount):
    g = np.random.default_rng(seed).normal(0.0, amount, rgb.shape[:2]).astype(np.float32)
    return rgb + g[..., None]


# ---------------------------------------------------------------- Kaiser roll

def kaiser_roll(size=420, ss=2):
    n = size * ss
    x, y = grid(n, n)
    cx, cy = n * 0.5, n * 0.505
    radius = 0.399 * n
    dx, dy = x - cx, y - cy
    r = np.hypot(dx, dy)
    theta = np.arctan2(dy, dx)
    twist = 1.05
    offset = -0.35
    # position inside a petal: 0 at one cut, 1 at the next, following curved cuts
    u = ((theta - offset - twist * (r / radius)) * 5.0 / (2 * math.pi)) % 1.0
    edge = radius * (1.0 + 0.022 * np.cos(2 * math.pi * u) ** 2
                     - 0.012 * np.exp(-((u - 0.03) / 0.09) ** 2)
                     + 0.008 * fractal(n, n, 64, 11, 2))
    rho = np.clip(r / edge, 0.0, 1.2)
    alpha = np.clip((edge - r) / ss + 0.5, 0.0, 1.0)

    dome = np.sqrt(np.clip(1.0 - rho ** 2.6, 0.0, 1.0)) * radius * 0.55
    # each segment rises steeply from its cut and tucks under the next one
    fold = (1.0 - np.exp(-u / 0.07)) * (1.0 - 0.55 * u ** 1.5) - 0.25
    amp = smoothstep(0.05, 0.35, rho) * (1.0 - 0.45 * smoothstep(0.75, 1.0, rho))
    height = dome + amp * fold * radius * 0.11
    height -= radius * 0.06 * np.exp(-(r / (radius * 0.07)) ** 2)
    height += radius * 0.004 * fractal(n, n, 12, 12, 3)
    blisters = fractal(n, n, 24, 13, 3)
    height += radius * 0.006 * blisters

    crease = np.exp(-(np.minimum(u, 1.0 - u) / 0.035) ** 2) * amp
    tone = 0.5 + 0.4 * (dome / (radius * 0.55)) * (0.5 + 0.5 * fold)
    tone += 0.2 * fractal(n, n, 70, 17, 3) + 0.12 * blisters - 0.45 * crease - 0.15 * smoothstep(0.85, 1.0, rho)
    tone = np.clip(tone, 0.0, 1.0)
    albedo = lerp_colour(CRUST, tone)
    flour = np.clip(fractal(n, n, 3, 14, 2) * 6.0 - 1.4, 0.0, 1.0)
    flour *= 0.35 + 0.65 * np.clip(fractal(n, n, 90, 15, 2) + 0.5, 0.0, 1.0)
    albedo = over(albedo, np.array([0.96, 0.93, 0.86], np.float32), 0.6 * flour)
    rgb = shade(height, albedo, ambient=0.34, diffuse=0.78, gloss=0.08, shininess=14.0,
                ao_radius=radius * 0.04, ao_strength=0.02)
    rgb = downsample(rgb, ss)
    alpha = downsample(alpha, ss)
    rgb = _grain(rgb, 16, 0.006)
    alpha = np.where(alpha < 1.0 / 512, 0.0, np.where(alpha > 1 - 1.0 / 512, 1.0, alpha))
    return np.clip(rgb, 0, 1), alpha.astype(np.float32)


# ---------------------------------------------------------------- frikandelbroodje

def frikandelbroodje(w=700, h=500, ss=2):
    W, H = w * ss, h * ss
    x, y = grid(H, W)
    bg = backdrop(H, W, (236, 228, 214), (206, 194, 176), 21)
    # a white plate, seen a little from above
    px, py, prx, pry = W * 0.5, H * 0.56, W * 0.47, H * 0.4
    pd = np.hypot((x - px) / prx, (y - py) / pry)
    plate_a = np.clip((1.0 - pd) * prx / ss + 0.5, 0, 1)
    bg = bg * (1.0 - 0.22 * _shadow(plate_a, 6 * ss, 14 * ss, 14 * ss))[..., None]
    plate_h = (smoothstep(0.72, 0.86, pd) - smoothstep(0.93, 1.0, pd)) * 14 * ss
    plate = shade(plate_h, np.full((H, W, 3), 0.97, np.float32), ambient=0.62,
                  diffuse=0.42, gloss=0.3, shininess=40.0)
    bg = over(bg, plate, plate_a)

    # the roll, along an axis tilted a few degrees
    angle = math.radians(-7)
    ca, sa = math.cos(angle), math.sin(angle)
    ox, oy = W * 0.5, H * 0.53
    s = (x - ox) * ca + (y - oy) * sa
    t = -(x - ox) * sa + (y - oy) * ca
    half_len, rad = W * 0.33, H * 0.17
    sn, tn = s / half_len, t / rad
    body = np.abs(sn) ** 8 + np.abs(tn) ** 2
    roll_a = np.clip((1.0 - body) * rad / ss * 0.5 + 0.5, 0, 1)
    # the frikandel pokes out at both ends
    sr = rad * 0.56
    cap = np.clip(1.0 - np.hypot(np.clip(np.abs(s) - half_len * 0.97, 0, None) / (sr * 0.85),
                                 t / sr), 0, 1)
    saus_a = np.clip((cap > 0) * 1.0, 0, 1) * np.clip(cap * sr / ss, 0, 1)

    bg = bg * (1.0 - 0.45 * _shadow(np.maximum(roll_a, saus_a), 10 * ss, 22 * ss,
                                    12 * ss))[..., None]

    # sausage: dark glossy cylinder
    sh = np.sqrt(np.clip(1.0 - (t / sr) ** 2, 0, 1)) * sr * cap ** 0.4
    sh += sr * 0.02 * fractal(H, W, 8, 22, 3)
    saus_col = lerp_colour([(0, (70, 36, 22)), (1, (124, 66, 38))],
                           0.5 + fractal(H, W, 10, 23, 3))
    saus = shade(sh, saus_col, ambient=0.35, diffuse=0.8, gloss=0.35, shininess=30.0)
    img = over(bg, saus, saus_a)

    # pastry: blistered, laminated, glossy with egg wash
    cyl = np.sqrt(np.clip(1.0 - tn ** 2, 0, 1))
    endfall = np.sqrt(np.clip(1.0 - body, 0, 1))
    ph = cyl * endfall * rad * 0.9
    blist = fractal(H, W, 30, 24, 4)
    ph += rad * 0.035 * blist
    layers = np.sin(t / rad * 60.0 + 6.0 * fractal(H, W, 40, 25, 2, stretch=(0.5, 2)))
    side = smoothstep(0.45, 0.95, np.abs(tn)) + smoothstep(0.86, 0.99, np.abs(sn))
    ph += rad * 0.012 * layers * np.clip(side, 0, 1)
    # three diagonal slashes across the top show the filling
    period = half_len * 0.42
    slash_s = s + t * 0.55
    k = np.round(slash_s / period)
    d_slash = np.abs(slash_s - k * period)
    slash_on = (np.abs(k) <= 1) & (np.abs(tn) < 0.62)
    width = ss * 10.0 * np.clip(1.0 - np.abs(tn) / 0.62, 0, 1) ** 0.5
    gap = slash_on & (d_slash < width)
    lip = slash_on * np.exp(-(d_slash / (ss * 16.0)) ** 2) * smoothstep(0.62, 0.3, np.abs(tn))
    ph += rad * 0.07 * lip
    ph = np.where(gap, ph - rad * 0.16, ph)

    tone = 0.5 + 0.22 * cyl - 0.18 * side + 0.3 * blist - 0.25 * lip
    tone = np.clip(tone, 0, 1)
    albedo = lerp_colour(CRUST, tone)
    albedo = over(albedo, lerp_colour([(0, (238, 206, 140)), (1, (214, 160, 86))],
                                      0.5 + 0.5 * layers), 0.45 * np.clip(side, 0, 1))
    # open ends: the layers of the pastry show as pale rings around the filling
    endzone = smoothstep(0.8, 0.97, np.abs(sn)) * smoothstep(0.0, 0.25, body)
    rings = np.sin(np.sqrt(np.clip(body, 0, 1)) * 70.0 + 3.0 * fractal(H, W, 20, 27, 2))
    flaky = lerp_colour([(0, (240, 218, 168)), (1, (204, 150, 80))], 0.5 + 0.5 * rings)
    albedo = over(albedo, flaky, 0.6 * endzone)
    ph += rad * 0.015 * rings * endzone
    albedo = np.where(gap[..., None], saus_col * 0.75, albedo)
    pastry = shade(ph, albedo, ambient=0.36, diffuse=0.72, gloss=0.16 + 0.1 * cyl,
                   shininess=18.0, ao_radius=rad * 0.08, ao_strength=0.02)
    img = over(img, pastry, roll_a)
    img = downsample(img, ss)
    return np.clip(_grain(img, 26, 0.008), 0, 1)


# ---------------------------------------------------------------- donut

def _sprinkles(w, h, inner, outer, cx, cy, count, seed, ss):
    rng = np.random.default_rng(seed)
    colours = [(1.0, 1.0, 0.97), (0.98, 0.85, 0.2), (0.25, 0.55, 0.95),
               (0.35, 0.8, 0.4), (0.98, 0.55, 0.15), (0.6, 0.35, 0.85), (0.95, 0.3, 0.35)]
    items = []
    while len(items) < count:
        a = rng.uniform(0, 2 * math.pi)
        rr = math.sqrt(rng.uniform(inner ** 2, outer ** 2))
        items.append((cx + rr * math.cos(a), cy + rr * math.sin(a), rng.uniform(0, math.pi),
                      colours[int(rng.integers(len(colours)))]))

    def draw(ctx):
        import cairo
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_width(3.0 * ss)
        for sx, sy, ang, col in items:
            dx, dy = math.cos(ang) * 3.4 * ss, math.sin(ang) * 3.4 * ss
            ctx.set_source_rgb(*col)
            ctx.move_to(sx - dx, sy - dy)
            ctx.line_to(sx + dx, sy + dy)
            ctx.stroke()
    return cairo_rgba(w, h, draw)


def donut(w=300, h=301, ss=3):
    W, H = w * ss, h * ss
    x, y = grid(H, W)
    bg = backdrop(H, W, (200, 226, 236), (150, 190, 208), 31)
    cx, cy = W * 0.5, H * 0.49
    dx, dy = x - cx, y - cy
    r = np.hypot(dx, dy)
    theta = np.arctan2(dy, dx)
    mid, tube = W * 0.27, W * 0.165
    d = (r - mid) / tube
    a = np.clip((1.0 - np.abs(d)) * tube / ss + 0.5, 0, 1)
    bg = bg * (1.0 - 0.42 * _shadow(a, 7 * ss, 12 * ss, 9 * ss))[..., None]
    h_d = np.sqrt(np.clip(1.0 - d ** 2, 0, 1)) * tube * 0.78
    h_d += tube * 0.02 * fractal(H, W, 14, 32, 3)
    band = np.exp(-((np.abs(d) - 0.93) / 0.05) ** 2)
    tone = 0.48 + 0.25 * (1 - np.abs(d)) - 0.25 * band + 0.2 * fractal(H, W, 40, 33, 3)
    dough = lerp_colour(CRUST, np.clip(tone, 0, 1))
    # icing with a wavy, dripping rim
    wob_o = 0.74 + 0.07 * np.sin(7 * theta + 0.5) + 0.05 * np.sin(13 * theta + 2.0) \
        + 0.08 * fractal(H, W, 60, 34, 2)
    wob_i = -0.62 - 0.05 * np.sin(5 * theta + 1.0) - 0.04 * np.sin(11 * theta)
    inside = np.minimum(wob_o - d, d - wob_i)
    ice_a = np.clip(inside * tube / ss / 2 + 0.5, 0, 1)
    lip = smoothstep(0.0, 0.12, inside)
    h_i = h_d + tube * 0.06 * lip + tube * 0.006 * fractal(H, W, 30, 35, 2)
    ice_col = lerp_colour([(0, (214, 82, 132)), (1, (246, 150, 186))],
                          0.5 + 0.5 * fractal(H, W, 50, 36, 2) + 0.4 * lip - 0.2)
    height = h_d * (1 - ice_a) + h_i * ice_a
    albedo = over(dough, ice_col, ice_a)
    srgb, sa = _sprinkles(W, H, mid - tube * 0.45, mid + tube * 0.62, cx, cy, 110, 37, ss)
    sa = sa * (ice_a > 0.99) * (inside > 0.12)
    height = height + blur(sa, ss * 0.7) * ss * 2.2
    albedo = over(albedo, srgb, sa)
    gloss = 0.12 + 0.42 * ice_a
    donut_rgb = shade(height, albedo, ambient=0.38, diffuse=0.72, gloss=gloss,
                      shininess=38.0, ao_radius=tube * 0.12, ao_strength=0.015)
    img = over(bg, donut_rgb, a)
    img = downsample(img, ss)
    return np.clip(_grain(img, 38, 0.007), 0, 1)


# ---------------------------------------------------------------- croissant

def croissant(w=260, h=195, ss=3):
    W, H = w * ss, h * ss
    x, y = grid(H, W)
    bg = backdrop(H, W, (242, 236, 226), (214, 204, 188), 41)
    # a tube along an elliptic spine, thick in the middle and tapering into two horns
    ax, ay, rx, ry = W * 0.5, H * 0.64, W * 0.32, H * 0.34
    ex, ey = (x - ax) / rx, (y - ay) / ry
    phi = np.arctan2(ex, -ey)
    rho = np.hypot(ex, ey)
    reach = np.hypot(rx * np.sin(phi), ry * np.cos(phi))
    dist = (rho - 1.0) * reach
    phi_max = math.radians(128)
    f = np.clip(np.abs(phi) / phi_max, 0, 1)
    tube = W * 0.152 * np.clip(1.0 - f ** 1.6, 0, 1) ** 0.7 + 1e-3
    across = dist / tube
    body = 1.0 - across ** 2
    a = np.clip(body * tube / ss * 0.5 + 0.5, 0, 1) * (f < 1)
    # rolled bands: wide in the middle, narrower towards the horns, edges bent
    g = np.sign(phi) * f ** 0.8 * 4.6 - 0.3 * np.sign(phi) * across ** 2
    w = g - np.round(g)
    bump = np.sqrt(np.clip(1.0 - (2.0 * w) ** 2, 0, 1))
    cyl = np.sqrt(np.clip(body, 0, 1))
    height = cyl * tube * 0.85 * (0.72 + 0.28 * bump)
    bg = bg * (1.0 - 0.42 * _shadow(a, 5 * ss, 9 * ss, 7 * ss))[..., None]
    stripes = np.sin(w * 2 * math.pi * 3.0 + 1.5 * fractal(H, W, 16, 42, 2))
    stripes *= smoothstep(0.15, 0.5, np.abs(w))
    height += ss * 0.7 * stripes + H * 0.002 * fractal(H, W, 8, 43, 3)
    crest = bump * cyl
    tone = 0.34 + 0.46 * crest + 0.08 * stripes + 0.22 * fractal(H, W, 30, 44, 3)
    albedo = lerp_colour(CRUST, np.clip(tone, 0, 1))
    rgb = shade(height, albedo, ambient=0.36, diffuse=0.74, gloss=0.22 * crest + 0.05,
                shininess=22.0, ao_radius=H * 0.03, ao_strength=0.03)
    img = over(bg, rgb, a)
    img = downsample(img, ss)
    return np.clip(_grain(img, 45, 0.007), 0, 1)
