"""The program icon: a worried yellow face beside a grey spiked mine half buried in earth.

icon.svg is the scalable drawing (also used at 32, 48 and 64 pixels); icon-16.svg is the
same scene redrawn pixel by pixel, since at 16 pixels a scaled drawing turns to mush.
"""

import math

from svg import PixelCanvas, document

DEFS = """
<linearGradient id="iconSky" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#1d3f6e"/><stop offset="1" stop-color="#6fa6d6"/>
</linearGradient>
<linearGradient id="earth" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#8a5a2c"/><stop offset="1" stop-color="#4a2a12"/>
</linearGradient>
<radialGradient id="steelBall" cx="0.5" cy="0.5" r="0.5" fx="0.32" fy="0.3">
<stop offset="0" stop-color="#f4f4f4"/><stop offset="0.35" stop-color="#a8a8a8"/>
<stop offset="0.8" stop-color="#606060"/><stop offset="1" stop-color="#383838"/>
</radialGradient>
<radialGradient id="iconSkin" cx="0.38" cy="0.32" r="0.75">
<stop offset="0" stop-color="#fff7a0"/><stop offset="0.45" stop-color="#ffe21c"/><stop offset="1" stop-color="#e0a000"/>
</radialGradient>
<radialGradient id="drop" cx="0.4" cy="0.6" r="0.6">
<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#5ab0f0"/>
</radialGradient>
"""


def _scalable():
    cx, cy, r = 44, 44, 12.5
    spikes = []
    for i in range(8):
        a = math.radians(i * 45 - 90)
        ux, uy = math.cos(a), math.sin(a)
        if uy > 0.3:
            continue  # under the earth
        tip = (cx + ux * (r + 6.5), cy + uy * (r + 6.5))
        b1 = (cx + ux * r * 0.8 - uy * 3.2, cy + uy * r * 0.8 + ux * 3.2)
        b2 = (cx + ux * r * 0.8 + uy * 3.2, cy + uy * r * 0.8 - ux * 3.2)
        pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in (b1, tip, b2))
        spikes.append(f'<polygon points="{pts}" fill="#8c8c8c" stroke="#202020" stroke-width="1.2" stroke-linejoin="round"/>')
        spikes.append(f'<circle cx="{tip[0]:.1f}" cy="{tip[1]:.1f}" r="1.6" fill="#d8d8d8" stroke="#202020" stroke-width="0.8"/>')
    return f"""<rect width="64" height="64" fill="url(#iconSky)"/>
{''.join(spikes)}
<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#steelBall)" stroke="#202020" stroke-width="1.4"/>
<rect x="{cx - 7}" y="{cy - 8}" width="3.5" height="3.5" fill="#fff"/>
<path d="M0 64 V47 Q10 42 24 45 Q36 49 46 47 Q56 45 64 48 V64 Z" fill="url(#earth)"/>
<path d="M0 47 Q10 42 24 45 Q36 49 46 47 Q56 45 64 48" fill="none" stroke="#b07a40" stroke-width="1.4"/>
<path d="M6 54 h3 M16 58 h4 M30 55 h3 M42 59 h4 M54 54 h3 M24 61 h3" stroke="#2e1808" stroke-width="1.6" stroke-linecap="round"/>
<circle cx="20" cy="22" r="16" fill="url(#iconSkin)" stroke="#000" stroke-width="1.6"/>
<path d="M9.5 15.5 Q12.5 11.5 16.5 12.5 M23.5 12.5 Q27.5 11.5 30.5 15.5" fill="none" stroke="#000" stroke-width="1.8" stroke-linecap="round"/>
<ellipse cx="14" cy="19.5" rx="3.2" ry="3.8" fill="#fff" stroke="#000" stroke-width="1.2"/>
<ellipse cx="26" cy="19.5" rx="3.2" ry="3.8" fill="#fff" stroke="#000" stroke-width="1.2"/>
<circle cx="15.6" cy="21" r="1.8" fill="#000"/>
<circle cx="27.6" cy="21" r="1.8" fill="#000"/>
<path d="M12 31 Q14.5 28 17 30.5 T22 30.5 T27 30" fill="none" stroke="#000" stroke-width="1.8" stroke-linecap="round"/>
<path d="M6.5 10 Q3.5 15 6.5 17 Q9.5 15 6.5 10 Z" fill="url(#drop)" stroke="#1c5a98" stroke-width="0.8"/>"""


SMALL = [
    "ssOOOOOsssssssss",
    "sOYYYYYOssssssss",
    "OYwwYwwyOsssssss",
    "OYwkYwkyOsssssss",
    "OYYYYYYyOsssssss",
    "OYkYkYkyObbbbbbb",
    "OYYkYkYyObbSSbbb",
    "bOyyyyyObbbSSbbb",
    "bbOOOOObSbggggbS",
    "bbbbbbbbbghggGGb",
    "bbbbbbbSggggggGG",
    "tttbbttSgggggGGG",
    "eeetteeeeeeeeeee",
    "eedeeeeeedeeeeee",
    "eeeeeddeeeeeedde",
    "ddeeeeeeeeeddeee",
]


def _small():
    colours = {"s": (48, 92, 150), "b": (86, 138, 196), "O": (0, 0, 0), "Y": (255, 222, 0),
               "y": (220, 170, 0), "k": (0, 0, 0), "w": (255, 255, 255),
               "S": (36, 36, 36), "g": (150, 150, 150), "G": (100, 100, 100),
               "h": (240, 240, 240), "t": (176, 122, 64), "e": (120, 78, 36), "d": (70, 40, 16)}
    c = PixelCanvas(16, 16, colours["s"])
    for y, row in enumerate(SMALL):
        assert len(row) == 16, row
        for x, ch in enumerate(row):
            c.set(x, y, colours[ch])
    return c.svg()


def pictures():
    return {"icon.svg": document(64, 64, _scalable(), defs=DEFS),
            "icon-16.svg": _small()}
