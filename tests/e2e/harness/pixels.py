"""What a user sees of an area of the screen: its colours and the text drawn on it."""
from collections import Counter

from Xlib import X

from .waiting import wait_until


def region(display, x, y, width, height, drawable=None):
    """Rows of (r, g, b) of a screen area (a 24-bit TrueColor screen, as the harness runs), or of
    an area of `drawable` (an X window, read from its own server; x and y relative to it)."""
    source = drawable or display.screen.root
    image = source.get_image(int(x), int(y), int(width), int(height), X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    stride = len(data) // int(height)
    return [[(data[row * stride + 4 * col + 2], data[row * stride + 4 * col + 1],
              data[row * stride + 4 * col]) for col in range(int(width))]
            for row in range(int(height))]


def control_area(display, control, inset=2):
    """The pixels of a control's extents, `inset` pixels in from every side."""
    x, y, width, height = control.extents
    return region(display, x + inset, y + inset, width - 2 * inset, height - 2 * inset)


def dominant(rows):
    """The colour that covers most of the area: its background."""
    return Counter(p for row in rows for p in row).most_common(1)[0][0]


def luminance(rgb):
    def linear(channel):
        v = channel / 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    """WCAG contrast ratio of two colours, from 1 (the same) to 21 (black on white)."""
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def text_contrast(rows):
    """How far the strongest drawing on the area stands out from its background."""
    background = dominant(rows)
    return max(contrast(p, background) for row in rows for p in row)


def ink_box(rows, min_contrast=2.5):
    """(left, top, width, height) of what stands out from the background, or None."""
    background = dominant(rows)
    hits = [(col, row) for row, line in enumerate(rows) for col, p in enumerate(line)
            if contrast(p, background) >= min_contrast]
    if not hits:
        return None
    cols = [c for c, _ in hits]
    lines = [r for _, r in hits]
    return min(cols), min(lines), max(cols) - min(cols) + 1, max(lines) - min(lines) + 1


def hint_and_typed_contrast(display, fields, text):
    """How far each empty field's hint stands out from the field, and then how far `text` does
    once typed into the first field. Fields are read inside their frames."""
    def inside(field):
        return text_contrast(control_area(display, field, 5))

    hints = [inside(field) for field in fields]
    fields[0].type(text).wait_text(text)
    typed = wait_until(lambda: inside(fields[0]) != hints[0] and inside(fields[0]),
                       what="the typed text drawn in place of the hint")
    return hints, typed
