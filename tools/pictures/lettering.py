"""A small geometric stroke alphabet of our own, for the lettering of the splash picture.

Glyphs are drawn in units of a cap height of 10 with the baseline at y = 10 and the
x-height at y = 3; each is (advance width, path data). The letters become plain stroked
paths, so no font is needed where the picture is shown.
"""

GLYPHS = {
    "K": (6.6, "M0 0V10M6.4 0L0 6.2M2.2 4.1L6.6 10"),
    "V": (7.6, "M0 0L3.8 10L7.6 0"),
    "a": (6.4, "M6.4 3V10M6.4 6.5A3.2 3.5 0 1 0 6.4 6.51"),
    "e": (6.6, "M0.1 6.6H6.5A3.25 3.5 0 1 0 5.7 8.9"),
    "i": (0.0, "M0 3V10M0 0.4V0.6"),
    "l": (0.0, "M0 0V10"),
    "n": (5.6, "M0 3V10M0 5.9A2.8 2.9 0 0 1 5.6 5.9V10"),
    "o": (7.0, "M3.5 3A3.5 3.5 0 1 0 3.51 3Z"),
    "r": (3.8, "M0 3V10M0 6.2A3.4 3.4 0 0 1 3.8 3.1"),
    "t": (3.6, "M1.2 0V8.4A1.6 1.6 0 0 0 2.8 10H3.6M0 3H3.4"),
    "v": (6.0, "M0 3L3 10L6 3"),
}

GAP = 2.6  # between letters, in units


def _layout(text):
    x = 0.0
    parts = []
    for ch in text:
        width, path = GLYPHS[ch]
        parts.append((x, path))
        x += width + GAP
    return parts, x - GAP


def words(text, left, baseline, cap_height, stroke, colour, glow=False):
    """The text with its left edge at `left` and its baseline at `baseline`."""
    scale = cap_height / 10
    parts, _ = _layout(text)
    paths = "".join(f'<path transform="translate({x:.2f} 0)" d="{d}"/>' for x, d in parts)
    width = stroke / scale

    def group(stroke_colour, w, opacity, dx=0.0, dy=0.0):
        return (f'<g transform="translate({left + dx:.2f} {baseline - cap_height + dy:.2f}) scale({scale:.4f})" '
                f'fill="none" stroke="{stroke_colour}" stroke-opacity="{opacity}" stroke-width="{w:.3f}" '
                f'stroke-linecap="round" stroke-linejoin="round">{paths}</g>')

    layers = []
    if glow:
        layers.append(group("#ff7a20", width * 3.2, 0.12))
        layers.append(group("#ffb060", width * 2.0, 0.18))
    layers.append(group("#000000", width, 0.7, stroke * 0.6, stroke * 0.6))
    layers.append(group(colour, width, 1))
    return "\n".join(layers)


def width(text, cap_height):
    return _layout(text)[1] * cap_height / 10
