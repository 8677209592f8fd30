"""The five faces of the face button, 23 x 23 on silver."""

from svg import document

SILVER = "#c0c0c0"

DEFS = """<radialGradient id="skin" cx="0.38" cy="0.32" r="0.75">
<stop offset="0" stop-color="#fff7a0"/>
<stop offset="0.45" stop-color="#ffe21c"/>
<stop offset="1" stop-color="#e8a800"/>
</radialGradient>
<radialGradient id="hand" cx="0.35" cy="0.3" r="0.8">
<stop offset="0" stop-color="#fff0e0"/>
<stop offset="1" stop-color="#f2b27a"/>
</radialGradient>"""


def _head(cx, cy=11.5):
    return (f'<circle cx="{cx}" cy="{cy}" r="9.5" fill="url(#skin)" stroke="#000" stroke-width="1"/>\n'
            f'<ellipse cx="{cx - 3.4}" cy="{cy - 4.6}" rx="2.6" ry="1.5" fill="#fff" fill-opacity="0.55"'
            f' transform="rotate(-30 {cx - 3.4} {cy - 4.6})"/>')


def _smiling(dx):
    return f"""<g transform="translate({dx} 0)">
{_head(11)}
<rect x="7" y="8" width="2" height="2" fill="#000"/>
<rect x="13" y="8" width="2" height="2" fill="#000"/>
<path d="M6.3 13.6 Q11 19.2 15.7 13.6" fill="none" stroke="#000" stroke-width="1.3" stroke-linecap="round"/>
</g>"""


def _tense():
    return f"""{_head(11)}
<path d="M5.6 6.6 L9.4 8.1 M16.4 6.6 L12.6 8.1" fill="none" stroke="#000" stroke-width="1.2" stroke-linecap="round"/>
<rect x="6" y="9" width="3" height="1" fill="#000"/>
<rect x="13" y="9" width="3" height="1" fill="#000"/>
<path d="M5.8 16 q1.3 -1.6 2.6 0 t2.6 0 t2.6 0 t2.6 0" fill="none" stroke="#000" stroke-width="1.1" stroke-linecap="round" stroke-linejoin="round"/>"""


def _won():
    return f"""{_head(11)}
<path d="M6 9.6 Q8 6.6 10 9.6 M12 9.6 Q14 6.6 16 9.6" fill="none" stroke="#000" stroke-width="1.2" stroke-linecap="round"/>
<path d="M5.2 12.5 H16.8 Q16.4 19 11 19 Q5.6 19 5.2 12.5 Z" fill="#7a0000"/>
<path d="M5.5 12.9 H16.5 Q16.45 14.3 16.2 15.1 H5.8 Q5.55 14.3 5.5 12.9 Z" fill="#fff"/>
<path d="M8.2 12.9 V15.1 M11 12.9 V15.1 M13.8 12.9 V15.1" stroke="#9a9a9a" stroke-width="0.6"/>
<path d="M8.4 18.2 Q11 16.6 13.6 18.2" fill="none" stroke="#e05050" stroke-width="1.2"/>
<path d="M5.2 12.5 H16.8 Q16.4 19 11 19 Q5.6 19 5.2 12.5 Z" fill="none" stroke="#000" stroke-width="1" stroke-linejoin="round"/>"""


def _finger(x0, x1, y):
    return (f'<path d="M{x0} {y} H{x1}" stroke="#000" stroke-width="2.4" stroke-linecap="round"/>\n'
            f'<path d="M{x0} {y} H{x1}" stroke="url(#hand)" stroke-width="1.6" stroke-linecap="round"/>')


def _lost():
    # Looking away to the right, eyes wide, a hand pressed over the mouth.
    fingers = "\n".join(_finger(x0, 16.5, y) for x0, y in ((8.6, 12.6), (7.4, 14.5), (7.8, 16.4), (9.2, 18.2)))
    return f"""{_head(11)}
<path d="M8.6 4.9 Q10.2 4.0 11.8 5.0 M14 5.1 Q15.6 4.5 16.9 5.8" fill="none" stroke="#000" stroke-width="0.9" stroke-linecap="round"/>
<ellipse cx="10.4" cy="8.7" rx="1.9" ry="2.4" fill="#fff" stroke="#000" stroke-width="0.9"/>
<ellipse cx="15.6" cy="9" rx="1.7" ry="2.3" fill="#fff" stroke="#000" stroke-width="0.9"/>
<rect x="11" y="8" width="1" height="2" fill="#000"/>
<rect x="16" y="8" width="1" height="2" fill="#000"/>
<path d="M15 12 Q19.6 12.4 20.8 16.8 L21.4 20.6 Q19 22.2 16.4 21.4 L15.6 19.6 Z" fill="url(#hand)" stroke="#000" stroke-width="0.9" stroke-linejoin="round"/>
{fingers}
<path d="M15.2 12.6 Q17.4 13.6 18 16.4" fill="none" stroke="#b86a30" stroke-width="0.7" stroke-linecap="round"/>"""


def face(index):
    body = {0: lambda: _smiling(0), 1: lambda: _smiling(1), 2: _tense,
            3: _won, 4: _lost}[index]()
    return document(23, 23, f'<rect width="23" height="23" fill="{SILVER}"/>\n{body}', defs=DEFS)
