"""Encoders for the exact file layouts the programs embed.

PIL writes the JPEGs and the PNG that sits inside an ICO; the 16-bit RGBA PNG and
the ICO containers are written by hand because PIL cannot produce those layouts.
"""
import io
import struct
import zlib

import numpy as np
from PIL import Image


def to_uint8(rgb):
    return (np.clip(rgb, 0.0, 1.0) * 255.0 + 0.5).astype(np.uint8)


def save_jpeg(path, rgb, quality):
    """Baseline JFIF, 4:2:0, from a float RGB array in [0, 1]."""
    image = Image.fromarray(to_uint8(rgb), "RGB")
    image.save(path, "JPEG", quality=quality, optimize=True, progressive=False,
               subsampling="4:2:0")


def _png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def _paeth_filter(raw, bpp):
    """Paeth-filters every row at once; the predictor only reads unfiltered bytes."""
    h, n = raw.shape
    a = np.zeros_like(raw, dtype=np.int16)
    b = np.zeros_like(raw, dtype=np.int16)
    c = np.zeros_like(raw, dtype=np.int16)
    r = raw.astype(np.int16)
    a[:, bpp:] = r[:, :-bpp]
    b[1:, :] = r[:-1, :]
    c[1:, bpp:] = r[:-1, :-bpp]
    p = a + b - c
    pa, pb, pc = np.abs(p - a), np.abs(p - b), np.abs(p - c)
    pred = np.where((pa <= pb) & (pa <= pc), a, np.where(pb <= pc, b, c))
    out = ((r - pred) & 0xFF).astype(np.uint8)
    return np.concatenate([np.full((h, 1), 4, np.uint8), out], axis=1)


def save_png_rgba16(path, rgba16):
    """Non-interlaced PNG, colour type 6, 16 bits per channel, from uint16 (h, w, 4)."""
    h, w, _ = rgba16.shape
    raw = rgba16.astype(">u2").tobytes()
    rows = np.frombuffer(raw, np.uint8).reshape(h, w * 8)
    ihdr = struct.pack(">IIBBBBB", w, h, 16, 6, 0, 0, 0)
    idat = zlib.compress(_paeth_filter(rows, 8).tobytes(), 9)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", ihdr)
                + _png_chunk(b"IDAT", idat) + _png_chunk(b"IEND", b""))


def _and_mask(transparent):
    """1 bit per pixel, bottom-up rows padded to 32 bits; 1 means see-through."""
    h, w = transparent.shape
    stride = ((w + 31) // 32) * 4
    bits = np.packbits(transparent[::-1].astype(np.uint8), axis=1)
    out = np.zeros((h, stride), np.uint8)
    out[:, :bits.shape[1]] = bits
    return out.tobytes()


def _dib_header(w, h, bits, image_size, colours_used=0):
    # Height is doubled: the XOR image and the AND mask are stacked.
    return struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, bits, 0, image_size, 0, 0,
                       colours_used, 0)


def dib32(rgba8):
    """A 32-bit BGRA icon image with its AND mask."""
    h, w, _ = rgba8.shape
    xor = rgba8[::-1][..., [2, 1, 0, 3]].tobytes()
    mask = _and_mask(rgba8[..., 3] == 0)
    return _dib_header(w, h, 32, len(xor) + len(mask)) + xor + mask


def dib4(indices, palette, transparent):
    """A 4-bit icon image: 16-entry palette, packed nibbles, AND mask."""
    h, w = indices.shape
    assert len(palette) == 16 and w % 8 == 0
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    idx = np.where(transparent, 0, indices).astype(np.uint8)[::-1]
    packed = (idx[:, 0::2] << 4) | idx[:, 1::2]
    stride = ((w // 2 + 3) // 4) * 4
    rows = np.zeros((h, stride), np.uint8)
    rows[:, :packed.shape[1]] = packed
    xor = rows.tobytes()
    mask = _and_mask(transparent)
    return _dib_header(w, h, 4, len(xor) + len(mask), 16) + pal + xor + mask


def png_bytes(rgba8):
    buf = io.BytesIO()
    Image.fromarray(rgba8, "RGBA").save(buf, "PNG", optimize=True)
    return buf.getvalue()


def save_ico(path, entries):
    """entries: (width, height, bit_count, colour_count, payload) in directory order."""
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    body = b""
    for w, h, bits, colours, payload in entries:
        out += struct.pack("<BBBBHHII", w % 256, h % 256, colours, 0, 1, bits,
                           len(payload), offset)
        offset += len(payload)
        body += payload
    with open(path, "wb") as f:
        f.write(out + body)
