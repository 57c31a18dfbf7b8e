#!/usr/bin/env python3
"""Cross-promotion art: the frames and badges of the promotion dialogs and the gift icon (written
with the rest of the textures by make_textures.py), and the sample campaign that ships with the
game: the icon and three full-screen portraits of each of three fictional apps of the maker.

    python3 tools/art/promo_art.py [SVG_PNG_TOOL]

writes the sample campaign's pictures as PNG files under assets/Promo/remote_config/, through the
svg-png tool (cmake --build build/debug --target svg-png), so that they are what an asset server
would serve. The output is deterministic: the same script gives the same pictures.
"""
import math
import os
import subprocess
import sys
import tempfile

import make_textures as t

ICON = 256
PIC_W, PIC_H = 540, 960


# ---------------------------------------------------------------- dialog art

def picture_frame_svg():
    w, h = 940, 1640
    defs = [t.lin("pfr", [(0, t.NAVY_RIM, 1), (1, t.NAVY_LIGHT, 1)])]
    body = t.soft_shadow(6, 10, w - 12, h - 12, 44, 8, 0.5, 10)
    body.append(t.rrect(0, 0, w, h, 48, "url(#pfr)"))
    body.append(t.rrect(14, 14, w - 28, h - 28, 36, t.NAVY_DEEP))
    body.append(t.rrect(17, 17, w - 34, h - 34, 33, t.GOLD, fill_opacity=0.0, stroke=t.hexc(t.GOLD),
                        stroke_width=3, stroke_opacity=0.7))
    return t.svg(w, h, defs, body)


def picture_band_svg():
    w, h = 900, 460
    defs = [t.lin("pbd", [(0, t.NAVY_DEEP, 0), (0.35, t.NAVY_DEEP, 0.72), (1, t.NAVY_DEEP, 0.94)])]
    return t.svg(w, h, defs, [t.rrect(0, 0, w, h, 0, "url(#pbd)")])


def ad_tag_svg():
    w, h = 120, 64
    defs = [t.lin("adt", [(0, t.lighter(t.GOLD, 0.2), 1), (1, t.GOLD_DEEP, 1)])]
    body = [t.rrect(0, 0, w, h, 32, t.BLACK, fill_opacity=0.3),
            t.rrect(2, 2, w - 4, h - 6, 29, "url(#adt)")]
    return t.svg(w, h, defs, body)


def gift_frame_svg():
    s = 220
    defs = [t.lin("gfr", [(0, t.lighter(t.GOLD, 0.25), 1), (1, t.GOLD_DEEP, 1)]),
            t.rad("gfg", [(0, t.GOLD, 0.55), (1, t.GOLD, 0)])]
    body = [t.circle(s / 2, s / 2, s / 2, "url(#gfg)")]
    body += t.soft_shadow(22, 26, s - 44, s - 44, 40, 6, 0.45, 6)
    body += [t.rrect(18, 18, s - 36, s - 36, 44, "url(#gfr)"),
             t.rrect(28, 28, s - 56, s - 56, 36, t.NAVY_DEEP),
             t.circle(s - 34, 40, 20, t.DANGER, stroke="#FFFFFF", stroke_width=5)]
    return t.svg(s, s, defs, body)


def gift_bow_svg():
    w, h = 154, 92
    c = t.DANGER
    defs = [t.lin("gbw", [(0, t.lighter(c, 0.3), 1), (1, t.darker(c, 0.2), 1)])]
    left = "M77 56 C52 20 8 10 10 44 C12 74 52 70 77 56 Z"
    right = "M77 56 C102 20 146 10 144 44 C142 74 102 70 77 56 Z"
    body = [t.path(left, "url(#gbw)", stroke=t.hexc(t.darker(c, 0.35)), stroke_width=4),
            t.path(right, "url(#gbw)", stroke=t.hexc(t.darker(c, 0.35)), stroke_width=4),
            t.path("M60 60 L40 90 L58 88 L70 62 Z", t.darker(c, 0.1)),
            t.path("M94 60 L114 90 L96 88 L84 62 Z", t.darker(c, 0.1)),
            t.circle(77, 56, 17, t.lighter(c, 0.15), stroke=t.hexc(t.darker(c, 0.35)), stroke_width=4)]
    return t.svg(w, h, defs, body)


def files():
    return {
        "Promo/picture_frame.svg": picture_frame_svg(),
        "Promo/picture_band.svg": picture_band_svg(),
        "Promo/ad_tag.svg": ad_tag_svg(),
        "Promo/gift_frame.svg": gift_frame_svg(),
        "Promo/gift_bow.svg": gift_bow_svg(),
    }


# ---------------------------------------------------------------- sample campaign

class Rng:
    """A small deterministic generator, so the pictures never change between runs."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (1103515245 * self.s + 12345) & 0x7FFFFFFF
        return self.s / 0x7FFFFFFF

    def range(self, a, b):
        return a + (b - a) * self.next()


def sparkle(cx, cy, r, colour, opacity=1.0):
    pts = []
    for i in range(8):
        a = math.pi / 4 * i
        rr = r if i % 2 == 0 else r * 0.28
        pts.append((cx + rr * math.sin(a), cy - rr * math.cos(a)))
    return t.poly(pts, colour, fill_opacity=opacity)


def gem(cx, cy, r, colour):
    """A faceted gem: a hexagon cut into a light table and darker sides."""
    outer = [(cx + r * math.cos(math.pi / 3 * i + math.pi / 6), cy + r * math.sin(math.pi / 3 * i + math.pi / 6))
             for i in range(6)]
    inner = [(cx + r * 0.5 * math.cos(math.pi / 3 * i + math.pi / 6),
              cy + r * 0.5 * math.sin(math.pi / 3 * i + math.pi / 6)) for i in range(6)]
    out = [t.poly(outer, t.darker(colour, 0.35))]
    shades = [0.35, 0.1, -0.15, -0.3, -0.1, 0.2]
    for i in range(6):
        j = (i + 1) % 6
        s = shades[i]
        c = t.lighter(colour, s) if s > 0 else t.darker(colour, -s)
        out.append(t.poly([outer[i], outer[j], inner[j], inner[i]], c))
    out.append(t.poly(inner, t.lighter(colour, 0.45)))
    out.append(t.poly([inner[4], inner[5], (cx, cy)], t.WHITE, fill_opacity=0.45))
    return out


GEM_COLOURS = [(232, 54, 120), (64, 190, 255), (255, 196, 40), (120, 230, 110), (178, 92, 255)]


def gems_scene(w, h, variant):
    rng = Rng(11 + variant * 7)
    tops = [((62, 16, 110), (196, 40, 140)), ((24, 20, 90), (90, 40, 190)), ((70, 10, 70), (230, 80, 90))]
    top, bottom = tops[variant]
    defs = [t.lin("bg", [(0, top, 1), (1, bottom, 1)]), t.rad("glow", [(0, t.WHITE, 0.35), (1, t.WHITE, 0)])]
    body = [t.rrect(0, 0, w, h, 0, "url(#bg)"), t.circle(w * 0.5, h * 0.3, w * 0.55, "url(#glow)")]
    for _ in range(40):
        body.append(sparkle(rng.range(0, w), rng.range(0, h * 0.55), rng.range(4, 12), t.WHITE, rng.range(0.3, 0.9)))
    # the board of gems in the lower half
    cols, rows = 6, 4
    cell = w * 0.86 / cols
    x0, y0 = (w - cell * cols) / 2, h * 0.31
    body += t.soft_shadow(x0 - 16, y0 - 16, cell * cols + 32, cell * rows + 32, 36, 10, 0.5, 10)
    body.append(t.rrect(x0 - 16, y0 - 16, cell * cols + 32, cell * rows + 32, 36, t.NAVY_DEEP, fill_opacity=0.75))
    for r in range(rows):
        for c in range(cols):
            colour = GEM_COLOURS[int(rng.range(0, len(GEM_COLOURS))) % len(GEM_COLOURS)]
            body += gem(x0 + cell * (c + 0.5), y0 + cell * (r + 0.5), cell * 0.42, colour)
    # three gems falling in from above
    for i in range(3):
        cx = w * (0.25 + 0.25 * i)
        cy = h * (0.1 + 0.05 * ((i + variant) % 3))
        body.append(t.rrect(cx - 3, cy - cell * 1.6, 6, cell * 1.1, 3, t.WHITE, fill_opacity=0.25))
        body += gem(cx, cy, cell * (0.55 + 0.1 * i), GEM_COLOURS[(i * 2 + variant) % len(GEM_COLOURS)])
    return t.svg(w, h, defs, body)


def lantern(cx, cy, s, colour):
    out = [t.circle(cx, cy, s * 1.7, colour, fill_opacity=0.16), t.circle(cx, cy, s * 1.15, colour, fill_opacity=0.22),
           t.rrect(cx - 2, cy - s * 2.2, 4, s * 1.3, 2, t.GREY, fill_opacity=0.7),
           t.rrect(cx - s * 0.45, cy - s * 1.02, s * 0.9, s * 0.22, s * 0.08, t.darker(colour, 0.5)),
           t.ellipse(cx, cy, s * 0.72, s * 0.9, colour),
           t.ellipse(cx - s * 0.2, cy - s * 0.2, s * 0.22, s * 0.45, t.WHITE, fill_opacity=0.35),
           t.rrect(cx - s * 0.45, cy + s * 0.8, s * 0.9, s * 0.22, s * 0.08, t.darker(colour, 0.5))]
    for k in (-0.4, 0, 0.4):
        out.append(t.rrect(cx + k * s - 1.5, cy - s * 0.86, 3, s * 1.72, 1.5, t.darker(colour, 0.3), fill_opacity=0.6))
    return out


def tile(x, y, s, strokes):
    out = t.soft_shadow(x, y, s, s, s * 0.18, 5, 0.4, 4)
    out.append(t.rrect(x, y, s, s, s * 0.18, (250, 238, 214)))
    out.append(t.rrect(x, y + s * 0.82, s, s * 0.18, s * 0.09, (222, 196, 150)))
    for (ax, ay, bx, by) in strokes:
        out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
            t.num(x + ax * s), t.num(y + ay * s), t.num(x + bx * s), t.num(y + by * s), t.hexc(t.NAVY), t.num(s * 0.12)))
    return out


# letter-like marks drawn with strokes (the loader draws no text)
GLYPHS = [
    [(0.3, 0.75, 0.5, 0.22), (0.5, 0.22, 0.7, 0.75), (0.38, 0.55, 0.62, 0.55)],
    [(0.3, 0.22, 0.3, 0.75), (0.3, 0.75, 0.7, 0.75)],
    [(0.3, 0.22, 0.3, 0.75), (0.3, 0.22, 0.7, 0.22), (0.3, 0.48, 0.62, 0.48), (0.3, 0.75, 0.7, 0.75)],
    [(0.3, 0.75, 0.3, 0.22), (0.3, 0.22, 0.7, 0.75), (0.7, 0.75, 0.7, 0.22)],
    [(0.28, 0.22, 0.72, 0.22), (0.5, 0.22, 0.5, 0.75)],
]


def words_scene(w, h, variant):
    rng = Rng(29 + variant * 13)
    skies = [((8, 12, 48), (48, 36, 110)), ((10, 30, 60), (20, 90, 120)), ((30, 10, 50), (110, 40, 90))]
    top, bottom = skies[variant]
    defs = [t.lin("bg", [(0, top, 1), (1, bottom, 1)]), t.rad("moon", [(0, (255, 244, 210), 1), (1, (255, 230, 170), 1)])]
    body = [t.rrect(0, 0, w, h, 0, "url(#bg)")]
    for _ in range(70):
        body.append(t.circle(rng.range(0, w), rng.range(0, h * 0.7), rng.range(1, 3.2), t.WHITE, fill_opacity=rng.range(0.3, 1)))
    mx = w * (0.78 - 0.25 * variant)
    body.append(t.circle(mx, h * 0.12, 46, "url(#moon)"))
    body.append(t.circle(mx + 18, h * 0.12 - 10, 40, top))
    colours = [(255, 170, 60), (255, 110, 80), (255, 210, 90), (250, 140, 170)]
    for i in range(7):
        cx = rng.range(w * 0.1, w * 0.9)
        cy = rng.range(h * 0.18, h * 0.55)
        body += lantern(cx, cy, rng.range(22, 44), colours[i % len(colours)])
    # a word of tiles across the foot
    n = 5
    s = w * 0.15
    x0 = (w - n * s - (n - 1) * 10) / 2
    for i in range(n):
        body += tile(x0 + i * (s + 10), h * 0.64 + (8 if i % 2 else 0), s, GLYPHS[(i + variant) % len(GLYPHS)])
    body.append(t.rrect(0, h * 0.8, w, h * 0.2, 0, t.NAVY_DEEP, fill_opacity=0.55))
    return t.svg(w, h, defs, body)


def boat(cx, cy, s, colour):
    hull = [(cx - s, cy), (cx + s, cy), (cx + s * 0.62, cy + s * 0.42), (cx - s * 0.62, cy + s * 0.42)]
    return [t.ellipse(cx, cy + s * 0.5, s * 1.1, s * 0.12, t.NAVY_DEEP, fill_opacity=0.25),
            t.poly(hull, t.darker(colour, 0.12)),
            t.poly([(cx - s * 0.62, cy + s * 0.42), (cx, cy), (cx + s * 0.62, cy + s * 0.42)], t.lighter(colour, 0.25)),
            t.poly([(cx - s * 0.05, cy - s * 1.25), (cx - s * 0.05, cy - s * 0.05), (cx - s * 0.8, cy - s * 0.05)],
                   t.lighter(colour, 0.45)),
            t.poly([(cx + s * 0.05, cy - s * 1.05), (cx + s * 0.05, cy - s * 0.05), (cx + s * 0.6, cy - s * 0.05)],
                   t.darker(colour, 0.05))]


def harbor_scene(w, h, variant):
    rng = Rng(47 + variant * 5)
    skies = [((255, 190, 140), (120, 200, 210)), ((250, 150, 120), (90, 120, 190)), ((180, 230, 240), (60, 170, 190))]
    top, bottom = skies[variant]
    defs = [t.lin("bg", [(0, top, 1), (1, bottom, 1)]),
            t.lin("sea", [(0, (40, 150, 170), 1), (1, (14, 60, 100), 1)]),
            t.lin("beam", [(0, (255, 250, 210), 0.7), (1, (255, 250, 210), 0)], 0, 0, 1, 0)]
    body = [t.rrect(0, 0, w, h, 0, "url(#bg)"), t.circle(w * 0.3, h * 0.2, 60, (255, 240, 200), fill_opacity=0.8)]
    for i in range(4):
        cx, cy = rng.range(0, w), rng.range(h * 0.06, h * 0.3)
        for k in range(3):
            body.append(t.ellipse(cx + k * 34, cy - (12 if k == 1 else 0), 40, 22, t.WHITE, fill_opacity=0.75))
    # the lighthouse on its rock
    lx = w * (0.78 if variant != 1 else 0.22)
    body.append(t.poly([(lx, h * 0.24), (lx + (w if lx < w / 2 else -w), h * 0.14), (lx + (w if lx < w / 2 else -w), h * 0.34)],
                       "url(#beam)"))
    body.append(t.ellipse(lx, h * 0.52, 90, 34, (70, 80, 90)))
    body.append(t.poly([(lx - 32, h * 0.5), (lx + 32, h * 0.5), (lx + 20, h * 0.27), (lx - 20, h * 0.27)], (245, 245, 240)))
    for k in range(3):
        y = h * (0.3 + 0.065 * k)
        body.append(t.rrect(lx - 30 + k * 3, y, 60 - k * 6, 18, 2, t.DANGER))
    body.append(t.rrect(lx - 26, h * 0.235, 52, 40, 8, (255, 226, 120)))
    body.append(t.poly([(lx - 32, h * 0.237), (lx + 32, h * 0.237), (lx, h * 0.2)], t.DANGER))
    # the sea and its boats
    body.append(t.rrect(0, h * 0.5, w, h * 0.5, 0, "url(#sea)"))
    for k in range(8):
        y = h * (0.53 + 0.055 * k)
        d = "M0 %s " % t.num(y) + " ".join(
            "Q%s %s %s %s" % (t.num(x + 30), t.num(y - 10), t.num(x + 60), t.num(y)) for x in range(0, w, 60))
        body.append(t.path(d, "none", stroke="#FFFFFF", stroke_opacity=0.18, stroke_width=3))
    colours = [(250, 250, 245), (255, 214, 150), (250, 180, 170), (190, 220, 255)]
    for i in range(5):
        body += boat(rng.range(w * 0.12, w * 0.88), h * (0.58 + 0.065 * i), rng.range(34, 62), colours[i % len(colours)])
    return t.svg(w, h, defs, body)


def icon_svg(scene):
    s = ICON
    backs = {"gems": ((196, 40, 140), (70, 16, 120)), "words": ((48, 36, 110), (8, 12, 48)),
             "harbor": ((90, 200, 215), (20, 90, 130))}
    top, bottom = backs[scene]
    defs = [t.lin("ib", [(0, top, 1), (1, bottom, 1)]), t.lin("shine", [(0, t.WHITE, 0.35), (1, t.WHITE, 0)])]
    body = [t.rrect(0, 0, s, s, 56, "url(#ib)")]
    if scene == "gems":
        body += gem(s / 2, s * 0.52, s * 0.34, (64, 190, 255))
        body.append(sparkle(s * 0.78, s * 0.22, 22, t.WHITE))
    elif scene == "words":
        body += lantern(s / 2, s * 0.5, 62, (255, 170, 60))
    else:
        body.append(t.rrect(0, s * 0.66, s, s * 0.34, 0, (20, 80, 120), fill_opacity=0.6))
        body += boat(s / 2, s * 0.62, 78, (250, 250, 245))
    body.append(t.rrect(10, 8, s - 20, s * 0.42, 48, "url(#shine)"))
    return t.svg(s, s, defs, body)


APPS = [("gems", gems_scene), ("words", words_scene), ("harbor", harbor_scene)]


def campaign_pictures():
    """(relative PNG path, SVG text, width, height) for every picture of the sample campaign."""
    out = []
    for name, scene in APPS:
        out.append(("icon/%s_icon.png" % name, icon_svg(name), ICON, ICON))
        for v in range(3):
            out.append(("pic/%s_%d.png" % (name, v + 1), scene(PIC_W, PIC_H, v), PIC_W, PIC_H))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    tool = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "build", "debug", "m", "tools",
                                                                  "svg-png", "svg-png")
    root = os.path.join(here, "..", "..", "assets", "Promo", "remote_config")
    with tempfile.TemporaryDirectory() as scratch:
        for rel, text, w, h in campaign_pictures():
            source = os.path.join(scratch, rel.replace("/", "_") + ".svg")
            with open(source, "w", encoding="utf-8") as f:
                f.write(text)
            target = os.path.join(root, rel)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            subprocess.run([tool, source, target, str(w), str(h)], check=True)
    print("wrote %d pictures under %s" % (len(campaign_pictures()), os.path.normpath(root)))


if __name__ == "__main__":
    main()
