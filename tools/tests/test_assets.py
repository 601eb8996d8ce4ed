"""Checks the committed pictures and icons byte by byte against the formats the programs load,
and that tools/draw_assets.py reproduces them."""
import os
import struct
import subprocess
import sys
import zlib

import pytest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

JPEGS = [
    ("lexomat/res/owl.jpg", 100, 82),
    ("verkado/res/frikandelbroodje.jpg", 700, 500),
    ("verkado/res/donut.jpg", 300, 301),
    ("verkado/res/croissant.jpg", 260, 195),
]

# (path, [(size, bit count, stored as PNG)] in directory order)
ICONS = [
    ("lexomat/res/MAINICON.ico", [(32, 4, False)]),
    ("somnix/res/MAINICON.ico", [(16, 32, False), (32, 32, False), (48, 32, False),
                                 (256, 32, True)]),
    ("verkado/res/MAINICON.ico", [(256, 32, True), (128, 32, False), (64, 32, False),
                                  (48, 32, False), (32, 32, False), (16, 32, False)]),
]

KAISER = "verkado/res/kaiserbroodje.png"


def read(rel, root=REPO):
    with open(os.path.join(root, rel), "rb") as f:
        return f.read()


def jpeg_segments(data):
    """Yields (marker, payload) up to the start of scan."""
    assert data[:2] == b"\xff\xd8", "no SOI"
    pos = 2
    while pos < len(data):
        assert data[pos] == 0xFF, f"lost marker sync at {pos}"
        marker = data[pos + 1]
        length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
        yield marker, data[pos + 4:pos + 2 + length]
        if marker == 0xDA:
            return
        pos += 2 + length


def png_chunks(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos = 8
    while pos < len(data):
        n = struct.unpack(">I", data[pos:pos + 4])[0]
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        crc = struct.unpack(">I", data[pos + 8 + n:pos + 12 + n])[0]
        assert crc == zlib.crc32(kind + body) & 0xFFFFFFFF, f"bad CRC in {kind!r}"
        yield kind, body
        pos += 12 + n


def png_ihdr(data):
    kind, body = next(png_chunks(data))
    assert kind == b"IHDR"
    return struct.unpack(">IIBBBBB", body)


def decode_png_rgba16(data):
    """A plain PNG reader for 16-bit RGBA (all five filter types); returns rows of ints."""
    w, h, depth, ctype, _, _, interlace = png_ihdr(data)
    assert (depth, ctype, interlace) == (16, 6, 0)
    raw = zlib.decompress(b"".join(b for k, b in png_chunks(data) if k == b"IDAT"))
    bpp, stride = 8, w * 8
    assert len(raw) == h * (stride + 1)
    prev = bytearray(stride)
    rows = []
    for y in range(h):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if ftype == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif ftype == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, prev))
        elif ftype == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif ftype == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        else:
            assert ftype == 0, f"unknown filter {ftype}"
        rows.append(struct.unpack(f">{w * 4}H", bytes(line)))
        prev = line
    return w, h, rows


def ico_entries(data):
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    assert (reserved, kind) == (0, 1)
    entries = []
    for i in range(count):
        w, h, colours, res, planes, bits, size, offset = struct.unpack(
            "<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
        assert res == 0 and planes == 1
        assert offset + size <= len(data)
        entries.append((w or 256, h or 256, colours, bits, data[offset:offset + size]))
    return entries


@pytest.mark.parametrize("rel,width,height", JPEGS)
def test_jpeg_is_baseline_jfif_ycbcr(rel, width, height):
    segments = list(jpeg_segments(read(rel)))
    marker, app0 = segments[0]
    assert marker == 0xE0 and app0[:5] == b"JFIF\x00"
    frames = [(m, p) for m, p in segments if 0xC0 <= m <= 0xCF and m not in (0xC4, 0xC8, 0xCC)]
    assert [m for m, _ in frames] == [0xC0], "must be one baseline (SOF0) frame"
    precision, h, w, ncomp = struct.unpack(">BHHB", frames[0][1][:6])
    assert (precision, w, h, ncomp) == (8, width, height, 3)
    ids = [frames[0][1][6 + 3 * i] for i in range(3)]
    assert ids == [1, 2, 3]  # JFIF's Y, Cb, Cr


def test_owl_stays_small():
    assert 1000 <= len(read("lexomat/res/owl.jpg")) <= 6000


def test_jpegs_have_content():
    from PIL import Image, ImageStat
    for rel, _, _ in JPEGS:
        with Image.open(os.path.join(REPO, rel)) as im:
            spread = ImageStat.Stat(im.convert("L")).stddev[0]
        assert spread > 20, f"{rel} looks blank"


def test_owl_is_on_white():
    from PIL import Image
    with Image.open(os.path.join(REPO, "lexomat/res/owl.jpg")) as im:
        rgb = im.convert("RGB")
        corners = [rgb.getpixel(p) for p in ((1, 1), (98, 1), (1, 60), (98, 60))]
    assert all(min(c) >= 245 for c in corners), corners


def test_kaiser_png_layout_and_transparency():
    data = read(KAISER)
    assert png_ihdr(data) == (420, 420, 16, 6, 0, 0, 0)
    w, h, rows = decode_png_rgba16(data)
    alphas = [row[i] for row in rows for i in range(3, w * 4, 4)]
    clear = sum(1 for a in alphas if a == 0) / len(alphas)
    solid = sum(1 for a in alphas if a == 65535) / len(alphas)
    assert 0.35 <= clear <= 0.65
    assert clear + solid >= 0.97, "only the rim may be partly transparent"
    corners = [rows[0][3], rows[0][w * 4 - 1], rows[h - 1][3], rows[h - 1][w * 4 - 1]]
    assert corners == [0, 0, 0, 0]
    centre = rows[h // 2][(w // 2) * 4 + 3]
    assert centre == 65535
    # 16 bits in use, not 8-bit values widened
    assert any(v % 257 for row in rows[h // 2 - 5:h // 2 + 5] for v in row)


@pytest.mark.parametrize("rel,layout", ICONS)
def test_ico_layout(rel, layout):
    entries = ico_entries(read(rel))
    assert [(w, bits, payload[:8] == b"\x89PNG\r\n\x1a\n")
            for w, _, _, bits, payload in entries] == layout
    for (w, h, colours, bits, payload), (size, _, is_png) in zip(entries, layout):
        assert w == h == size
        if is_png:
            assert png_ihdr(payload)[:4] == (size, size, 8, 6)
            continue
        hdr = struct.unpack("<IiiHHIIiiII", payload[:40])
        assert hdr[0] == 40 and hdr[1] == size and hdr[2] == 2 * size
        assert hdr[3] == 1 and hdr[4] == bits and hdr[5] == 0
        palette = 16 * 4 if bits == 4 else 0
        xor = ((size * bits + 31) // 32) * 4 * size
        mask = ((size + 31) // 32) * 4 * size
        assert len(payload) == 40 + palette + xor + mask
        assert colours == (16 if bits == 4 else 0)
        if bits == 4:
            assert hdr[9] in (0, 16)


def _mask_bits(payload, size, start):
    stride = ((size + 31) // 32) * 4
    bits = []
    for y in range(size):
        row = payload[start + y * stride:start + (y + 1) * stride]
        bits.append([(row[x // 8] >> (7 - x % 8)) & 1 for x in range(size)])
    return bits


@pytest.mark.parametrize("rel", [rel for rel, layout in ICONS if layout[0][1] == 32])
def test_32bit_masks_match_alpha(rel):
    for size, _, _, bits, payload in ico_entries(read(rel)):
        if payload[:4] == b"\x89PNG":
            continue
        mask = _mask_bits(payload, size, 40 + size * size * 4)
        alpha = [[payload[40 + (y * size + x) * 4 + 3] for x in range(size)]
                 for y in range(size)]
        assert all((a == 0) == bool(m) for ar, mr in zip(alpha, mask) for a, m in zip(ar, mr))
        opaque = sum(a == 255 for row in alpha for a in row) / size ** 2
        assert 0.3 < opaque < 0.97, f"{rel} {size}px: {opaque:.2f} opaque"


def test_lexomat_icon_uses_palette_and_mask():
    (size, _, _, _, payload), = ico_entries(read("lexomat/res/MAINICON.ico"))
    pixels = payload[40 + 64:40 + 64 + 16 * 32]
    indices = {b >> 4 for b in pixels} | {b & 15 for b in pixels}
    assert len(indices) >= 8, "a 16-colour icon that uses few colours"
    mask = _mask_bits(payload, 32, 40 + 64 + 16 * 32)
    clear = sum(map(sum, mask))
    assert 0 < clear < 32 * 32 * 0.5


def _content(rel, root):
    data = read(rel, root)
    if rel.endswith(".jpg"):
        from PIL import Image
        with Image.open(os.path.join(root, rel)) as im:
            return im.convert("RGB").tobytes()
    if rel.endswith(".png"):
        return decode_png_rgba16(data)[2]
    return data


def test_script_regenerates_the_committed_files(tmp_path):
    script = os.path.join(REPO, "tools", "draw_assets.py")
    subprocess.run([sys.executable, script, "--out", str(tmp_path)], check=True,
                   stdout=subprocess.DEVNULL)
    for rel in [r for r, _, _ in JPEGS] + [r for r, _ in ICONS] + [KAISER]:
        assert _content(rel, str(tmp_path)) == _content(rel, REPO), f"{rel} differs"
