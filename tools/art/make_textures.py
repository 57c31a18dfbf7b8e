#!/usr/bin/env python3
"""Writes every SVG under assets/Textures/ from the palette and shapes below.

    python3 tools/art/make_textures.py [ASSETS_DIR]

The output is deterministic (no randomness, fixed number formatting), so running it again on an
unchanged script leaves the tree unchanged. The SVGs stay inside what SDL2_image's loader draws:
paths, rects, circles, ellipses, polygons, linear and radial gradients and opacity; no text, no
style sheets, no filters. Soft shadows are stacked translucent shapes for that reason, and every
gradient is defined before the shape that uses it.
"""
import math
import os
import re
import sys

# Block colours: the game's seven colour names and their 8-bit values.
BLOCK_COLOURS = {
    "mint": (8, 231, 157),
    "violet": (192, 13, 203),
    "pink": (220, 0, 87),
    "green": (104, 218, 11),
    "blue": (8, 111, 231),
    "red": (251, 22, 22),
    "orange": (231, 123, 8),
}
# Row of the break sheet that each colour plays.
PARTICLE_ROWS = ["blue", "green", "red", "orange", "mint", "violet", "pink"]

NAVY_DEEP = (11, 16, 40)
NAVY = (20, 27, 62)
NAVY_LIGHT = (38, 49, 104)
NAVY_RIM = (74, 92, 170)
GOLD = (255, 201, 60)
GOLD_DEEP = (232, 138, 20)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (138, 147, 166)
PRIMARY = (74, 212, 92)
SECONDARY = (64, 132, 246)
DANGER = (240, 66, 84)
VIDEO = (255, 138, 36)


# ---------------------------------------------------------------- helpers

def hexc(c):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighter(c, t):
    return mix(c, WHITE, t)


def darker(c, t):
    return mix(c, BLACK, t)


def num(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = num(v)
        out.append('%s="%s"' % (k, v))
    return " ".join(out)


def pct(v):
    # The loader reads bare numbers in a gradient as pixels even in bounding-box units; percentages
    # are what it scales by the shape's box.
    return num(v * 100) + "%"


def lin(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (num(o), hexc(c), num(a))
                for o, c, a in stops)
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, pct(x1), pct(y1), pct(x2), pct(y2), s))


def rad(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (num(o), hexc(c), num(a))
                for o, c, a in stops)
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">%s</radialGradient>'
            % (gid, pct(cx), pct(cy), pct(r), pct(cx), pct(cy), s))


def fill_of(f):
    return f if isinstance(f, str) else hexc(f)


def rrect(x, y, w, h, r, fill, **kw):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s" fill="%s" %s/>' % (
        num(x), num(y), num(w), num(h), num(r), num(r), fill_of(fill), attrs(kw))


def circle(cx, cy, r, fill, **kw):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s" %s/>' % (num(cx), num(cy), num(r), fill_of(fill), attrs(kw))


def ellipse(cx, cy, rx, ry, fill, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" %s/>' % (
        num(cx), num(cy), num(rx), num(ry), fill_of(fill), attrs(kw))


def path(d, fill, **kw):
    return '<path d="%s" fill="%s" %s/>' % (d, fill_of(fill), attrs(kw))


def poly(points, fill, **kw):
    pts = " ".join("%s,%s" % (num(x), num(y)) for x, y in points)
    return '<polygon points="%s" fill="%s" %s/>' % (pts, fill_of(fill), attrs(kw))


def svg(w, h, defs, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (w, h, w, h, "".join(defs), "\n".join(body)))


def soft_shadow(x, y, w, h, r, dy, strength=0.32, spread=6, steps=4):
    """A blurred drop shadow made of concentric translucent rounded rects."""
    out = []
    for i in range(steps):
        g = spread * (steps - i) / steps
        out.append(rrect(x - g, y + dy - g, w + 2 * g, h + 2 * g, r + g, BLACK,
                         fill_opacity=strength / steps * 1.4))
    return out


def star_points(cx, cy, outer, inner, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        rr = outer if i % 2 == 0 else inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def ring_path(cx, cy, r_out, r_in):
    """A ring as one path with an even-odd hole (drawn by every loader, no stroke needed)."""
    def circ(r, sweep):
        return ("M%s,%s A%s,%s 0 1,%d %s,%s A%s,%s 0 1,%d %s,%s Z" % (
            num(cx - r), num(cy), num(r), num(r), sweep, num(cx + r), num(cy), num(r), num(r), sweep,
            num(cx - r), num(cy)))
    return circ(r_out, 1) + " " + circ(r_in, 0)


# ---------------------------------------------------------------- blocks

def block_body(c, gid):
    """A glossy rounded square on a 128 grid: shadow, bevel, face, rim, gloss and a glint."""
    defs = [
        lin(gid + "f", [(0, lighter(c, 0.30), 1), (0.55, c, 1), (1, darker(c, 0.10), 1)]),
        lin(gid + "g", [(0, WHITE, 0.60), (1, WHITE, 0.04)]),
        lin(gid + "b", [(0, darker(c, 0.22), 1), (1, darker(c, 0.45), 1)]),
    ]
    body = soft_shadow(8, 8, 112, 112, 22, 6, 0.30, 4, 3)
    body += [
        rrect(6, 6, 116, 116, 22, "url(#%sb)" % gid),
        rrect(6, 6, 116, 106, 22, "url(#%sf)" % gid),
        rrect(13, 12, 102, 94, 16, "none", stroke=hexc(WHITE), stroke_opacity=0.22, stroke_width=2.5),
        rrect(16, 13, 96, 42, 14, "url(#%sg)" % gid),
        ellipse(31, 26, 8, 5, WHITE, fill_opacity=0.75),
    ]
    return defs, body


def block_svg(c, gid):
    defs, body = block_body(c, gid)
    return svg(128, 128, defs, body)


def star_svg(c, gid):
    defs, body = block_body(c, gid)
    defs.append(lin(gid + "s", [(0, WHITE, 1), (1, (255, 240, 196), 1)]))
    rim = darker(c, 0.50)
    pts = star_points(64, 63, 36, 16)
    shadow = [(x, y + 4) for x, y in pts]
    body += [
        poly(shadow, rim, fill_opacity=0.55, stroke=hexc(rim), stroke_opacity=0.55, stroke_width=9,
             stroke_linejoin="round"),
        poly(pts, rim, stroke=hexc(rim), stroke_width=10, stroke_linejoin="round"),
        poly(pts, "url(#%ss)" % gid, stroke=hexc(WHITE), stroke_width=4, stroke_linejoin="round"),
        ellipse(55, 50, 8, 5, WHITE, fill_opacity=0.95, transform="rotate(-30 55 50)"),
    ]
    return svg(128, 128, defs, body)


def grey_block_svg():
    defs, body = block_body(GREY, "k")
    body.append(rrect(6, 6, 116, 116, 22, NAVY_DEEP, fill_opacity=0.18))
    return svg(128, 128, defs, body)


def block_shadow_svg():
    body = []
    for i, (g, a) in enumerate([(10, 0.08), (7, 0.10), (4, 0.14), (0, 0.22)]):
        body.append(rrect(10 - g, 10 - g, 108 + 2 * g, 108 + 2 * g, 20 + g, NAVY_DEEP, fill_opacity=a))
    return svg(128, 128, [], body)


# ---------------------------------------------------------------- board and tray

def cell_empty_svg():
    defs = [lin("c", [(0, (22, 30, 68), 1), (1, (34, 45, 98), 1)])]
    body = [
        rrect(6, 6, 116, 116, 20, "url(#c)"),
        rrect(8, 8, 112, 112, 18, "none", stroke=hexc(NAVY_RIM), stroke_opacity=0.30, stroke_width=2),
    ]
    return svg(128, 128, defs, body)


def board_frame_svg():
    w = h = 680
    defs = [
        lin("bf", [(0, (32, 42, 92), 1), (1, (22, 29, 66), 1)]),
        lin("br", [(0, (110, 130, 230), 0.8), (1, (60, 74, 150), 0.4)]),
    ]
    body = soft_shadow(12, 14, 656, 656, 40, 10, 0.45, 10, 5)
    body += [
        rrect(10, 10, 660, 660, 40, "url(#bf)"),
        rrect(12, 12, 656, 656, 38, "none", stroke="url(#br)", stroke_width=4),
        rrect(20, 20, 640, 640, 30, NAVY_DEEP, fill_opacity=0.55),
    ]
    return svg(w, h, defs, body)


def cell_hint_svg():
    body = [
        rrect(6, 6, 116, 116, 22, WHITE, fill_opacity=0.10),
        rrect(8, 8, 112, 112, 20, "none", stroke=hexc(WHITE), stroke_opacity=0.35, stroke_width=10),
        rrect(10, 10, 108, 108, 18, "none", stroke=hexc(WHITE), stroke_width=4),
    ]
    return svg(128, 128, [], body)


def line_mark_svg():
    # The second cue of the line preview, besides its colour: a lightened face inside a white rim
    # with a dark line along it, which reads on the lightest and the darkest squares alike.
    body = [
        rrect(6, 6, 116, 116, 22, WHITE, fill_opacity=0.28),
        rrect(7, 7, 114, 114, 21, "none", stroke=hexc(WHITE), stroke_width=8),
        rrect(14, 14, 100, 100, 15, "none", stroke=hexc(NAVY_DEEP), stroke_opacity=0.6, stroke_width=3),
    ]
    return svg(128, 128, [], body)


def cell_guide_svg():
    body = [
        rrect(8, 8, 112, 112, 20, WHITE, fill_opacity=0.10),
        rrect(10, 10, 108, 108, 18, "none", stroke=hexc(GOLD), stroke_width=5, stroke_dasharray="16,10",
              stroke_linecap="round"),
        circle(64, 64, 10, GOLD, fill_opacity=0.9),
    ]
    return svg(128, 128, [], body)


def prop_target_svg():
    """The reticle on a board cell that a prop is aimed at."""
    c = GOLD
    body = [
        path(ring_path(64, 64, 52, 34), c, fill_opacity=0.25, fill_rule="evenodd"),
        path(ring_path(64, 64, 46, 38), c, fill_rule="evenodd"),
        circle(64, 64, 8, c),
    ]
    for x1, y1, x2, y2 in [(64, 4, 64, 30), (64, 98, 64, 124), (4, 64, 30, 64), (98, 64, 124, 64)]:
        body.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
                    % (x1, y1, x2, y2, hexc(c)))
    return svg(128, 128, [], body)


def range_row_svg():
    defs = [lin("rr", [(0, WHITE, 0.05), (0.2, WHITE, 0.28), (0.5, WHITE, 0.42), (0.8, WHITE, 0.28), (1, WHITE, 0.05)],
                0, 0, 1, 0)]
    body = [rrect(2, 2, 636, 76, 22, GOLD, fill_opacity=0.35),
            rrect(6, 6, 628, 68, 18, "url(#rr)"),
            rrect(6, 6, 628, 68, 18, "none", stroke=hexc(GOLD), stroke_width=4)]
    return svg(640, 80, defs, body)


def range_bomb_svg():
    defs = [rad("rb", [(0, WHITE, 0.45), (0.7, WHITE, 0.22), (1, WHITE, 0.10)])]
    body = [rrect(2, 2, 236, 236, 34, DANGER, fill_opacity=0.35),
            rrect(8, 8, 224, 224, 28, "url(#rb)"),
            rrect(8, 8, 224, 224, 28, "none", stroke=hexc(lighter(DANGER, 0.35)), stroke_width=5)]
    return svg(240, 240, defs, body)


def tray_slot_svg():
    defs = [lin("ts", [(0, NAVY_LIGHT, 0.55), (1, NAVY, 0.35)])]
    body = [rrect(8, 8, 344, 344, 48, "url(#ts)"),
            rrect(9, 9, 342, 342, 47, "none", stroke=hexc(NAVY_RIM), stroke_opacity=0.35, stroke_width=2)]
    return svg(360, 360, defs, body)


# ---------------------------------------------------------------- round buttons and icons

def round_button(size, c, gid, icon, grey=False, video=False):
    """A glossy disc button with a white icon; `icon` draws into a 100-unit box centred on the disc."""
    if grey:
        c = GREY
    s = size
    r = s / 2 - 10
    cx = cy = s / 2
    defs = [
        lin(gid + "f", [(0, lighter(c, 0.25), 1), (1, darker(c, 0.12), 1)]),
        lin(gid + "g", [(0, WHITE, 0.55), (1, WHITE, 0.0)]),
    ]
    body = [circle(cx, cy + 7, r + 3, BLACK, fill_opacity=0.28),
            circle(cx, cy + 4, r, darker(c, 0.40)),
            circle(cx, cy, r, "url(#%sf)" % gid),
            ellipse(cx, cy - r * 0.45, r * 0.68, r * 0.40, "url(#%sg)" % gid),
            path(ring_path(cx, cy, r, r - 4), WHITE, fill_opacity=0.25, fill_rule="evenodd")]
    k = (r * 1.25) / 100.0
    body.append('<g transform="translate(%s,%s) scale(%s)">%s</g>' % (
        num(cx - 50 * k), num(cy - 50 * k), num(k), "".join(icon(grey))))
    if grey:
        body.append(circle(cx, cy, r, NAVY_DEEP, fill_opacity=0.35))
    if video:
        body += video_badge(s - 46, 6, 40)
    return svg(s, s, defs, body)


def video_badge(x, y, h):
    """A small play badge for buttons that pay with a video."""
    w = h * 1.35
    return [rrect(x - w / 2, y + 3, w, h, h * 0.3, BLACK, fill_opacity=0.3),
            rrect(x - w / 2, y, w, h, h * 0.3, VIDEO, stroke=hexc(WHITE), stroke_width=3),
            poly([(x - h * 0.18, y + h * 0.24), (x - h * 0.18, y + h * 0.76), (x + h * 0.28, y + h * 0.5)],
                 WHITE, stroke=hexc(WHITE), stroke_width=3, stroke_linejoin="round")]


def icon_rocket(grey):
    """A rocket pointing right, the way the row clearer flies."""
    body = hexc((214, 218, 228) if grey else WHITE)
    belly = hexc((170, 176, 190) if grey else (205, 214, 236))
    accent = hexc((120, 126, 142) if grey else DANGER)
    window = hexc((150, 156, 170) if grey else SECONDARY)
    flame = hexc((190, 194, 204) if grey else GOLD)
    core = hexc((230, 232, 238) if grey else (255, 244, 200))
    return [
        path("M20,40 L2,50 L20,60 Z", flame, stroke=flame, stroke_width=5, stroke_linejoin="round"),
        path("M20,45 L10,50 L20,55 Z", core),
        path("M32,35 L20,16 L46,21 L54,34 Z", accent, stroke=accent, stroke_width=3, stroke_linejoin="round"),
        path("M32,65 L20,84 L46,79 L54,66 Z", accent, stroke=accent, stroke_width=3, stroke_linejoin="round"),
        path("M18,50 C18,37 32,32 50,32 L62,32 C80,32 92,42 97,50 C92,58 80,68 62,68 L50,68 C32,68 18,63 18,50 Z",
             body),
        path("M18,52 C20,62 32,68 50,68 L62,68 C80,68 92,58 97,50 C80,60 40,62 18,52 Z", belly),
        path("M72,33.5 C85,36 93,44 97,50 C93,56 85,64 72,66.5 C76,57 76,43 72,33.5 Z", accent),
        rrect(24, 44, 8, 12, 3, accent),
        circle(56, 50, 10, window, stroke=body, stroke_width=4),
        circle(53, 47, 3, WHITE, fill_opacity=0.8),
    ]


def icon_bomb(grey):
    body = hexc((70, 74, 92) if grey else (32, 34, 52))
    spark = hexc(GREY if grey else GOLD)
    return [
        circle(46, 58, 34, body, stroke=hexc(WHITE), stroke_width=5),
        ellipse(34, 46, 9, 6, WHITE, fill_opacity=0.55),
        rrect(56, 20, 18, 16, 4, hexc(WHITE), transform="rotate(40 65 28)"),
        path("M70,22 Q78,10 88,14", "none", stroke=hexc(WHITE), stroke_width=5, stroke_linecap="round"),
        poly(star_points(90, 12, 11, 4, 4, 0), spark),
    ]


def arc_arrow(cx, cy, r, start, end, width, head, colour):
    """An arc from `start` to `end` degrees (clockwise on screen) ending in an arrowhead."""
    a0, a1 = math.radians(start), math.radians(end)
    large = 1 if (end - start) % 360 > 180 else 0
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = math.cos(a1), math.sin(a1)
    tip = (x1 + tx * head * 0.9, y1 + ty * head * 0.9)
    left = (x1 + nx * head * 0.75, y1 + ny * head * 0.75)
    right = (x1 - nx * head * 0.75, y1 - ny * head * 0.75)
    c = hexc(colour)
    return [path("M%s,%s A%s,%s 0 %d,1 %s,%s" % (num(x0), num(y0), num(r), num(r), large, num(x1), num(y1)), "none",
                 stroke=c, stroke_width=width, stroke_linecap="round"),
            poly([tip, left, right], c, stroke=c, stroke_width=4, stroke_linejoin="round")]


def icon_rotate(_grey):
    return arc_arrow(50, 50, 32, 200, 320, 11, 16, WHITE) + arc_arrow(50, 50, 32, 20, 140, 11, 16, WHITE)


def icon_pause(_grey):
    w = hexc(WHITE)
    return [rrect(28, 22, 16, 56, 6, w), rrect(56, 22, 16, 56, 6, w)]


def icon_retry(_grey):
    return arc_arrow(50, 52, 32, -30, 250, 12, 18, WHITE)


def icon_close(_grey):
    w = hexc(WHITE)
    return [path("M26,26 L74,74 M74,26 L26,74", "none", stroke=w, stroke_width=14, stroke_linecap="round")]


def pause_button_svg():
    return round_button(128, SECONDARY, "p", icon_pause)


def close_button_svg():
    return round_button(112, DANGER, "x", icon_close)


def star_icon_svg(size=96):
    defs = [lin("si", [(0, (255, 236, 140), 1), (1, GOLD_DEEP, 1)])]
    c = size / 2
    pts = star_points(c, c + 2, size * 0.44, size * 0.20)
    body = [
        poly([(x, y + 4) for x, y in pts], BLACK, fill_opacity=0.25, stroke=hexc(BLACK), stroke_opacity=0.25,
             stroke_width=6, stroke_linejoin="round"),
        poly(pts, "url(#si)", stroke=hexc((255, 214, 90)), stroke_width=6, stroke_linejoin="round"),
        ellipse(c - size * 0.09, c - size * 0.08, size * 0.08, size * 0.05, WHITE, fill_opacity=0.85,
                transform="rotate(-30 %s %s)" % (num(c - size * 0.09), num(c - size * 0.08))),
    ]
    return svg(size, size, defs, body)


def crown_icon_svg():
    defs = [lin("cr", [(0, (255, 236, 140), 1), (1, GOLD_DEEP, 1)])]
    pts = [(10, 36), (32, 56), (48, 18), (64, 56), (86, 36), (78, 80), (18, 80)]
    body = [
        poly([(x, y + 4) for x, y in pts], BLACK, fill_opacity=0.25, stroke=hexc(BLACK), stroke_opacity=0.25,
             stroke_width=6, stroke_linejoin="round"),
        poly(pts, "url(#cr)", stroke=hexc((255, 214, 90)), stroke_width=6, stroke_linejoin="round"),
        rrect(18, 72, 60, 10, 4, GOLD_DEEP),
        circle(10, 34, 6, GOLD), circle(48, 16, 6, GOLD), circle(86, 34, 6, GOLD),
        circle(48, 60, 6, DANGER, stroke=hexc(WHITE), stroke_width=2),
    ]
    return svg(96, 96, defs, body)


def video_icon_svg():
    return svg(96, 72, [], video_badge(48, 8, 52))


def rotate_marker_svg():
    return round_button(72, GOLD_DEEP, "m", icon_rotate)


def ring_svg(size, c1, c2, width, gid):
    """A full ring; the renderer's radial fill shows the part still to go."""
    defs = [lin(gid, [(0, c1, 1), (1, c2, 1)])]
    r = size / 2 - 4
    return svg(size, size, defs, [path(ring_path(size / 2, size / 2, r, r - width), "url(#%s)" % gid,
                                       fill_rule="evenodd")])


def ring_track_svg(size, width):
    r = size / 2 - 4
    return svg(size, size, [], [
        path(ring_path(size / 2, size / 2, r, r - width), NAVY_DEEP, fill_opacity=0.65, fill_rule="evenodd"),
        path(ring_path(size / 2, size / 2, r + 2, r - width - 2), "none", stroke=hexc(NAVY_RIM),
             stroke_opacity=0.5, stroke_width=2, fill_rule="evenodd")])


def pill_svg(w, h, top, bottom, gid, rim=None, gloss=True, shadow=True):
    r = h / 2 - 4
    defs = [lin(gid + "f", [(0, top, 1), (1, bottom, 1)]), lin(gid + "g", [(0, WHITE, 0.45), (1, WHITE, 0.0)])]
    body = []
    if shadow:
        body.append(rrect(4, 10, w - 8, h - 12, r, BLACK, fill_opacity=0.30))
    body += [rrect(4, 4, w - 8, h - 10, r, darker(bottom, 0.35)),
             rrect(4, 2, w - 8, h - 14, r, "url(#%sf)" % gid)]
    if gloss:
        body.append(rrect(4 + r * 0.6, 6, w - 8 - r * 1.2, (h - 14) * 0.42, (h - 14) * 0.21, "url(#%sg)" % gid))
    if rim:
        body.append(rrect(5, 3, w - 10, h - 16, r - 1, "none", stroke=hexc(rim), stroke_opacity=0.6, stroke_width=2))
    return svg(w, h, defs, body)


def badge_svg():
    """The charge counter beside the rotate button ("3/10", drawn by the renderer)."""
    return pill_svg(132, 64, lighter(DANGER, 0.1), darker(DANGER, 0.15), "bd", rim=WHITE, gloss=True)


def score_panel_svg(w, h, gid):
    defs = [lin(gid, [(0, NAVY_LIGHT, 0.85), (1, NAVY, 0.85)])]
    r = h / 2
    return svg(w, h, defs, [rrect(2, 6, w - 4, h - 8, r - 4, BLACK, fill_opacity=0.25),
                            rrect(2, 2, w - 4, h - 8, r - 4, "url(#%s)" % gid),
                            rrect(3, 3, w - 6, h - 10, r - 5, "none", stroke=hexc(NAVY_RIM), stroke_opacity=0.6,
                                  stroke_width=2)])


# ---------------------------------------------------------------- plates, dialogs, loading

def ribbon_svg(w, h, c, gid):
    """A banner with folded tails, for titles and praise words."""
    tail = h * 0.32
    mid = h * 0.16
    defs = [lin(gid + "f", [(0, lighter(c, 0.25), 1), (1, darker(c, 0.10), 1)]),
            lin(gid + "g", [(0, WHITE, 0.40), (1, WHITE, 0.0)])]
    dk = darker(c, 0.45)
    top, bot = h * 0.12, h * 0.78
    body = [
        poly([(0, top + mid), (tail * 1.6, top + mid), (tail * 1.6, bot + mid), (0, bot + mid), (tail * 0.6, (top + bot) / 2 + mid)],
             darker(c, 0.25)),
        poly([(w, top + mid), (w - tail * 1.6, top + mid), (w - tail * 1.6, bot + mid), (w, bot + mid),
              (w - tail * 0.6, (top + bot) / 2 + mid)], darker(c, 0.25)),
        poly([(tail, bot), (tail * 1.6, bot + mid), (tail * 1.6, bot)], dk),
        poly([(w - tail, bot), (w - tail * 1.6, bot + mid), (w - tail * 1.6, bot)], dk),
        rrect(tail, top + 6, w - 2 * tail, bot - top, 14, BLACK, fill_opacity=0.25),
        rrect(tail, top, w - 2 * tail, bot - top, 14, "url(#%sf)" % gid),
        rrect(tail + 10, top + 6, w - 2 * tail - 20, (bot - top) * 0.40, 10, "url(#%sg)" % gid),
        rrect(tail + 3, top + 3, w - 2 * tail - 6, bot - top - 6, 12, "none", stroke=hexc(WHITE), stroke_opacity=0.35,
              stroke_width=2),
    ]
    return svg(w, h, defs, body)


def dialog_panel_svg(w, h):
    defs = [lin("dp", [(0, (46, 58, 128), 1), (1, (26, 33, 78), 1)]),
            lin("dr", [(0, (140, 160, 255), 0.9), (1, (70, 86, 170), 0.5)]),
            lin("dg", [(0, WHITE, 0.16), (1, WHITE, 0.0)])]
    body = soft_shadow(24, 24, w - 48, h - 48, 56, 14, 0.5, 14, 5)
    body += [rrect(20, 20, w - 40, h - 40, 56, "url(#dp)"),
             rrect(22, 22, w - 44, h - 44, 54, "none", stroke="url(#dr)", stroke_width=4),
             rrect(44, 36, w - 88, h * 0.22, 40, "url(#dg)")]
    return svg(w, h, defs, body)


def loading_logo_svg():
    """Four blocks and a star on a tilted tile: the mark above the loading bar."""
    s = 512
    defs = [lin("lt", [(0, (48, 62, 140), 1), (1, (24, 31, 76), 1)]),
            lin("lr", [(0, (150, 170, 255), 1), (1, (70, 86, 170), 1)])]
    body = soft_shadow(76, 76, 360, 360, 80, 16, 0.5, 16, 5)
    body += [rrect(76, 76, 360, 360, 80, "url(#lt)", stroke="url(#lr)", stroke_width=6,
                   transform="rotate(-8 256 256)")]
    cells = [(0, 0, "mint"), (1, 0, "violet"), (0, 1, "orange"), (1, 1, "blue")]
    parts = []
    for col, row, name in cells:
        d, b = block_body(BLOCK_COLOURS[name], "l" + name[:2])
        defs += d
        parts.append('<g transform="translate(%d,%d)">%s</g>' % (col * 128, row * 128, "".join(b)))
    body.append('<g transform="translate(256,256) rotate(-8) scale(1.15) translate(-128,-128)">%s</g>' % "".join(parts))
    defs.append(lin("ls", [(0, (255, 240, 170), 1), (1, GOLD_DEEP, 1)]))
    pts = star_points(392, 120, 70, 30, rot=-78)
    body += [poly([(x, y + 6) for x, y in pts], BLACK, fill_opacity=0.3, stroke=hexc(BLACK), stroke_opacity=0.3,
                  stroke_width=10, stroke_linejoin="round"),
             poly(pts, "url(#ls)", stroke=hexc((255, 220, 110)), stroke_width=10, stroke_linejoin="round"),
             ellipse(374, 104, 16, 9, WHITE, fill_opacity=0.85, transform="rotate(-30 374 104)")]
    return svg(s, s, defs, body)


def bar_frame_svg():
    w, h = 820, 72
    defs = [lin("bf", [(0, NAVY_DEEP, 1), (1, NAVY, 1)])]
    return svg(w, h, defs, [rrect(2, 6, w - 4, h - 6, (h - 6) / 2, BLACK, fill_opacity=0.35),
                            rrect(2, 2, w - 4, h - 6, (h - 6) / 2, "url(#bf)"),
                            rrect(3, 3, w - 6, h - 8, (h - 8) / 2, "none", stroke=hexc(NAVY_RIM), stroke_width=3)])


def bar_fill_svg():
    w, h = 796, 48
    defs = [lin("ff", [(0, BLOCK_COLOURS["mint"], 1), (1, SECONDARY, 1)], 0, 0, 1, 0),
            lin("fg", [(0, WHITE, 0.55), (1, WHITE, 0.0)])]
    return svg(w, h, defs, [rrect(0, 0, w, h, h / 2, "url(#ff)"),
                            rrect(h / 3, 4, w - h * 2 / 3, h * 0.4, h * 0.2, "url(#fg)")])


def background_svg():
    w, h = 1080, 1920
    defs = [lin("bg", [(0, (30, 40, 94), 1), (0.5, NAVY, 1), (1, NAVY_DEEP, 1)]),
            rad("bgl", [(0, (90, 110, 220), 0.35), (1, (90, 110, 220), 0.0)], 0.5, 0.32, 0.6)]
    body = [rrect(0, 0, w, h, 0, "url(#bg)"), rrect(0, 0, w, h, 0, "url(#bgl)")]
    # Faint squares drifting in the corners give depth without drawing the eye.
    for x, y, s, rot, a in [(-60, 180, 260, 18, 0.035), (860, 90, 200, -12, 0.04), (900, 1500, 300, 24, 0.03),
                            (-80, 1620, 220, -20, 0.035), (760, 880, 120, 30, 0.03), (120, 1120, 100, -28, 0.03)]:
        body.append(rrect(x, y, s, s, s * 0.2, WHITE, fill_opacity=a,
                          transform="rotate(%d %s %s)" % (rot, num(x + s / 2), num(y + s / 2))))
    return svg(w, h, defs, body)


def new_best_svg():
    """A crowned gold seal; the words go on its red disc, drawn by the renderer."""
    s = 320
    defs = [lin("nb", [(0, (255, 236, 140), 1), (1, GOLD_DEEP, 1)]),
            lin("nd", [(0, lighter(DANGER, 0.15), 1), (1, darker(DANGER, 0.2), 1)]),
            rad("nbg", [(0, GOLD, 0.55), (1, GOLD, 0.0)])]
    burst = star_points(160, 178, 136, 112, 18, -90)
    crown = [(96, 46), (126, 74), (160, 18), (194, 74), (224, 46), (212, 104), (108, 104)]
    body = [circle(160, 170, 150, "url(#nbg)"),
            poly([(x, y + 6) for x, y in burst], BLACK, fill_opacity=0.25),
            poly(burst, "url(#nb)", stroke=hexc((255, 220, 110)), stroke_width=6, stroke_linejoin="round"),
            circle(160, 184, 88, BLACK, fill_opacity=0.25),
            circle(160, 178, 88, "url(#nd)", stroke=hexc(WHITE), stroke_width=6),
            ellipse(160, 132, 62, 26, WHITE, fill_opacity=0.18),
            poly([(x, y + 5) for x, y in crown], BLACK, fill_opacity=0.3),
            poly(crown, "url(#nb)", stroke=hexc(WHITE), stroke_width=5, stroke_linejoin="round"),
            circle(160, 20, 8, WHITE), circle(96, 46, 7, WHITE), circle(224, 46, 7, WHITE),
            circle(160, 86, 8, DANGER, stroke=hexc(WHITE), stroke_width=3)]
    return svg(s, s, defs, body)


def score_plate_svg():
    w, h = 720, 300
    defs = [lin("sp", [(0, NAVY_DEEP, 0.9), (1, NAVY, 0.9)])]
    return svg(w, h, defs, [rrect(4, 10, w - 8, h - 14, 44, BLACK, fill_opacity=0.3),
                            rrect(4, 4, w - 8, h - 14, 44, "url(#sp)"),
                            rrect(6, 6, w - 12, h - 18, 42, "none", stroke=hexc(NAVY_RIM), stroke_opacity=0.7,
                                  stroke_width=3)])


# ---------------------------------------------------------------- effects

def shard(cx, cy, size, angle, fill, opacity):
    """A small irregular triangle, the piece a broken square flies apart into."""
    a = math.radians(angle)
    pts = [(cx + size * rr * math.cos(a + t), cy + size * rr * math.sin(a + t))
           for rr, t in [(1.0, 0.0), (0.7, 2.3), (0.85, 4.0)]]
    return poly(pts, fill, fill_opacity=opacity, stroke=fill_of(fill), stroke_opacity=opacity, stroke_width=1.5,
                stroke_linejoin="round")


# Fixed shard directions and speeds, so the sheet is the same on every run.
SHARDS = [(i * 40 + (i * 13) % 17, 0.75 + 0.25 * ((i * 5) % 4) / 3, 0.8 + 0.2 * ((i * 7) % 3) / 2) for i in range(9)]


def break_frame(cx, cy, c, f, gid):
    """Frame f of the burst: a flash and the cracked square, then shards flying out and falling."""
    defs, body = [], []
    if f == 0:
        body.append(rrect(cx - 22, cy - 22, 44, 44, 10, c))
        body.append(rrect(cx - 22, cy - 22, 44, 44, 10, WHITE, fill_opacity=0.30))
        body.append(path("M%s,%s L%s,%s L%s,%s M%s,%s L%s,%s" % (
            num(cx - 14), num(cy - 18), num(cx + 2), num(cy), num(cx + 16), num(cy + 10), num(cx + 2), num(cy),
            num(cx - 6), num(cy + 18)), "none", stroke=hexc(darker(c, 0.4)), stroke_width=3, stroke_linecap="round"))
        return defs, body
    t = (f - 1) / 4.0
    if f <= 2:
        defs.append(rad(gid, [(0, lighter(c, 0.7), 0.95 - 0.35 * (f - 1)), (0.45, lighter(c, 0.3), 0.5), (1, c, 0)]))
        body.append(circle(cx, cy, 22 + 6 * f, "url(#%s)" % gid))
    for k, (ang, speed, size) in enumerate(SHARDS):
        d = 6 + 20 * speed * (t ** 0.6)
        px = cx + d * math.cos(math.radians(ang))
        py = cy + d * math.sin(math.radians(ang)) + 7 * t * t
        sz = 9 * size * (1 - 0.45 * t)
        op = 1 - 0.75 * t ** 1.5
        col = lighter(c, 0.3) if k % 3 == 0 else c
        body.append(shard(px, py, sz, ang + f * 40, col, op))
        if k % 3 == 0:
            body.append(circle(px, py, 1.6 * (1 - t) + 0.6, WHITE, fill_opacity=op))
    return defs, body


def break_sheet_svg():
    """6 frames across, 7 colour rows down, 64 px tiles: a square bursting into shards."""
    tile = 64
    defs, body = [], []
    for row, name in enumerate(PARTICLE_ROWS):
        for f in range(6):
            d, b = break_frame(f * tile + 32, row * tile + 32, BLOCK_COLOURS[name], f, "h%d%d" % (row, f))
            defs += d
            body += b
    return svg(tile * 6, tile * 7, defs, body)


def glow_svg():
    return svg(128, 128, [rad("g", [(0, WHITE, 1), (0.25, WHITE, 0.75), (0.6, WHITE, 0.2), (1, WHITE, 0)])],
               [circle(64, 64, 64, "url(#g)")])


def spark_svg():
    defs = [rad("sg", [(0, WHITE, 0.9), (0.4, WHITE, 0.25), (1, WHITE, 0)])]
    return svg(128, 128, defs, [circle(64, 64, 60, "url(#sg)"),
                                poly(star_points(64, 64, 58, 7, 4, -90), WHITE),
                                poly(star_points(64, 64, 30, 5, 4, -45), WHITE, fill_opacity=0.7)])


def smoke_svg():
    defs = [rad("sm", [(0, (230, 232, 240), 0.8), (0.6, (200, 204, 220), 0.35), (1, (200, 204, 220), 0)])]
    return svg(128, 128, defs, [circle(52, 60, 40, "url(#sm)"), circle(78, 56, 36, "url(#sm)"),
                                circle(64, 78, 38, "url(#sm)")])


def prop_glow_svg():
    return svg(256, 256, [rad("pg", [(0, (255, 244, 200), 0.95), (0.35, GOLD, 0.6), (1, GOLD, 0)])],
               [circle(128, 128, 128, "url(#pg)")])


def prop_rays_svg():
    defs = [rad("pr", [(0, WHITE, 0.9), (0.5, (255, 230, 150), 0.4), (1, GOLD, 0)])]
    body = []
    for k in range(12):
        a = math.radians(k * 30)
        b1, b2 = a - math.radians(7), a + math.radians(7)
        body.append(poly([(160, 160), (160 + 160 * math.cos(b1), 160 + 160 * math.sin(b1)),
                          (160 + 160 * math.cos(b2), 160 + 160 * math.sin(b2))], "url(#pr)"))
    return svg(320, 320, defs, body)


def rocket_svg():
    """The rocket that crosses a row, pointing right (its direction of flight)."""
    defs = [lin("rf", [(0, (255, 250, 210), 1), (0.5, GOLD, 1), (1, (255, 90, 40), 0)], 1, 0, 0, 0)]
    body = [path("M4,64 Q30,40 64,48 L64,80 Q30,88 4,64 Z", "url(#rf)")]
    body.append('<g transform="translate(48,14) scale(1)">%s</g>' % "".join(icon_rocket(False)))
    return svg(160, 128, defs, body)


def bomb_svg():
    return svg(160, 160, [], ['<g transform="translate(20,22) scale(1.2)">%s</g>' % "".join(icon_bomb(False))])


def prop_badge_svg():
    return svg(64, 64, [], [circle(32, 34, 28, BLACK, fill_opacity=0.3),
                            circle(32, 32, 28, DANGER, stroke=hexc(WHITE), stroke_width=4)])


# ---------------------------------------------------------------- the file list

def files():
    out = {}
    for name, c in BLOCK_COLOURS.items():
        out["Block/block_%s.svg" % name] = block_svg(c, "b")
        out["Block/star_%s.svg" % name] = star_svg(c, "b")
    out["Board/block_grey.svg"] = grey_block_svg()
    out["Board/block_shadow.svg"] = block_shadow_svg()
    out["Board/cell_empty.svg"] = cell_empty_svg()
    out["Board/board_frame.svg"] = board_frame_svg()
    out["Board/cell_hint.svg"] = cell_hint_svg()
    out["Board/cell_guide.svg"] = cell_guide_svg()
    out["Board/line_mark.svg"] = line_mark_svg()
    out["Board/prop_target.svg"] = prop_target_svg()
    out["Board/range_row.svg"] = range_row_svg()
    out["Board/range_bomb.svg"] = range_bomb_svg()
    out["Board/tray_slot.svg"] = tray_slot_svg()

    out["Game/background.svg"] = background_svg()
    out["Game/pause_button.svg"] = pause_button_svg()
    out["Game/rotate_button.svg"] = round_button(180, GOLD_DEEP, "r", icon_rotate)
    out["Game/rotate_ring.svg"] = ring_svg(220, (255, 236, 140), GOLD_DEEP, 16, "rg")
    out["Game/rotate_ring_track.svg"] = ring_track_svg(220, 16)
    out["Game/rotate_badge.svg"] = badge_svg()
    out["Game/rotate_marker.svg"] = rotate_marker_svg()
    out["Game/icon_star.svg"] = star_icon_svg()
    out["Game/icon_crown.svg"] = crown_icon_svg()
    out["Game/score_panel.svg"] = score_panel_svg(440, 128, "sc")
    out["Game/best_panel.svg"] = score_panel_svg(360, 96, "bs")
    for i, c in enumerate([PRIMARY, SECONDARY, BLOCK_COLOURS["violet"], VIDEO, DANGER]):
        out["Game/praise_plate_%d.svg" % i] = ribbon_svg(640, 200, c, "w%d" % i)
    out["Game/mark_plate.svg"] = ribbon_svg(720, 220, GOLD_DEEP, "mk")

    for kind, colour, icon in [("row", SECONDARY, icon_rocket), ("bomb", DANGER, icon_bomb)]:
        out["Props/prop_%s.svg" % kind] = round_button(180, colour, "n", icon)
        out["Props/prop_%s_grey.svg" % kind] = round_button(180, colour, "n", icon, grey=True)
        out["Props/prop_%s_video.svg" % kind] = round_button(180, colour, "n", icon, video=True)
    out["Props/prop_badge.svg"] = prop_badge_svg()
    out["Props/rocket.svg"] = rocket_svg()
    out["Props/bomb.svg"] = bomb_svg()

    out["Loading/logo.svg"] = loading_logo_svg()
    out["Loading/bar_frame.svg"] = bar_frame_svg()
    out["Loading/bar_fill.svg"] = bar_fill_svg()

    out["Dialog/panel.svg"] = dialog_panel_svg(920, 1120)
    out["Dialog/panel_small.svg"] = dialog_panel_svg(920, 720)
    out["Dialog/title_ribbon.svg"] = ribbon_svg(800, 190, BLOCK_COLOURS["pink"], "tr")
    out["Dialog/button_primary.svg"] = pill_svg(500, 160, lighter(PRIMARY, 0.15), darker(PRIMARY, 0.15), "bp", rim=WHITE)
    out["Dialog/button_secondary.svg"] = pill_svg(500, 160, lighter(SECONDARY, 0.15), darker(SECONDARY, 0.15), "bs",
                                                  rim=WHITE)
    out["Dialog/button_close.svg"] = close_button_svg()
    out["Dialog/icon_video.svg"] = video_icon_svg()
    out["Dialog/icon_retry.svg"] = svg(100, 100, [], icon_retry(False))
    out["Dialog/countdown_ring.svg"] = ring_svg(340, (255, 236, 140), GOLD_DEEP, 26, "cd")
    out["Dialog/countdown_ring_track.svg"] = ring_track_svg(340, 26)
    out["Dialog/score_plate.svg"] = score_plate_svg()
    out["Dialog/new_best.svg"] = new_best_svg()
    out.update(__import__("dialog_art").files())  # the consent, rating, message and quit dialogs
    out.update(__import__("quest_art").files())  # the quest screen and banner, the tutorial pointer
    out.update(__import__("promo_art").files())  # the cross-promotion dialogs and gift icon

    out["Effects/block_break.svg"] = break_sheet_svg()
    out["Effects/glow.svg"] = glow_svg()
    out["Effects/spark.svg"] = spark_svg()
    out["Effects/smoke.svg"] = smoke_svg()
    out["Effects/prop_glow.svg"] = prop_glow_svg()
    out["Effects/prop_rays.svg"] = prop_rays_svg()
    out["Effects/star.svg"] = star_icon_svg(128)
    return out


FORBIDDEN = ("<text", "<style", "class=", "filter", "<use", "<image", "<mask", "<clipPath")
GRADIENT_TAG = re.compile(r"<(?:linear|radial)Gradient[^>]*>")
GRADIENT_COORD = re.compile(r'\s(?:x1|y1|x2|y2|cx|cy|r|fx|fy)="([^"]*)"')


def problems(text):
    """What in a file the game's SVG loader would draw wrongly or not at all."""
    found = ["uses %s" % f for f in FORBIDDEN if f in text]
    found += ["gradient coordinate %s is not a percentage" % v for tag in GRADIENT_TAG.findall(text)
              for v in GRADIENT_COORD.findall(tag) if not v.endswith("%")]
    defined = set(re.findall(r'id="([^"]+)"', text.split("</defs>", 1)[0]))
    found += ["url(#%s) is not defined before use" % u for u in sorted(set(re.findall(r"url\(#([^)]+)\)", text)))
              if u not in defined]
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    base = os.path.join(root, "Textures")
    bad = 0
    for rel, text in sorted(files().items()):
        for p in problems(text):
            print("%s: %s" % (rel, p), file=sys.stderr)
            bad += 1
        target = os.path.join(base, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print("wrote %d files under %s" % (len(files()), os.path.normpath(base)))
    if bad:
        sys.exit(1)


if __name__ == "__main__":
    main()
