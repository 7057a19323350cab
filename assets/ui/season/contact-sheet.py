#!/usr/bin/env python3
"""Draws docs/season-sprites.png: every sprite of this folder, labelled with its file name, plus a row of
the gauges and the timeline put together at part fills. Needs only python3 and rsvg-convert.

    python3 assets/ui/season/contact-sheet.py [output.png]
"""
import base64
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "docs", "season-sprites.png")
TMP = tempfile.mkdtemp(prefix="season-sheet-")

CELL_W, CELL_H, BOX, COLS, PAD = 250, 290, 200, 6, 20
WIDE = ("timeline-track.svg", "timeline-fill.svg")


def viewbox(name):
    text = open(os.path.join(HERE, name)).read()
    start = text.index('viewBox="') + len('viewBox="')
    _, _, w, h = (float(v) for v in text[start:text.index('"', start)].split())
    return w, h


def png(name, w, h):
    out = os.path.join(TMP, "%s-%dx%d.png" % (name, w, h))
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), os.path.join(HERE, name), "-o", out], check=True)
    return "data:image/png;base64," + base64.b64encode(open(out, "rb").read()).decode()


def fit(name, box):
    w, h = viewbox(name)
    s = box / max(w, h)
    return round(w * s), round(h * s)


def label(x, y, text, size=15):
    return ('<text x="%g" y="%g" font-family="DejaVu Sans" font-size="%d" fill="#3b261b" '
            'text-anchor="middle">%s</text>' % (x, y, size, text))


def pie(cx, cy, r, f):
    if f >= 1:
        return "M%g,%g a%g,%g 0 1 0 %g,0 a%g,%g 0 1 0 %g,0 Z" % (cx - r, cy, r, r, 2 * r, r, r, -2 * r)
    a = math.radians(-90 + 360 * f)
    return "M%g,%g L%g,%g A%g,%g 0 %d 1 %.2f,%.2f Z" % (
        cx, cy, cx, cy - r, r, r, 1 if f > 0.5 else 0, cx + r * math.cos(a), cy + r * math.sin(a))


names = sorted(n for n in os.listdir(HERE) if n.endswith(".svg"))
cells = [n for n in names if n not in WIDE]
parts = []
rows = (len(cells) + COLS - 1) // COLS
for i, name in enumerate(cells):
    x0 = PAD + (i % COLS) * CELL_W
    y0 = PAD + (i // COLS) * CELL_H
    parts.append('<rect x="%d" y="%d" width="%d" height="%d" rx="14" fill="#ffffff" fill-opacity="0.18"/>'
                 % (x0, y0, CELL_W - 10, CELL_H - 10))
    w, h = fit(name, BOX)
    parts.append('<image x="%g" y="%g" width="%d" height="%d" href="%s"/>'
                 % (x0 + (CELL_W - 10 - w) / 2, y0 + 10 + (BOX - h) / 2, w, h, png(name, w, h)))
    sw, sh = fit(name, 48)
    parts.append('<image x="%g" y="%g" width="%d" height="%d" href="%s"/>'
                 % (x0 + 8, y0 + CELL_H - 10 - 34 - sh, sw, sh, png(name, sw, sh)))
    parts.append(label(x0 + (CELL_W - 10) / 2, y0 + CELL_H - 22, name))

y = PAD + rows * CELL_H + 10
for name in WIDE:
    parts.append('<image x="%d" y="%d" width="1000" height="60" href="%s"/>' % (PAD + 245, y, png(name, 1000, 60)))
    parts.append(label(PAD + 120, y + 36, name))
    y += 90

# The sprites together, as the game lays them out, at part fills.
y += 10
parts.append(label(PAD + 120, y + 20, "together, part-filled:", 15))
track, fill = png("timeline-track.svg", 1000, 60), png("timeline-fill.svg", 1000, 60)
tx, ty = PAD + 245, y
parts.append('<image x="%d" y="%d" width="1000" height="60" href="%s"/>' % (tx, ty, track))
parts.append('<clipPath id="tl"><rect x="%d" y="%d" width="%g" height="60"/></clipPath>' % (tx, ty, 1000 * 0.54))
parts.append('<image x="%d" y="%d" width="1000" height="60" href="%s" clip-path="url(#tl)"/>' % (tx, ty, fill))
parts.append('<image x="%g" y="%d" width="80" height="80" href="%s"/>'
             % (tx + 540 - 40, ty - 66, png("timeline-month-marker.svg", 80, 80)))
parts.append(label(tx + 500, ty + 84, "timeline at 0.54 with its month marker"))
y += 120

gx = PAD + 40
level = 0.47
wx, wy = gx, y
parts.append('<image x="%d" y="%d" width="96" height="384" href="%s"/>' % (wx, wy, png("water-gauge-track.svg", 96, 384)))
parts.append('<clipPath id="wg"><rect x="%d" y="%g" width="96" height="%g"/></clipPath>'
             % (wx, wy + 384 * (1 - level), 384 * level))
parts.append('<image x="%d" y="%d" width="96" height="384" href="%s" clip-path="url(#wg)"/>'
             % (wx, wy, png("water-gauge-fill.svg", 96, 384)))
parts.append('<image x="%d" y="%d" width="96" height="384" href="%s"/>'
             % (wx, wy, png("water-gauge-good-zone.svg", 96, 384)))
ay = wy + 384 * 0.5 - 24
parts.append('<image x="%d" y="%g" width="48" height="48" href="%s"/>' % (wx - 52, ay, png("sweetspot-arrow-left.svg", 48, 48)))
parts.append('<image x="%d" y="%g" width="48" height="48" href="%s"/>' % (wx + 100, ay, png("sweetspot-arrow-right.svg", 48, 48)))
parts.append(label(wx + 48, wy + 410, "water 0.47"))

sx, sy, S = gx + 260, y + 40, 300
parts.append('<image x="%d" y="%d" width="%d" height="%d" href="%s"/>' % (sx, sy, S, S, png("sun-gauge-track.svg", S, S)))
parts.append('<clipPath id="sg"><path d="%s"/></clipPath>' % pie(sx + S / 2, sy + S / 2, S, 0.6))
parts.append('<image x="%d" y="%d" width="%d" height="%d" href="%s" clip-path="url(#sg)"/>'
             % (sx, sy, S, S, png("sun-gauge-fill.svg", S, S)))
parts.append('<image x="%d" y="%d" width="%d" height="%d" href="%s"/>' % (sx, sy, S, S, png("sun-gauge-good-zone.svg", S, S)))
parts.append('<image x="%g" y="%g" width="180" height="180" href="%s"/>' % (sx + S / 2 - 90, sy + S / 2 - 86, png("sun-button.svg", 180, 180)))
parts.append(label(sx + S / 2, wy + 410, "sun 0.6 round the sun button"))

cx, cy, C = sx + S + 120, y + 90, 200
parts.append('<image x="%d" y="%d" width="%d" height="%d" href="%s"/>' % (cx, cy, C, C, png("countdown-ring-track.svg", C, C)))
parts.append('<clipPath id="cd"><path d="%s"/></clipPath>' % pie(cx + C / 2, cy + C / 2, C, 0.7))
parts.append('<image x="%d" y="%d" width="%d" height="%d" href="%s" clip-path="url(#cd)"/>'
             % (cx, cy, C, C, png("countdown-ring-fill.svg", C, C)))
parts.append(label(cx + C / 2, wy + 410, "countdown 0.7"))

px, py, pw, ph = cx + C + 90, y + 20, 380, 300
panel = png("panel.svg", 256, 256)
# nine-slice the panel: 64-unit borders at 1:1, edges and middle stretched.
b = 64
for (dx, dy, dw, dh, sx0, sy0, sw0, sh0) in [
        (0, 0, b, b, 0, 0, b, b), (b, 0, pw - 2 * b, b, b, 0, 256 - 2 * b, b), (pw - b, 0, b, b, 256 - b, 0, b, b),
        (0, b, b, ph - 2 * b, 0, b, b, 256 - 2 * b), (b, b, pw - 2 * b, ph - 2 * b, b, b, 256 - 2 * b, 256 - 2 * b),
        (pw - b, b, b, ph - 2 * b, 256 - b, b, b, 256 - 2 * b),
        (0, ph - b, b, b, 0, 256 - b, b, b), (b, ph - b, pw - 2 * b, b, b, 256 - b, 256 - 2 * b, b),
        (pw - b, ph - b, b, b, 256 - b, 256 - b, b, b)]:
    parts.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="%d %d %d %d" preserveAspectRatio="none">'
                 '<image width="256" height="256" href="%s"/></svg>' % (px + dx, py + dy, dw, dh, sx0, sy0, sw0, sh0, panel))
for k, star in enumerate(("star-filled.svg", "star-filled.svg", "star-empty.svg")):
    parts.append('<image x="%d" y="%d" width="90" height="90" href="%s"/>' % (px + 45 + k * 100, py + 40, png(star, 90, 90)))
parts.append('<image x="%d" y="%d" width="90" height="90" href="%s"/>' % (px + 50, py + 160, png("coffee-bag.svg", 90, 90)))
parts.append('<image x="%d" y="%d" width="90" height="90" href="%s"/>' % (px + 230, py + 160, png("coffee-cup.svg", 90, 90)))
parts.append(label(px + pw / 2, wy + 410, "panel nine-sliced to 380 x 300, two stars"))
y += 440

width = PAD * 2 + COLS * CELL_W + 40
sheet = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><rect width="100%%" height="100%%" fill="#a9bccd"/>'
         % (width, y)) + "".join(parts) + "</svg>"
path = os.path.join(TMP, "sheet.svg")
open(path, "w").write(sheet)
subprocess.run(["rsvg-convert", path, "-o", OUT], check=True)
print(OUT)
