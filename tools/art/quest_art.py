"""The art of the quest screen, the quest banner and the tutorial's pointer and masks, drawn with
the shapes and palette of make_textures.py (which writes these files with the rest:
python3 tools/art/make_textures.py). Sizes are the sizes the templates draw them at."""
import make_textures as t


def row_plate_svg():
    """A quest row's card: a dark rounded plate with a thin rim."""
    w, h = 860, 190
    defs = [t.lin("qr", [(0, t.NAVY_LIGHT, 1), (1, t.NAVY, 1)])]
    return t.svg(w, h, defs, [t.rrect(4, 8, w - 8, h - 10, 30, t.BLACK, fill_opacity=0.3),
                              t.rrect(4, 4, w - 8, h - 10, 30, "url(#qr)"),
                              t.rrect(5, 5, w - 10, h - 12, 29, "none", stroke=t.hexc(t.NAVY_RIM),
                                      stroke_opacity=0.9, stroke_width=3)])


def row_mask_svg():
    """The dimming over a locked row: the plate's own outline, filled dark."""
    w, h = 860, 190
    return t.svg(w, h, [], [t.rrect(4, 4, w - 8, h - 10, 30, t.NAVY_DEEP)])


def shape_well_svg():
    """The sunken square the unlocked shape is drawn on."""
    s = 150
    return t.svg(s, s, [], [t.rrect(2, 2, s - 4, s - 4, 24, t.NAVY_DEEP, fill_opacity=0.9)])


def bar_track_svg():
    w, h = 280, 34
    return t.svg(w, h, [], [t.rrect(1, 1, w - 2, h - 2, (h - 2) / 2, t.NAVY_DEEP),
                            t.rrect(2, 2, w - 4, h - 4, (h - 4) / 2, "none", stroke=t.hexc(t.NAVY_RIM),
                                    stroke_opacity=0.8, stroke_width=2)])


def bar_fill_svg():
    """The gold progress; the template sets its width, so it is a plain rounded bar."""
    w, h = 266, 24
    defs = [t.lin("qf", [(0, (255, 236, 140), 1), (1, t.GOLD_DEEP, 1)])]
    return t.svg(w, h, defs, [t.rrect(0, 0, w, h, h / 2, "url(#qf)")])


def lock_svg():
    """A padlock: the shackle as a ring cut at the bottom, a gold body with a key hole."""
    s = 96
    body = [t.path(t.ring_path(48, 40, 26, 17), t.GREY, fill_rule="evenodd"),
            t.rrect(18, 40, 60, 48, 10, t.hexc(t.GOLD_DEEP)),
            t.rrect(20, 42, 56, 22, 9, t.hexc(t.GOLD)),
            t.circle(48, 60, 7, t.NAVY_DEEP),
            t.rrect(45, 62, 6, 14, 3, t.NAVY_DEEP)]
    return t.svg(s, s, [], body)


def page_dot_svg(on):
    s = 28
    return t.svg(s, s, [], [t.circle(14, 14, 12, t.hexc(t.GOLD) if on else t.WHITE,
                                     fill_opacity=1 if on else 0.35)])


def pointer_svg():
    """The tutorial's pointing hand, its fingertip at the top: a white glove with a navy outline
    and a soft shadow, the three folded fingers and the thumb drawn as rounded bumps."""
    w, h = 140, 180
    outline = t.hexc(t.NAVY_DEEP)

    def hand(dx, dy, fill, **kw):
        return [t.rrect(50 + dx, 6 + dy, 36, 104, 18, fill, **kw),            # the index finger
                t.rrect(78 + dx, 66 + dy, 28, 52, 14, fill, **kw),            # folded fingers
                t.rrect(100 + dx, 74 + dy, 26, 50, 13, fill, **kw),
                t.rrect(8 + dx, 92 + dy, 54, 30, 15, fill, transform="rotate(35 %d %d)" % (35 + dx, 107 + dy), **kw),
                t.rrect(32 + dx, 90 + dy, 96, 84, 34, fill, **kw)]            # the palm
    shadow = hand(5, 5, t.BLACK, fill_opacity=0.25)
    rim = hand(0, 0, t.WHITE, stroke=outline, stroke_width=8)
    face = hand(0, 0, t.WHITE)
    shine = [t.rrect(58, 14, 10, 60, 5, (220, 228, 255), fill_opacity=0.9)]
    return t.svg(w, h, [], shadow + rim + face + shine)


def board_glow_svg():
    """The golden frame that breathes around the board in play: a bright rim with a soft halo."""
    s = 704
    return t.svg(s, s, [], [
        t.rrect(4, 4, s - 8, s - 8, 44, "none", stroke=t.hexc(t.GOLD), stroke_opacity=0.25, stroke_width=8),
        t.rrect(10, 10, s - 20, s - 20, 38, "none", stroke=t.hexc(t.GOLD), stroke_opacity=0.55, stroke_width=6),
        t.rrect(15, 15, s - 30, s - 30, 34, "none", stroke=t.hexc((255, 236, 140)), stroke_width=5)])


def tick_svg():
    """The mark on the in-use control: a white tick with a soft shadow."""
    w, h = 60, 45
    pts = "M 6 24 L 22 38 L 54 7"
    return t.svg(w, h, [], [
        t.path(pts, "none", stroke=t.hexc(t.BLACK), stroke_opacity=0.25, stroke_width=11,
               stroke_linecap="round", stroke_linejoin="round", transform="translate(0 2)"),
        t.path(pts, "none", stroke=t.hexc(t.WHITE), stroke_width=9, stroke_linecap="round",
               stroke_linejoin="round")])


def control_svg(c, gid):
    """A row's control: a small glossy pill in the button colours of the dialogs."""
    return t.pill_svg(230, 96, t.lighter(c, 0.15), t.darker(c, 0.15), gid, rim=t.WHITE)


def banner_svg():
    """The quest banner: a dark plate with a gold rim that hangs from the top of the screen."""
    w, h = 980, 210
    defs = [t.lin("qb", [(0, t.NAVY_LIGHT, 1), (1, t.NAVY, 1)]),
            t.lin("qbr", [(0, (255, 236, 140), 1), (1, t.GOLD_DEEP, 1)])]
    return t.svg(w, h, defs, [t.rrect(6, 14, w - 12, h - 18, 40, t.BLACK, fill_opacity=0.35),
                              t.rrect(6, 6, w - 12, h - 18, 40, "url(#qbr)"),
                              t.rrect(12, 12, w - 24, h - 30, 34, "url(#qb)"),
                              t.rrect(30, 20, w - 60, 40, 20, t.WHITE, fill_opacity=0.06)])


def closed_cell_svg():
    """A tutorial board's closed cell: a sunken dark tile crossed by faint hatching, so the free
    cells and the target stand out."""
    s = 80
    lines = [t.path("M %d %d L %d %d" % (x, 76, x + 60, 16), "none", stroke=t.hexc(t.NAVY_RIM),
                    stroke_opacity=0.28, stroke_width=4, stroke_linecap="round")
             for x in (-36, -12, 12, 36)]
    return t.svg(s, s, [], [t.rrect(4, 4, s - 8, s - 8, 12, t.NAVY_DEEP, fill_opacity=0.92)] + lines +
                 [t.rrect(5, 5, s - 10, s - 10, 11, "none", stroke=t.hexc(t.BLACK), stroke_opacity=0.5,
                          stroke_width=2)])


def files():
    return {
        "Quest/panel.svg": t.dialog_panel_svg(960, 1600),
        "Quest/banner.svg": banner_svg(),
        "Quest/button_use.svg": control_svg(t.PRIMARY, "qu"),
        "Quest/button_inuse.svg": control_svg(t.SECONDARY, "qi"),
        "Quest/button_video.svg": control_svg(t.VIDEO, "qv"),
        "Quest/tick.svg": tick_svg(),
        "Quest/row_plate.svg": row_plate_svg(),
        "Quest/shape_well.svg": shape_well_svg(),
        "Quest/row_mask.svg": row_mask_svg(),
        "Quest/bar_track.svg": bar_track_svg(),
        "Quest/bar_fill.svg": bar_fill_svg(),
        "Quest/lock.svg": lock_svg(),
        "Quest/page_dot.svg": page_dot_svg(False),
        "Quest/page_dot_on.svg": page_dot_svg(True),
        "Game/guide_pointer.svg": pointer_svg(),
        "Board/cell_closed.svg": closed_cell_svg(),
        "Board/board_glow.svg": board_glow_svg(),
    }
