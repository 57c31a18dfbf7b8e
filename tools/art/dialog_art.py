"""The art of the consent, age, rating, message and quit dialogs, drawn with the shapes and palette
of make_textures.py (which writes these files with the rest: python3 tools/art/make_textures.py).

Sizes are the sizes the templates draw them at, so every sprite is copied unscaled.
"""
import make_textures as t

LINK = (158, 194, 255)


def small_button_svg(c, gid):
    """The primary or secondary button at the width that lets two stand side by side."""
    return t.pill_svg(380, 140, t.lighter(c, 0.15), t.darker(c, 0.15), gid, rim=t.WHITE)


def plain_button_svg():
    """A light grey button face that takes its colour from the image's tint (the message box
    paints each button in its own colour); the gloss stays a shade lighter than the face."""
    return t.pill_svg(360, 144, (236, 236, 236), (196, 196, 196), "pl", rim=t.WHITE)


def text_well_svg():
    """The sunken well behind the consent text."""
    w, h = 800, 640
    defs = [t.lin("tw", [(0, t.NAVY_DEEP, 0.85), (1, t.NAVY, 0.85)])]
    return t.svg(w, h, defs, [t.rrect(4, 4, w - 8, h - 8, 36, "url(#tw)"),
                              t.rrect(6, 6, w - 12, h - 12, 34, "none", stroke=t.hexc(t.NAVY_RIM), stroke_opacity=0.7,
                                      stroke_width=3)])


def age_disc_svg():
    """The gold ring round the chosen age; the number is drawn by the renderer on the dark face."""
    s = 260
    c = s / 2
    defs = [t.lin("ar", [(0, (255, 236, 140), 1), (1, t.GOLD_DEEP, 1)]),
            t.lin("af", [(0, t.NAVY_LIGHT, 1), (1, t.NAVY_DEEP, 1)]),
            t.lin("ag", [(0, t.WHITE, 0.22), (1, t.WHITE, 0.0)])]
    return t.svg(s, s, defs, [
        t.circle(c, c + 6, 120, t.BLACK, fill_opacity=0.3),
        t.circle(c, c, 120, "url(#ar)"),
        t.circle(c, c, 100, "url(#af)"),
        t.ellipse(c, c - 48, 66, 34, "url(#ag)"),
        t.path(t.ring_path(c, c, 120, 116), t.WHITE, fill_opacity=0.35, fill_rule="evenodd"),
    ])


def slider_track_svg():
    w, h = 544, 44
    defs = [t.lin("st", [(0, t.NAVY_DEEP, 1), (1, t.NAVY, 1)])]
    return t.svg(w, h, defs, [t.rrect(2, 2, w - 4, h - 4, (h - 4) / 2, "url(#st)"),
                              t.rrect(3, 3, w - 6, h - 6, (h - 6) / 2, "none", stroke=t.hexc(t.NAVY_RIM),
                                      stroke_opacity=0.8, stroke_width=2)])


def slider_fill_svg():
    """The gold part of the track up to the knob. It is cut off at the knob by the renderer's fill,
    so only its left end is rounded."""
    w, h = 500, 44
    defs = [t.lin("sf", [(0, (255, 236, 140), 1), (1, t.GOLD_DEEP, 1)]),
            t.lin("sg", [(0, t.WHITE, 0.5), (1, t.WHITE, 0.0)])]
    return t.svg(w, h, defs, [t.rrect(-20, 8, w + 40, h - 16, (h - 16) / 2, "url(#sf)"),
                              t.rrect(-8, 11, w + 16, (h - 22) / 2, (h - 22) / 4, "url(#sg)")])


def slider_knob_svg():
    s = 96
    c = s / 2
    defs = [t.lin("kf", [(0, t.WHITE, 1), (1, (214, 222, 246), 1)])]
    return t.svg(s, s, defs, [t.circle(c, c + 5, 38, t.BLACK, fill_opacity=0.3),
                              t.circle(c, c, 38, "url(#kf)"),
                              t.path(t.ring_path(c, c, 38, 32), t.GOLD_DEEP, fill_rule="evenodd"),
                              t.circle(c, c, 12, t.GOLD)])


def ad_break_clock_svg():
    """A stopwatch: the ad starts in a moment."""
    s = 200
    c = 110
    defs = [t.lin("cf", [(0, t.lighter(t.VIDEO, 0.25), 1), (1, t.darker(t.VIDEO, 0.15), 1)]),
            t.lin("cg", [(0, t.WHITE, 0.5), (1, t.WHITE, 0.0)])]
    w = t.hexc(t.WHITE)
    return t.svg(s, s, defs, [
        t.rrect(88, 8, 24, 24, 6, t.darker(t.VIDEO, 0.3)),
        t.circle(100, c + 6, 80, t.BLACK, fill_opacity=0.3),
        t.circle(100, c, 80, "url(#cf)"),
        t.circle(100, c, 62, t.NAVY),
        t.ellipse(100, c - 52, 48, 18, "url(#cg)"),
        t.path("M100,%d L100,%d" % (c, c - 44), "none", stroke=w, stroke_width=10, stroke_linecap="round"),
        t.path("M100,%d L132,%d" % (c, c + 18), "none", stroke=w, stroke_width=10, stroke_linecap="round"),
        t.circle(100, c, 8, t.GOLD),
    ])


def rate_star_svg(on):
    """A rating star: gold when chosen, a dark hollow with a gold rim before."""
    s = 128
    c = s / 2
    pts = t.star_points(c, c + 4, 58, 26)
    if on:
        defs = [t.lin("rs", [(0, (255, 236, 140), 1), (1, t.GOLD_DEEP, 1)])]
        body = [t.poly([(x, y + 5) for x, y in pts], t.BLACK, fill_opacity=0.3, stroke=t.hexc(t.BLACK),
                       stroke_opacity=0.3, stroke_width=8, stroke_linejoin="round"),
                t.poly(pts, "url(#rs)", stroke=t.hexc((255, 220, 110)), stroke_width=7, stroke_linejoin="round"),
                t.ellipse(c - 12, c - 10, 12, 7, t.WHITE, fill_opacity=0.85,
                          transform="rotate(-30 %s %s)" % (t.num(c - 12), t.num(c - 10)))]
    else:
        defs = []
        body = [t.poly(pts, t.NAVY_DEEP, fill_opacity=0.8, stroke=t.hexc(t.GOLD_DEEP), stroke_opacity=0.9,
                       stroke_width=7, stroke_linejoin="round")]
    return t.svg(s, s, defs, body)


def files():
    return {
        "Dialog/button_primary_small.svg": small_button_svg(t.PRIMARY, "bps"),
        "Dialog/button_secondary_small.svg": small_button_svg(t.SECONDARY, "bss"),
        "Dialog/button_plain.svg": plain_button_svg(),
        "Dialog/text_well.svg": text_well_svg(),
        "Dialog/age_disc.svg": age_disc_svg(),
        "Dialog/slider_track.svg": slider_track_svg(),
        "Dialog/slider_fill.svg": slider_fill_svg(),
        "Dialog/slider_knob.svg": slider_knob_svg(),
        "Dialog/ad_break_clock.svg": ad_break_clock_svg(),
        "Dialog/rate_star_off.svg": rate_star_svg(False),
        "Dialog/rate_star_on.svg": rate_star_svg(True),
    }
