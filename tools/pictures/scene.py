"""The splash picture, the about picture and the program icon.

The scene: a mine going up in flames at the left, a sapper in camouflage kneeling in the
middle and probing the ground, a black night sky with the rings of a lens flare at the right.
Qt's SVG renderer knows no filters and no clipping, so glows are radial gradients and the
camouflage patches are placed inside their limbs by computation.
"""

import math
import random

from svg import document
import lettering

DEFS = """
<linearGradient id="sky" x1="0" y1="0" x2="1" y2="0">
<stop offset="0" stop-color="#2e0d02"/><stop offset="0.32" stop-color="#100402"/><stop offset="0.6" stop-color="#020103"/><stop offset="1" stop-color="#000005"/>
</linearGradient>
<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">
<stop offset="0" stop-color="#ffb040" stop-opacity="0.85"/><stop offset="0.3" stop-color="#ff6a10" stop-opacity="0.4"/>
<stop offset="0.65" stop-color="#a02400" stop-opacity="0.14"/><stop offset="1" stop-color="#400800" stop-opacity="0"/>
</radialGradient>
<radialGradient id="core" cx="0.5" cy="0.5" r="0.5">
<stop offset="0" stop-color="#ffffff"/><stop offset="0.2" stop-color="#fff6c0"/><stop offset="0.45" stop-color="#ffd24a" stop-opacity="0.95"/>
<stop offset="0.75" stop-color="#ff8a12" stop-opacity="0.55"/><stop offset="1" stop-color="#ff5000" stop-opacity="0"/>
</radialGradient>
<radialGradient id="billow" cx="0.5" cy="0.5" r="0.5" fx="0.36" fy="0.3">
<stop offset="0" stop-color="#fff0a0"/><stop offset="0.3" stop-color="#ffb030"/><stop offset="0.66" stop-color="#e8520e" stop-opacity="0.95"/>
<stop offset="0.86" stop-color="#a02408" stop-opacity="0.5"/><stop offset="1" stop-color="#3a0800" stop-opacity="0"/>
</radialGradient>
<radialGradient id="ember" cx="0.5" cy="0.5" r="0.5" fx="0.4" fy="0.35">
<stop offset="0" stop-color="#ff9a30" stop-opacity="0.95"/><stop offset="0.55" stop-color="#b02a06" stop-opacity="0.8"/>
<stop offset="0.85" stop-color="#4a0c02" stop-opacity="0.45"/><stop offset="1" stop-color="#200400" stop-opacity="0"/>
</radialGradient>
<radialGradient id="smoke" cx="0.5" cy="0.5" r="0.5" fx="0.45" fy="0.62">
<stop offset="0" stop-color="#5a3a26" stop-opacity="0.9"/><stop offset="0.55" stop-color="#2a1a12" stop-opacity="0.75"/>
<stop offset="1" stop-color="#0a0605" stop-opacity="0"/>
</radialGradient>
<linearGradient id="ground" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#2a1a0e"/><stop offset="0.4" stop-color="#140c06"/><stop offset="1" stop-color="#050302"/>
</linearGradient>
<radialGradient id="groundGlow" cx="0.5" cy="0.5" r="0.5">
<stop offset="0" stop-color="#ff8a2a" stop-opacity="0.7"/><stop offset="0.45" stop-color="#c04010" stop-opacity="0.3"/>
<stop offset="1" stop-color="#601800" stop-opacity="0"/>
</radialGradient>
<linearGradient id="rim" x1="0" y1="0" x2="1" y2="0.25">
<stop offset="0" stop-color="#ff9a3a" stop-opacity="0.7"/><stop offset="0.25" stop-color="#ff7a20" stop-opacity="0.14"/>
<stop offset="0.5" stop-color="#000000" stop-opacity="0.15"/><stop offset="1" stop-color="#000000" stop-opacity="0.65"/>
</linearGradient>
<linearGradient id="visor" x1="0" y1="0" x2="1" y2="1">
<stop offset="0" stop-color="#d8f0ff" stop-opacity="0.55"/><stop offset="0.5" stop-color="#8ab8d8" stop-opacity="0.2"/>
<stop offset="1" stop-color="#4a7898" stop-opacity="0.4"/>
</linearGradient>
<linearGradient id="steel" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#f0e0c8"/><stop offset="0.5" stop-color="#8a8a8a"/><stop offset="1" stop-color="#2a2a2a"/>
</linearGradient>
<radialGradient id="star" cx="0.5" cy="0.5" r="0.5">
<stop offset="0" stop-color="#ffffff"/><stop offset="0.12" stop-color="#f0f8ff" stop-opacity="0.95"/>
<stop offset="0.35" stop-color="#9ccfff" stop-opacity="0.3"/><stop offset="1" stop-color="#2050a0" stop-opacity="0"/>
</radialGradient>
<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5">
<stop offset="0" stop-color="#a0d0ff" stop-opacity="0"/><stop offset="0.78" stop-color="#a0d0ff" stop-opacity="0"/>
<stop offset="0.86" stop-color="#70b0ff" stop-opacity="0.16"/><stop offset="0.92" stop-color="#ffb070" stop-opacity="0.12"/>
<stop offset="1" stop-color="#ff7040" stop-opacity="0"/>
</radialGradient>
<radialGradient id="flareDisc" cx="0.5" cy="0.5" r="0.5">
<stop offset="0" stop-color="#80ffc0" stop-opacity="0.05"/><stop offset="0.8" stop-color="#60e0a0" stop-opacity="0.14"/>
<stop offset="1" stop-color="#60e0a0" stop-opacity="0.32"/>
</radialGradient>
<radialGradient id="flareBlue" cx="0.5" cy="0.5" r="0.5">
<stop offset="0" stop-color="#6080ff" stop-opacity="0.22"/><stop offset="1" stop-color="#6080ff" stop-opacity="0"/>
</radialGradient>
<linearGradient id="streakH" x1="0" y1="0" x2="1" y2="0">
<stop offset="0" stop-color="#9ccfff" stop-opacity="0"/><stop offset="0.5" stop-color="#ffffff" stop-opacity="0.9"/>
<stop offset="1" stop-color="#9ccfff" stop-opacity="0"/>
</linearGradient>
<linearGradient id="streakV" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#9ccfff" stop-opacity="0"/><stop offset="0.5" stop-color="#ffffff" stop-opacity="0.8"/>
<stop offset="1" stop-color="#9ccfff" stop-opacity="0"/>
</linearGradient>
<linearGradient id="skin" x1="0" y1="0" x2="1" y2="0">
<stop offset="0" stop-color="#e0a070"/><stop offset="0.6" stop-color="#8a5a3c"/><stop offset="1" stop-color="#4a2e20"/>
</linearGradient>
"""

CAMO = ["#4a5230", "#2c3418", "#54442c", "#1c1e12", "#3e4a26"]


def _fmt(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def _points(points):
    return " ".join(f"{_fmt(x)},{_fmt(y)}" for x, y in points)


def _inside(point, polygon):
    x, y = point
    inside = False
    for i in range(len(polygon)):
        (x1, y1), (x2, y2) = polygon[i], polygon[(i + 1) % len(polygon)]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            inside = not inside
    return inside


def _edge_distance(point, polygon):
    px, py = point
    best = 1e9
    for i in range(len(polygon)):
        (x1, y1), (x2, y2) = polygon[i], polygon[(i + 1) % len(polygon)]
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy or 1)))
        best = min(best, math.hypot(px - x1 - t * dx, py - y1 - t * dy))
    return best


def _blob(cx, cy, r, rng):
    """An irregular closed patch around (cx, cy) no farther than r."""
    n = 7
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + rng.uniform(-0.3, 0.3)
        rr = r * rng.uniform(0.55, 1.0)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * 0.7))
    d = f"M{_fmt((pts[-1][0] + pts[0][0]) / 2)} {_fmt((pts[-1][1] + pts[0][1]) / 2)}"
    for i in range(n):
        p, q = pts[i], pts[(i + 1) % n]
        d += f"Q{_fmt(p[0])} {_fmt(p[1])} {_fmt((p[0] + q[0]) / 2)} {_fmt((p[1] + q[1]) / 2)}"
    return d + "Z"


def _smooth(polygon):
    """A closed curve through the midpoints of the polygon's sides, rounding its corners."""
    n = len(polygon)
    mid = [((polygon[i][0] + polygon[(i + 1) % n][0]) / 2, (polygon[i][1] + polygon[(i + 1) % n][1]) / 2)
           for i in range(n)]
    d = f"M{_fmt(mid[-1][0])} {_fmt(mid[-1][1])}"
    for i in range(n):
        d += f"Q{_fmt(polygon[i][0])} {_fmt(polygon[i][1])} {_fmt(mid[i][0])} {_fmt(mid[i][1])}"
    return d + "Z"


def _camo_part(polygon, rng, base="#3a4222", patch=4.0):
    """A limb in camouflage: base colour, patches kept inside, then the fire's light on it."""
    shape = _smooth(polygon)
    out = [f'<path d="{shape}" fill="{base}"/>']
    xs = [p[0] for p in polygon]
    ys = [p[1] for p in polygon]
    tries = int((max(xs) - min(xs)) * (max(ys) - min(ys)) / (patch * patch) * 2.2) + 6
    for _ in range(tries):
        c = (rng.uniform(min(xs), max(xs)), rng.uniform(min(ys), max(ys)))
        if not _inside(c, polygon):
            continue
        r = min(patch * rng.uniform(0.6, 1.3), _edge_distance(c, polygon) - 1.6)
        if r < 1.0:
            continue
        out.append(f'<path d="{_blob(c[0], c[1], r, rng)}" fill="{rng.choice(CAMO)}"/>')
    out.append(f'<path d="{shape}" fill="url(#rim)" stroke="#0a0c06" stroke-width="0.7"/>')
    return "\n".join(out)


def sky(width, height):
    return f'<rect width="{width}" height="{height}" fill="url(#sky)"/>'


def stars(x0, y0, x1, y1, count, seed):
    rng = random.Random(seed)
    out = []
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.choice([0.35, 0.4, 0.5, 0.6, 0.8])
        out.append(f'<circle cx="{_fmt(x)}" cy="{_fmt(y)}" r="{r}" fill="#fff" fill-opacity="{rng.uniform(0.3, 0.9):.2f}"/>')
    return "\n".join(out)


def explosion(cx, cy, size, seed):
    """A fireball of billowing flame under a pall of smoke, with sparks and flying dirt."""
    rng = random.Random(seed)
    s = size
    out = [f'<circle cx="{cx}" cy="{cy}" r="{_fmt(2.2 * s)}" fill="url(#glow)"/>']
    for _ in range(16):  # a pall of smoke above and behind
        x = cx + rng.uniform(-1.1, 1.1) * s
        y = cy - rng.uniform(0.5, 1.25) * s
        out.append(f'<circle cx="{_fmt(x)}" cy="{_fmt(y)}" r="{_fmt(rng.uniform(0.3, 0.55) * s)}" fill="url(#smoke)"/>')
    puffs = []
    for _ in range(70):  # the fireball
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(0, 1) ** 0.6
        x = cx + math.cos(a) * d * 0.78 * s
        y = cy + math.sin(a) * d * 0.55 * s - 0.1 * s
        r = (0.3 - 0.15 * d) * s * rng.uniform(0.7, 1.25)
        puffs.append((d, x, y, r))
    for i in range(14):  # a column of flame rising into the smoke
        t = i / 13
        x = cx + rng.uniform(-0.12, 0.12) * s + 0.08 * s * math.sin(t * 5)
        y = cy - (0.3 + 0.75 * t) * s
        puffs.append((0.55 + 0.45 * t, x, y, (0.26 - 0.12 * t) * s * rng.uniform(0.8, 1.2)))
    puffs.sort(reverse=True)  # the outer, darker flames first
    for d, x, y, r in puffs:
        fill = "url(#ember)" if d > 0.8 else "url(#billow)"
        out.append(f'<circle cx="{_fmt(x)}" cy="{_fmt(y)}" r="{_fmt(r)}" fill="{fill}"/>')
    for _ in range(16):  # streaks of burning debris
        a = rng.uniform(-math.pi * 0.95, -math.pi * 0.05) if rng.random() < 0.8 else rng.uniform(0, math.pi)
        r0 = 0.35 * s
        r1 = rng.uniform(0.7, 1.4) * s
        w = rng.uniform(0.006, 0.014) * s
        ux, uy = math.cos(a), math.sin(a)
        p0 = (cx + ux * r0 - uy * w, cy + uy * r0 + ux * w)
        p1 = (cx + ux * r0 + uy * w, cy + uy * r0 - ux * w)
        p2 = (cx + ux * r1, cy + uy * r1)
        out.append(f'<polygon points="{_points([p0, p1, p2])}" fill="#ffd070" fill-opacity="{rng.uniform(0.35, 0.8):.2f}"/>')
    for _ in range(40):  # sparks
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(0.5, 1.5) * s
        x, y = cx + math.cos(a) * d, cy + math.sin(a) * d * 0.8
        out.append(f'<circle cx="{_fmt(x)}" cy="{_fmt(y)}" r="{_fmt(rng.uniform(0.005, 0.018) * s)}" fill="#ffe090" fill-opacity="{rng.uniform(0.5, 1):.2f}"/>')
    for _ in range(12):  # clods of earth against the light
        a = rng.uniform(-math.pi * 0.9, -math.pi * 0.1)
        d = rng.uniform(0.45, 1.1) * s
        x, y = cx + math.cos(a) * d, cy + math.sin(a) * d * 0.8
        r = rng.uniform(0.015, 0.04) * s
        pts = [(x + r * math.cos(t) * rng.uniform(0.6, 1.2), y + r * math.sin(t) * rng.uniform(0.6, 1.2))
               for t in [i * math.pi / 3 for i in range(6)]]
        out.append(f'<polygon points="{_points(pts)}" fill="#140804"/>')
    out.append(f'<ellipse cx="{cx}" cy="{_fmt(cy - 0.05 * s)}" rx="{_fmt(0.45 * s)}" ry="{_fmt(0.38 * s)}" fill="url(#core)"/>')
    return "\n".join(out)


def ground(width, height, horizon, seed, glow_x, glow_w):
    rng = random.Random(seed)
    pts = [(0, horizon)]
    x = 0.0
    while x < width:
        x += rng.uniform(12, 30)
        pts.append((min(x, width), horizon + rng.uniform(-2.5, 2.5)))
    d = f"M0 {height} " + " ".join(f"L{_fmt(px)} {_fmt(py)}" for px, py in pts) + f" L{width} {height} Z"
    out = [f'<path d="{d}" fill="url(#ground)"/>',
           f'<ellipse cx="{glow_x}" cy="{horizon + 4}" rx="{glow_w}" ry="{_fmt(glow_w * 0.22)}" fill="url(#groundGlow)"/>']
    for _ in range(int(width / 6)):  # stones and clods
        sx = rng.uniform(0, width)
        sy = rng.uniform(horizon + 4, height)
        near = max(0.0, 1 - abs(sx - glow_x) / (glow_w * 1.3))
        r = 0.4 + (sy - horizon) * rng.uniform(0.01, 0.03)
        out.append(f'<ellipse cx="{_fmt(sx)}" cy="{_fmt(sy)}" rx="{_fmt(r * 1.8)}" ry="{_fmt(r)}" fill="#000" fill-opacity="0.5"/>')
        if near > 0.1:
            out.append(f'<ellipse cx="{_fmt(sx - r * 0.4)}" cy="{_fmt(sy - r * 0.5)}" rx="{_fmt(r)}" ry="{_fmt(r * 0.4)}" fill="#ff9a40" fill-opacity="{near * 0.6:.2f}"/>')
    for _ in range(int(width / 16)):  # tufts of dry grass on the skyline
        gx = rng.uniform(0, width)
        gy = horizon + rng.uniform(-1, 3)
        tall = rng.uniform(0.5, 1.6)
        blades = " ".join(f"M{_fmt(gx + rng.uniform(-1, 1))} {_fmt(gy)} q{_fmt(rng.uniform(-1, 1))} {_fmt(-2 * tall)} {_fmt(rng.uniform(-3, 3) * tall)} {_fmt(-rng.uniform(3, 6) * tall)}"
                          for _ in range(rng.randint(3, 6)))
        out.append(f'<path d="{blades}" stroke="#0c0804" stroke-width="0.6" fill="none"/>')
    return "\n".join(out)


def lens_flare(sx, sy, toward, scale=1.0):
    """A bright light with its glow, streaks, halo rings and ghosts along the line to `toward`."""
    k = scale
    out = [f'<circle cx="{sx}" cy="{sy}" r="{_fmt(62 * k)}" fill="url(#halo)"/>',
           f'<circle cx="{sx}" cy="{sy}" r="{_fmt(40 * k)}" fill="url(#star)" fill-opacity="0.5"/>',
           f'<circle cx="{sx}" cy="{sy}" r="{_fmt(16 * k)}" fill="url(#star)"/>',
           f'<ellipse cx="{sx}" cy="{sy}" rx="{_fmt(110 * k)}" ry="{_fmt(1.3 * k)}" fill="url(#streakH)"/>',
           f'<ellipse cx="{sx}" cy="{sy}" rx="{_fmt(1.1 * k)}" ry="{_fmt(42 * k)}" fill="url(#streakV)"/>',
           f'<ellipse cx="{sx}" cy="{sy}" rx="{_fmt(30 * k)}" ry="{_fmt(0.8 * k)}" fill="url(#streakH)" transform="rotate(35 {sx} {sy})"/>',
           f'<ellipse cx="{sx}" cy="{sy}" rx="{_fmt(30 * k)}" ry="{_fmt(0.8 * k)}" fill="url(#streakH)" transform="rotate(-35 {sx} {sy})"/>',
           f'<circle cx="{sx}" cy="{sy}" r="{_fmt(26 * k)}" fill="none" stroke="#9ccfff" stroke-opacity="0.22" stroke-width="{_fmt(1.2 * k)}"/>']
    tx, ty = toward
    ghosts = [(0.22, 5, "disc"), (0.38, 11, "ring"), (0.5, 4, "blue"), (0.62, 12, "disc"),
              (0.78, 7, "blue"), (0.95, 18, "ring")]
    for t, r, kind in ghosts:
        gx, gy = sx + (tx - sx) * t, sy + (ty - sy) * t
        r *= k
        if kind == "ring":
            out.append(f'<circle cx="{_fmt(gx)}" cy="{_fmt(gy)}" r="{_fmt(r)}" fill="none" stroke="#ffb070" stroke-opacity="0.22" stroke-width="{_fmt(1.6 * k)}"/>')
            out.append(f'<circle cx="{_fmt(gx)}" cy="{_fmt(gy)}" r="{_fmt(r * 0.86)}" fill="none" stroke="#70c0ff" stroke-opacity="0.16" stroke-width="{_fmt(1.2 * k)}"/>')
        elif kind == "disc":
            out.append(f'<circle cx="{_fmt(gx)}" cy="{_fmt(gy)}" r="{_fmt(r)}" fill="url(#flareDisc)"/>')
        else:
            out.append(f'<circle cx="{_fmt(gx)}" cy="{_fmt(gy)}" r="{_fmt(r)}" fill="url(#flareBlue)"/>')
    return "\n".join(out)


def sapper(seed):
    """A sapper kneeling on his right knee, facing left, pushing a probe into the ground.

    Drawn in its own frame: he kneels on the line y = 190, his probe's tip at x = 150,
    his back foot near x = 300, his helmet's top near y = 74.
    """
    rng = random.Random(seed)
    out = []
    # Shadow on the ground.
    out.append('<ellipse cx="238" cy="191" rx="66" ry="4" fill="#000" fill-opacity="0.6"/>')
    # Far arm (his left), behind the body.
    out.append(_camo_part([(234, 124), (248, 130), (238, 148), (216, 160), (198, 166), (192, 159), (210, 148), (226, 134)], rng))
    # Back leg: thigh down to the knee on the ground, shin back along it, the boot.
    out.append(_camo_part([(244, 154), (264, 155), (277, 171), (283, 186), (270, 192), (258, 184), (246, 170)], rng))
    out.append(_camo_part([(266, 178), (296, 180), (304, 186), (302, 192), (266, 192)], rng))
    out.append('<path d="M296 178 Q306 176 312 184 L313 191 L298 191 Z" fill="#15120c"/>')
    out.append('<path d="M298 179 Q305 178 310 183" stroke="#ff8a30" stroke-opacity="0.3" stroke-width="0.8" fill="none"/>')
    # Torso leaning forward, with a pack on the back.
    out.append(_camo_part([(214, 124), (226, 116), (250, 113), (263, 121), (269, 138), (265, 156), (256, 167), (238, 169), (226, 159), (218, 145)], rng, patch=5))
    out.append(_camo_part([(248, 109), (267, 112), (278, 125), (277, 146), (267, 153), (255, 148), (250, 128)], rng, base="#3c4a22", patch=3.5))
    out.append('<path d="M222 150 L262 160" stroke="#1a1a10" stroke-width="3"/>')  # belt
    out.append('<rect x="232" y="150" width="8" height="8" rx="1" fill="#2e3018" transform="rotate(14 236 154)"/>')
    # Front leg: thigh forward to the raised knee, shin down to the boot.
    out.append(_camo_part([(232, 148), (250, 152), (250, 166), (236, 171), (214, 167), (200, 162), (199, 151), (212, 147)], rng))
    out.append(_camo_part([(197, 152), (213, 153), (217, 170), (215, 185), (203, 186), (200, 170)], rng))
    out.append('<path d="M200 182 L216 182 L218 191 L192 191 Q192 185 200 182 Z" fill="#15120c"/>')
    out.append('<path d="M193 189 Q194 184 201 182.5" stroke="#ff8a30" stroke-opacity="0.45" stroke-width="0.8" fill="none"/>')
    # The probe: a long steel rod from the hands into the earth.
    out.append('<path d="M211 151 L151 191" stroke="#101010" stroke-width="2.6" stroke-linecap="round"/>')
    out.append('<path d="M211 151 L151 191" stroke="url(#steel)" stroke-width="1.4" stroke-linecap="round"/>')
    out.append('<path d="M204 156 L214 149" stroke="#2a2216" stroke-width="4" stroke-linecap="round"/>')  # grip
    out.append('<circle cx="151.5" cy="190.5" r="2.4" fill="#ffd080" fill-opacity="0.35"/>')
    # Near arm (his right) reaching down to the probe, gloved hands on the grip.
    out.append(_camo_part([(220, 119), (238, 125), (232, 142), (219, 153), (209, 159), (202, 152), (211, 142), (216, 130)], rng))
    out.append('<ellipse cx="206" cy="154" rx="5" ry="4" fill="#1e1a12" transform="rotate(-30 206 154)"/>')
    out.append('<ellipse cx="198" cy="161" rx="4.4" ry="3.6" fill="#1e1a12" transform="rotate(-30 198 161)"/>')
    out.append('<path d="M202 151 Q204 149 207 150 M194 158 Q196 156 199 157" stroke="#ff9a40" stroke-opacity="0.5" stroke-width="0.8" fill="none"/>')
    # Head in profile behind the shield, the collar turned up around the neck.
    out.append('<ellipse cx="213" cy="107" rx="11" ry="13" fill="url(#skin)"/>')
    out.append('<path d="M205 98 Q200 101 200.5 105 L196.5 109.5 L200 111.2 Q199 114 201.2 115.6 Q200.4 119.6 204.5 121.5 L214 122 L214 98 Z" fill="url(#skin)"/>')
    out.append('<path d="M216.5 105 Q219 107.5 216.5 111" stroke="#3a2418" stroke-width="0.9" fill="none"/>')
    out.append('<path d="M201.5 103.5 Q203.5 102.6 205.5 104" stroke="#1a0e08" stroke-width="0.9" fill="none"/>')
    out.append('<path d="M201.3 104.8 L203.6 105.2" stroke="#f0f0f0" stroke-opacity="0.7" stroke-width="0.6"/>')
    out.append('<path d="M200.8 115.6 L203.8 115.3" stroke="#4a2418" stroke-width="0.7"/>')
    out.append(_camo_part([(203, 120), (220, 115), (233, 121), (228, 131), (210, 132)], rng, patch=3))
    # Helmet: a steel dome under a camouflage cover, with its rim.
    helmet = [(192, 101), (194, 91), (198, 84), (205, 77), (214, 73), (224, 73), (232, 77), (238, 84), (242, 93), (243, 101)]
    out.append(_camo_part(helmet, rng, base="#4a5226", patch=3.2))
    out.append('<path d="M190 99.5 Q215 95 244 101" stroke="#262a14" stroke-width="3" stroke-linecap="round" fill="none"/>')
    out.append('<path d="M197 87 Q203 77 214 75" stroke="#ffb060" stroke-opacity="0.55" stroke-width="1.4" fill="none" stroke-linecap="round"/>')
    out.append('<path d="M228 101 Q236 112 232 122" stroke="#1c1e10" stroke-width="1.2" fill="none"/>')  # chin strap
    # The clear face shield hanging from the rim, catching the fire.
    out.append('<path d="M194 100 Q186 110 190 124 Q196 128 207 126 Q202 114 206 100 Z" fill="url(#visor)" stroke="#d8f0ff" stroke-opacity="0.6" stroke-width="0.7"/>')
    out.append('<path d="M192 104 Q188.5 112 191 120" stroke="#ffffff" stroke-opacity="0.7" stroke-width="0.9" fill="none" stroke-linecap="round"/>')
    out.append('<path d="M190.6 110 Q190.4 116 193 121" stroke="#ffa040" stroke-opacity="0.55" stroke-width="0.8" fill="none"/>')
    return "\n".join(out)


def splash():
    body = [sky(450, 235),
            stars(250, 0, 450, 170, 90, 11),
            stars(0, 0, 250, 60, 12, 12),
            lens_flare(392, 46, (300, 150)),
            explosion(92, 128, 78, 5),
            ground(450, 235, 189, 7, 100, 150),
            sapper(3),
            lettering.words("Veltrano", 346, 196, 7.5, 1.1, "#e8e8e8"),
            lettering.words("Kalvorine", 283, 225, 22, 2.6, "#ffffff", glow=True)]
    return document(450, 235, "\n".join(body), defs=DEFS)


def about():
    body = [sky(90, 200),
            stars(0, 0, 90, 140, 18, 21),
            lens_flare(80, 14, (30, 80), scale=0.35),
            explosion(42, 82, 46, 8),
            ground(90, 200, 187, 9, 30, 70),
            '<g transform="translate(-73 95) scale(0.5)">',
            sapper(3),
            '</g>']
    return document(90, 200, "\n".join(body), defs=DEFS)


def pictures():
    import icon
    result = {"splash.svg": splash(), "about.svg": about()}
    result.update(icon.pictures())
    return result
