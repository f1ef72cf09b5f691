#!/usr/bin/env python3
"""Draws the picture stories: every page of content/art/story/, the hub's five story bubbles
(content/art/main/story_bubble_<i>.svg) and the album's story pictures (content/art/album/pic_<i>.svg).

The girl and the dogs are not drawn here: their pieces come from the character rig
(content/art/character/, content/art/wardrobe/), copied into each page at the place and size the page
wants, so the stories show the same girl and dogs as every scene. A rig piece's viewBox is its crop of
one shared layout, so pasting the pieces' shapes into one group in the rig's back-to-front order rebuilds
the figure; a transform puts the figure's origin (between the soles; under a dog's body) where the page
wants it. Arms, heads and tails turn about the rig's joints.

Pages are 1920 x 1080. On a portrait phone only the middle third is on screen (the pictures fill the
height), so every page keeps its story in x 660..1260 and lets the scenery run on to the sides.

Run from the repository root after changing the rig or a story:  python3 scripts/story_art.py
The output is committed; the game never runs this script.
"""

import json
import math
import os
import random
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ART = os.path.join(ROOT, "content", "art")
W, H = 1920, 1080
INK = "#5b3868"

# ---------------------------------------------------------------------------------------------------
# Rig pieces


def piece(path):
    """The shapes of one rig piece (its root's children), without the <svg> wrapper."""
    with open(os.path.join(ART, path + ".svg"), encoding="utf-8") as f:
        text = f.read()
    body = re.sub(r"^\s*<svg[^>]*>", "", text, count=1, flags=re.S)
    body = re.sub(r"</svg>\s*$", "", body, flags=re.S)
    return body.strip()


def darker(shapes, amount=0.18):
    """The same shapes with every hex colour darkened: the far legs of a dog."""

    def dim(m):
        h = m.group(1)
        if len(h) == 3:
            h = "".join(c * 2 for c in h)
        r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
        k = 1 - amount
        return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))

    return re.sub(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b", dim, shapes)


def turn(shapes, angle, cx, cy):
    if not angle:
        return shapes
    return '<g transform="rotate(%g %g %g)">%s</g>' % (angle, cx, cy, shapes)


GIRL_ORIGIN = (500, 1364)
OUTFITS = {
    # name: (top/suit piece, bottom piece or None, shoes, hair style or None, necklace)
    "own": (None, None, None, None, None),
    "summer": ("wardrobe/suit_summer", None, "wardrobe/shoes_sandals", None, None),
    "princess": ("wardrobe/suit_princess", None, "wardrobe/shoes_ballet", None, "wardrobe/necklace_pearls"),
    "star": ("wardrobe/suit_star", None, "wardrobe/shoes_ballet", None, "wardrobe/necklace_star"),
    "hoodie": ("wardrobe/top_hoodie", "wardrobe/bottom_jeans", "wardrobe/shoes_sneakers", None, None),
    "overalls": ("wardrobe/suit_overalls", None, "wardrobe/shoes_boots", None, None),
    "tee": ("wardrobe/top_tee", "wardrobe/bottom_skirt", "wardrobe/shoes_sneakers", None, "wardrobe/necklace_heart"),
}


def girl(x, y, s, eyes="open", mouth="smile", arm_l=0, arm_r=0, head=0, outfit="own", flip=False, extra=""):
    """The girl standing with her soles' midpoint at page point (x, y), s layout units per page unit.
    arm_l / arm_r turn the arms about the shoulders (degrees, positive = clockwise on the page);
    `extra` is drawn in the rig's layout above everything (a prop she holds)."""
    top, bottom, shoes, hair, necklace = OUTFITS[outfit]
    hair_back = "wardrobe/hair_%s_back" % hair if hair else "character/hair_back"
    hair_front = "wardrobe/hair_%s_front" % hair if hair else "character/hair_front"
    arms_l = piece("character/body/arm_l") + piece("character/body/hand_l")
    arms_r = piece("character/body/arm_r") + piece("character/body/hand_r")
    legs = "".join(piece("character/body/" + p) for p in ("leg_l", "leg_r", "foot_l", "foot_r"))
    if shoes:
        legs += piece(shoes)
    body = piece("character/body/torso")
    if bottom:
        body += piece(bottom)
    if top:
        body += piece(top)
    face = "".join(piece("character/" + p) for p in ("ear_l", "ear_r", "head", "cheeks", "brows"))
    face += piece("character/eyes_" + eyes) + piece("character/mouth_" + mouth) + piece(hair_front)
    head_group = turn(piece(hair_back) + face, head, 500, 470)
    # The head's back hair goes behind the body; turning it with the head keeps the two together.
    back = turn(piece(hair_back), head, 500, 470)
    front_head = turn(face, head, 500, 470)
    neck = piece("character/body/neck") + (piece(necklace) if necklace else "")
    shapes = back + turn(arms_l, arm_l, 392, 586) + turn(arms_r, arm_r, 608, 586) + legs + body + neck
    shapes += front_head + extra
    del head_group
    sx = -s if flip else s
    return '<g transform="translate(%g %g) scale(%g %g) translate(%g %g)">%s</g>' % (
        x, y, sx, s, -GIRL_ORIGIN[0], -GIRL_ORIGIN[1], shapes)


def girl_lying(x, y, s, cover="#c7a3ff", **kw):
    """The girl lying on her back (head to the left) with her head at about (x, y), under a cover."""
    figure = girl(0, 0, s, **kw)
    blanket_shape = ('<path d="M%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" fill="%s" stroke="%s" stroke-width="6" '
                     'stroke-linejoin="round"/><path d="M%g %g q%g %g %g 0" fill="none" stroke="#ffffff" stroke-width="8" opacity="0.6"/>'
                     % (x + 150 * s / .4, y - 60 * s / .4, x + 330 * s / .4, y - 110 * s / .4, x + 520 * s / .4, y - 50 * s / .4,
                        x + 530 * s / .4, y + 70 * s / .4, x + 330 * s / .4, y + 90 * s / .4, x + 140 * s / .4, y + 70 * s / .4,
                        cover, INK, x + 200 * s / .4, y - 40 * s / .4, 140 * s / .4, -40 * s / .4, 280 * s / .4))
    # The rig stands on its soles with its head 1030 layout units above them; turned a quarter, the head
    # lies to the left of the soles.
    return ('<g transform="translate(%g %g) rotate(-90)">%s</g>' % (x + 1030 * s, y + 30 * s, figure)) + blanket_shape


DOG_ORIGIN = (300, 460)
# The pages give dog sizes against a girl of about 0.5; the dogs come out at knee-to-hip height beside her.
DOG_SCALE = 1.4


def dog(n, x, y, s, facing="right", sit=False, eyes="open", tail=0, head=0, extra=""):
    """Dog n (1 floppy ears, 2 pointed ears) standing (or sitting) on page point (x, y)."""
    p = lambda name: piece("character/dogs/dog%d_%s" % (n, name))
    far_legs = darker(p("leg_front") + ("" if sit else p("leg_back")))
    shapes = turn(p("tail"), tail, 170, 268) + p("ear_far")
    shapes += '<g transform="translate(-14 0)">%s</g>' % far_legs
    shapes += p("leg_front") + (p("haunch") if sit else p("leg_back"))
    body_turn = -14 if sit else 0
    head_part = turn(p("head") + p("eyes_" + eyes) + p("ear_near"), head, 420, 250)
    shapes += turn(p("body") + head_part, body_turn, 190, 316) + extra
    s *= DOG_SCALE
    sx = -s if facing == "left" else s
    return '<g transform="translate(%g %g) scale(%g %g) translate(%g %g)">%s</g>' % (
        x, y, sx, s, -DOG_ORIGIN[0], -DOG_ORIGIN[1], shapes)


# ---------------------------------------------------------------------------------------------------
# Small shapes


def star(cx, cy, r, fill="#ffd84a", stroke=INK, sw=4, inner=0.45):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * inner
        pts.append("%.1f %.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<path d="M%s Z" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"/>' % (
        " L".join(pts), fill, stroke, sw)


def sparkle(cx, cy, r, fill="#ffffff"):
    return ('<path d="M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" fill="%s"/>' %
            (cx, cy - r, cx + r * .15, cy - r * .15, cx + r, cy, cx + r * .15, cy + r * .15, cx, cy + r,
             cx - r * .15, cy + r * .15, cx - r, cy, cx - r * .15, cy - r * .15, cx, cy - r, fill))


def bubble(cx, cy, r):
    return ('<circle cx="%g" cy="%g" r="%g" fill="#e9f7ff" fill-opacity="0.75" stroke="#8fd0f5" stroke-width="4"/>'
            '<path d="M%g %g a%g %g 0 0 1 %g %g" fill="none" stroke="#ffffff" stroke-width="%g" stroke-linecap="round"/>'
            % (cx, cy, r, cx - r * .55, cy - r * .1, r * .6, r * .6, r * .35, -r * .45, max(3, r * .18)))


def heart(cx, cy, s, fill="#ff7aa8"):
    return ('<path d="M%g %g c%g %g %g %g %g %g l%g %g l%g %g c%g %g %g %g %g %g z" fill="%s" stroke="%s" stroke-width="4"/>'
            % (cx, cy, -s * .5, -s * .7, -s * 1.4, -s * .1, -s * .8, s * .55, s * .8, s * .7, s * .8, -s * .7,
               s * .6, -s * .65, -s * .3, -s * 1.25, -s * .8, -s * .55, fill, INK))


def cloud(cx, cy, s, fill="#ffffff", opacity=0.95):
    return ('<path d="M%g %g a%g %g 0 0 1 %g %g a%g %g 0 0 1 %g %g a%g %g 0 0 1 %g %g h%g a%g %g 0 0 1 %g %g z" '
            'fill="%s" opacity="%g"/>' % (cx - 100 * s, cy, 48 * s, 48 * s, 86 * s, -26 * s, 62 * s, 62 * s,
                                          112 * s, 18 * s, 40 * s, 40 * s, 14 * s, 78 * s, -200 * s, 36 * s,
                                          36 * s, -12 * s, -70 * s, fill, opacity))


def tree(x, y, s, leaf="#4fae5a", leaf2="#5fbf66"):
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#a8713f" stroke="%s" stroke-width="4"/>'
            '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="4"/>'
            '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' %
            (x - 14 * s, y - 120 * s, 28 * s, 120 * s, 10 * s, INK, x, y - 160 * s, 90 * s, leaf, INK,
             x - 30 * s, y - 190 * s, 40 * s, leaf2))


def flowers(rng, x0, x1, y0, y1, n, colours=("#ff9cc0", "#ffd84a", "#ffffff", "#c7a3ff")):
    out = []
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        c = rng.choice(colours)
        for k in range(5):
            a = k * 2 * math.pi / 5
            out.append('<circle cx="%.1f" cy="%.1f" r="7" fill="%s"/>' % (x + 8 * math.cos(a), y + 8 * math.sin(a), c))
        out.append('<circle cx="%.1f" cy="%.1f" r="5" fill="#ffb347"/>' % (x, y))
    return "".join(out)


def sky(top, bottom, horizon=H):
    return ('<defs><linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%d">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>'
            '<rect width="%d" height="%d" fill="url(#sky)"/>' % (horizon, top, bottom, W, H))


def meadow(y=760, colour="#86cc86", front="#a6e07a"):
    return ('<path d="M0 %d C300 %d 520 %d 820 %d C1120 %d 1400 %d 1920 %d L1920 1080 L0 1080 Z" fill="%s"/>'
            '<path d="M0 %d C360 %d 700 %d 1000 %d C1300 %d 1600 %d 1920 %d L1920 1080 L0 1080 Z" fill="%s"/>'
            % (y - 60, y - 130, y - 40, y - 80, y - 120, y - 40, y - 90, colour,
               y, y - 30, y + 20, y, y - 20, y + 10, y - 10, front))


def room(wall, wall2, floor, floor2, floor_y=800):
    out = '<rect width="1920" height="%d" fill="%s"/>' % (floor_y, wall)
    for x in range(0, 1920, 120):  # wallpaper stripes
        out += '<rect x="%d" y="0" width="56" height="%d" fill="%s"/>' % (x, floor_y, wall2)
    out += '<rect y="%d" width="1920" height="%d" fill="%s"/>' % (floor_y, H - floor_y, floor)
    for x in range(-40, 1960, 160):  # floor boards / tiles
        out += '<path d="M%d %d L%d 1080" stroke="%s" stroke-width="6"/>' % (x + 80, floor_y, x - 40, floor2)
    out += '<rect y="%d" width="1920" height="16" fill="%s"/>' % (floor_y - 8, floor2)
    return out


def window(x, y, w, h, view_top="#7fc8f8", view_bottom="#d4f0ff", night=False):
    sky_fill = "#2b2d6e" if night else view_top
    out = '<rect x="%g" y="%g" width="%g" height="%g" rx="14" fill="%s" stroke="%s" stroke-width="8"/>' % (
        x, y, w, h, sky_fill, INK)
    if not night:
        out += '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x + 6, y + h * .6, w - 12, h * .4 - 6, view_bottom)
        out += cloud(x + w * .35, y + h * .35, .35)
    else:
        out += star(x + w * .3, y + h * .3, 10, "#fff6b8", "#fff6b8", 1) + star(x + w * .7, y + h * .55, 7, "#fff6b8", "#fff6b8", 1)
    out += '<path d="M%g %g V%g M%g %g H%g" stroke="%s" stroke-width="8"/>' % (x + w / 2, y, y + h, x, y + h / 2, x + w, INK)
    out += '<path d="M%g %g q%g %g 0 %g" fill="#ff9cc0" stroke="%s" stroke-width="5"/>' % (x - 10, y - 10, -40, h * .5, h + 20, INK)
    out += '<path d="M%g %g q%g %g 0 %g" fill="#ff9cc0" stroke="%s" stroke-width="5"/>' % (x + w + 10, y - 10, 40, h * .5, h + 20, INK)
    return out


def mud(cx, cy, s):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#8a5a3c" opacity="0.85"/>' % (cx, cy, 40 * s, 22 * s)


def page(name, content):
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
           % (W, H, W, H, content))
    return name, svg


# ---------------------------------------------------------------------------------------------------
# Props


def tub(cx, y, foam=True):
    out = '<path d="M%g %g h%g q0 150 -120 170 h-%g q-120 -20 -120 -170 z" fill="#ffffff" stroke="%s" stroke-width="8"/>' % (
        cx - 300, y, 600, 360, INK)
    out += '<rect x="%g" y="%g" width="%g" height="26" rx="13" fill="#cdefff" stroke="%s" stroke-width="6"/>' % (cx - 316, y - 14, 632, INK)
    out += '<path d="M%g %g l-20 60 M%g %g l20 60" stroke="%s" stroke-width="14" stroke-linecap="round"/>' % (
        cx - 200, y + 170, cx + 200, y + 170, INK)
    if foam:
        rng = random.Random(int(cx))
        for i in range(16):
            bx = cx - 280 + i * 37 + rng.uniform(-8, 8)
            out += bubble(bx, y - 8 - rng.uniform(0, 40), rng.uniform(26, 44))
    return out


def basket(cx, cy, s=1.0):
    return ('<path d="M%g %g q%g %g %g 0" fill="none" stroke="#a8713f" stroke-width="%g"/>'
            '<path d="M%g %g h%g l-%g %g h-%g z" fill="#e0a060" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
            '<path d="M%g %g h%g M%g %g h%g" stroke="#b97a3e" stroke-width="6"/>'
            '<path d="M%g %g h%g v%g h-%g z" fill="#ff7aa8" opacity="0.9"/>' %
            (cx - 80 * s, cy, 80 * s, -150 * s, 160 * s, 12 * s,
             cx - 110 * s, cy, 220 * s, 25 * s, 120 * s, 170 * s, INK,
             cx - 100 * s, cy + 40 * s, 200 * s, cx - 92 * s, cy + 80 * s, 184 * s,
             cx - 110 * s, cy - 6 * s, 220 * s, 20 * s, 220 * s))


def blanket(cx, cy, w, h):
    out = '<path d="M%g %g L%g %g L%g %g L%g %g Z" fill="#ff9cc0" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (
        cx - w / 2 + 60, cy - h / 2, cx + w / 2 - 60, cy - h / 2, cx + w / 2, cy + h / 2, cx - w / 2, cy + h / 2, INK)
    for i in range(1, 6):
        t = i / 6
        out += '<path d="M%g %g L%g %g" stroke="#ffffff" stroke-width="10" opacity="0.8"/>' % (
            cx - w / 2 + 60 + (w - 120) * t, cy - h / 2, cx - w / 2 + w * t, cy + h / 2)
    return out


def sandwich(cx, cy, s=1.0):
    return ('<path d="M%g %g l%g %g l%g %g z" fill="#ffe7a8" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M%g %g l%g %g" stroke="#7fcf6a" stroke-width="8"/>' %
            (cx - 40 * s, cy + 20 * s, 40 * s, -50 * s, 40 * s, 50 * s, INK, cx - 34 * s, cy + 14 * s, 68 * s, 0))


def cake(cx, cy, s=1.0, candles=5, lit=True):
    out = '<rect x="%g" y="%g" width="%g" height="%g" rx="16" fill="#ffb6d0" stroke="%s" stroke-width="6"/>' % (
        cx - 150 * s, cy - 110 * s, 300 * s, 110 * s, INK)
    out += '<path d="M%g %g q%g %g %g 0 q%g %g %g 0 q%g %g %g 0 q%g %g %g 0 q%g %g %g 0" fill="none" stroke="#ffffff" stroke-width="%g" stroke-linecap="round"/>' % (
        cx - 150 * s, cy - 90 * s, 30 * s, 30 * s, 60 * s, 30 * s, -30 * s, 60 * s, 30 * s, 30 * s, 60 * s,
        30 * s, -30 * s, 60 * s, 30 * s, 30 * s, 60 * s, 12 * s)
    out += '<rect x="%g" y="%g" width="%g" height="%g" rx="12" fill="#fff3d6" stroke="%s" stroke-width="6"/>' % (
        cx - 100 * s, cy - 190 * s, 200 * s, 80 * s, INK)
    for i in range(candles):
        x = cx - 80 * s + i * (160 * s / max(1, candles - 1))
        c = ["#7fc8f8", "#ffd84a", "#c7a3ff", "#7fcf6a", "#ff7aa8"][i % 5]
        out += '<rect x="%g" y="%g" width="%g" height="%g" rx="4" fill="%s" stroke="%s" stroke-width="4"/>' % (
            x - 8 * s, cy - 250 * s, 16 * s, 60 * s, c, INK)
        if lit:
            out += '<path d="M%g %g q%g %g 0 %g q-%g -%g 0 -%g z" fill="#ffb347" stroke="#ff8a3d" stroke-width="3"/>' % (
                x, cy - 290 * s, 14 * s, 20 * s, 34 * s, 14 * s, 14 * s, 34 * s)
    return out


def balloon(cx, cy, colour, s=1.0):
    return ('<path d="M%g %g q%g %g %g %g" fill="none" stroke="%s" stroke-width="3"/>'
            '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" stroke="%s" stroke-width="5"/>'
            '<path d="M%g %g a%g %g 0 0 1 %g %g" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.8"/>'
            % (cx, cy + 70 * s, -20 * s, 80 * s, 0, 200 * s, INK, cx, cy, 56 * s, 70 * s, colour, INK,
               cx - 30 * s, cy - 20 * s, 30 * s, 30 * s, 16 * s, -26 * s))


def bunting(y, x0=0, x1=1920):
    out = '<path d="M%g %g Q%g %g %g %g" fill="none" stroke="%s" stroke-width="4"/>' % (x0, y, (x0 + x1) / 2, y + 60, x1, y, INK)
    colours = ["#ff7aa8", "#ffd84a", "#7fc8f8", "#c7a3ff", "#7fcf6a"]
    n = int((x1 - x0) / 90)
    for i in range(n):
        t = (i + .5) / n
        x = x0 + (x1 - x0) * t
        yy = y + 60 * 4 * t * (1 - t) * .5 * 2
        out += '<path d="M%g %g l36 0 l-18 44 z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (
            x - 18, yy, colours[i % 5], INK)
    return out


def party_hat(cx, cy, s, colour="#7fc8f8"):
    return ('<path d="M%g %g l%g %g h%g z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
            '<circle cx="%g" cy="%g" r="%g" fill="#ffd84a" stroke="%s" stroke-width="4"/>' %
            (cx, cy - 90 * s, 40 * s, 90 * s, -80 * s, colour, INK, cx, cy - 92 * s, 12 * s, INK))


def bow(cx, cy, s, colour="#ff7aa8"):
    return ('<path d="M%g %g l%g %g l0 %g z M%g %g l%g %g l0 %g z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
            '<circle cx="%g" cy="%g" r="%g" fill="#ffd84a" stroke="%s" stroke-width="3"/>' %
            (cx, cy, -36 * s, -22 * s, 44 * s, cx, cy, 36 * s, -22 * s, 44 * s, colour, INK, cx, cy, 9 * s, INK))


def tent(cx, y, s=1.0):
    return ('<path d="M%g %g L%g %g L%g %g Z" fill="#ffb347" stroke="%s" stroke-width="7" stroke-linejoin="round"/>'
            '<path d="M%g %g L%g %g L%g %g Z" fill="#5b3868" opacity="0.85"/>'
            '<path d="M%g %g L%g %g" stroke="%s" stroke-width="7"/>' %
            (cx - 230 * s, y, cx, y - 300 * s, cx + 230 * s, y, INK, cx - 70 * s, y, cx, y - 190 * s, cx + 70 * s, y,
             cx, y - 300 * s, cx, y - 340 * s, INK))


def lantern(cx, cy, s=1.0):
    return ('<circle cx="%g" cy="%g" r="%g" fill="#fff6b8" opacity="0.35"/>'
            '<rect x="%g" y="%g" width="%g" height="%g" rx="10" fill="#ffe066" stroke="%s" stroke-width="5"/>'
            '<path d="M%g %g q%g %g %g 0" fill="none" stroke="%s" stroke-width="5"/>' %
            (cx, cy, 110 * s, cx - 30 * s, cy - 40 * s, 60 * s, 80 * s, INK, cx - 24 * s, cy - 40 * s, 24 * s, -40 * s, 48 * s, INK))


def moon(cx, cy, r):
    return ('<circle cx="%g" cy="%g" r="%g" fill="#fff6b8" opacity="0.2"/>'
            '<circle cx="%g" cy="%g" r="%g" fill="#fff3a8"/>'
            '<circle cx="%g" cy="%g" r="%g" fill="#f2e08a"/><circle cx="%g" cy="%g" r="%g" fill="#f2e08a"/>' %
            (cx, cy, r * 1.6, cx, cy, r, cx - r * .3, cy - r * .2, r * .22, cx + r * .35, cy + r * .3, r * .15))


def night_sky(rng, horizon=760, shooting=False):
    out = ('<defs><linearGradient id="night" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%d">'
           '<stop offset="0" stop-color="#1f2260"/><stop offset="1" stop-color="#6b5aa8"/></linearGradient></defs>'
           '<rect width="1920" height="1080" fill="url(#night)"/>' % horizon)
    for _ in range(70):
        x, y = rng.uniform(0, 1920), rng.uniform(0, horizon - 120)
        r = rng.uniform(3, 9)
        out += star(x, y, r, "#fff6b8", "#fff6b8", 0.5) if r > 6 else '<circle cx="%.0f" cy="%.0f" r="%.1f" fill="#fff6b8"/>' % (x, y, r / 2)
    if shooting:
        out += '<path d="M1200 120 L960 260" stroke="#fff6b8" stroke-width="8" stroke-linecap="round" opacity="0.7"/>'
        out += star(960, 262, 22, "#fff6b8", "#ffd84a", 3)
    return out


def night_ground(horizon=760):
    return ('<path d="M0 %d C400 %d 800 %d 1100 %d C1400 %d 1700 %d 1920 %d L1920 1080 L0 1080 Z" fill="#2f5a4a"/>'
            '<path d="M0 %d C500 %d 900 %d 1920 %d L1920 1080 L0 1080 Z" fill="#3d7058"/>' %
            (horizon - 40, horizon - 110, horizon - 20, horizon - 70, horizon - 120, horizon - 50, horizon - 80,
             horizon + 20, horizon - 20, horizon + 40, horizon + 10))


def house_front(cx, y, w, h, wall, roof, door="#ff7aa8", sign=None):
    out = '<rect x="%g" y="%g" width="%g" height="%g" fill="%s" stroke="%s" stroke-width="7"/>' % (cx - w / 2, y - h, w, h, wall, INK)
    out += '<path d="M%g %g L%g %g L%g %g Z" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (
        cx - w / 2 - 30, y - h, cx, y - h - h * .45, cx + w / 2 + 30, y - h, roof, INK)
    out += '<rect x="%g" y="%g" width="%g" height="%g" rx="40" fill="%s" stroke="%s" stroke-width="6"/>' % (
        cx - w * .13, y - h * .48, w * .26, h * .48, door, INK)
    out += window(cx - w * .38, y - h * .8, w * .2, h * .28) + window(cx + w * .18, y - h * .8, w * .2, h * .28)
    if sign:
        out += sign
    return out


def mirror(cx, cy, w, h, inside=""):
    return ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffd84a" stroke="%s" stroke-width="7"/>'
            '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#d8f1ff" stroke="%s" stroke-width="5"/>%s'
            '<path d="M%g %g l%g %g" stroke="#ffffff" stroke-width="14" stroke-linecap="round" opacity="0.8"/>' %
            (cx, cy, w / 2 + 22, h / 2 + 22, INK, cx, cy, w / 2, h / 2, INK, inside,
             cx - w * .3, cy - h * .2, w * .15, -h * .15))


def dress_rack(x0, x1, y, colours):
    out = '<path d="M%g %g H%g M%g %g V%g M%g %g V%g" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % (
        x0, y, x1, x0, y, y + 420, x1, y, y + 420, INK)
    n = len(colours)
    for i, c in enumerate(colours):
        x = x0 + 50 + i * (x1 - x0 - 100) / max(1, n - 1)
        out += '<path d="M%g %g q0 -20 14 -24" fill="none" stroke="%s" stroke-width="4"/>' % (x, y + 4, INK)
        out += ('<path d="M%g %g l28 0 l10 40 l34 150 q-56 14 -116 0 l34 -150 z" fill="%s" stroke="%s" '
                'stroke-width="5" stroke-linejoin="round"/>' % (x - 14, y + 20, c, INK))
    return out


# ---------------------------------------------------------------------------------------------------
# The stories


def garden(rng, extra_trees=True):
    out = sky("#7fc8f8", "#d4f0ff", 760) + cloud(260, 170, 1) + cloud(1560, 120, .8) + cloud(980, 90, .5)
    out += '<circle cx="1720" cy="140" r="70" fill="#ffd84a"/>'
    out += meadow(760)
    if extra_trees:
        out += tree(180, 760, 1.4) + tree(1760, 740, 1.2) + tree(420, 700, .8, "#5fbf66", "#7fcf6a")
    out += flowers(rng, 40, 600, 820, 1040, 22) + flowers(rng, 1320, 1880, 820, 1040, 22)
    return out


def bathroom():
    out = room("#cdefff", "#bfe6fa", "#f3f7ff", "#d8e4f5", 820)
    out += window(160, 160, 260, 280) + window(1500, 160, 260, 280)
    out += '<rect x="1580" y="560" width="140" height="260" rx="16" fill="#ffffff" stroke="%s" stroke-width="6"/>' % INK
    out += '<circle cx="1650" cy="520" r="50" fill="#7fcf6a" stroke="%s" stroke-width="5"/>' % INK
    for i, c in enumerate(("#ff9cc0", "#ffd84a", "#c7a3ff")):  # towels
        out += '<rect x="%d" y="470" width="90" height="160" rx="12" fill="%s" stroke="%s" stroke-width="5"/>' % (190 + i * 110, c, INK)
    out += '<path d="M170 470 H520" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % INK
    return out


def story_bath():
    rng = random.Random(1)
    pages = []
    # 0: the dogs come home muddy
    c = garden(rng)
    c += mud(860, 1000, 2.2) + mud(1100, 1020, 1.6)
    c += girl(880, 1010, .5, mouth="ooh", arm_l=25, arm_r=-25, outfit="overalls")
    c += dog(1, 1080, 1030, .36, facing="left", tail=20, extra=mud(330, 250, 1.5) + mud(420, 180, .8) + mud(200, 300, .9))
    c += dog(2, 760, 1050, .3, sit=True, extra=mud(280, 260, 1.4) + mud(460, 220, .6))
    pages.append(page("bath_day_0", c))
    # 1: she fills the tub with bubbles
    c = bathroom() + tub(1080, 760)
    c += girl(800, 1030, .5, arm_r=-60, outfit="overalls")
    c += dog(1, 760, 1060, .3, tail=30, extra=mud(330, 250, 1.2))
    for i in range(7):
        c += bubble(1000 + i * 40, 560 - i * 50, 18 + i * 3)
    pages.append(page("bath_day_1", c))
    # 2: scrub-a-dub
    c = bathroom()
    c += dog(1, 850, 810, .36, head=-8) + dog(2, 1060, 815, .33, facing="left", head=8)
    c += tub(960, 780, foam=False)
    for i in range(20):
        c += bubble(690 + i * 29 + rng.uniform(-8, 8), 790 - rng.uniform(0, 25), rng.uniform(24, 34))
    c += girl(1170, 1065, .46, arm_l=-60, outfit="overalls", flip=True)
    for i in range(9):
        c += bubble(rng.uniform(720, 1230), rng.uniform(260, 520), rng.uniform(12, 28))
    pages.append(page("bath_day_2", c))
    # 3: towels and the dryer
    c = bathroom()
    c += '<rect x="640" y="880" width="640" height="60" rx="30" fill="#8fd0f5" opacity="0.5"/>'
    towel = ('<path d="M170 190 Q300 110 450 160 L460 270 Q320 240 180 300 Z" fill="#ffd84a" stroke="%s" '
             'stroke-width="6" stroke-linejoin="round"/>' % INK)
    c += dog(1, 820, 1000, .36, sit=True, eyes="closed", extra=towel)
    c += girl(1010, 1070, .46, arm_l=-35, arm_r=-70, outfit="overalls")
    c += dog(2, 1170, 1010, .32, sit=True, facing="left", tail=20)
    for i in range(5):
        c += '<path d="M%g %g q14 -22 0 -44" fill="none" stroke="#8fd0f5" stroke-width="9" stroke-linecap="round"/>' % (
            1110 + i * 34, 760 - (i % 2) * 24)
    pages.append(page("bath_day_3", c))
    # 4: clean, fluffy and happy
    c = garden(rng)
    c += girl(960, 1020, .5, eyes="closed", arm_l=60, arm_r=-60, outfit="overalls")
    c += dog(1, 790, 1050, .32, tail=-25) + dog(2, 1130, 1055, .3, facing="left", tail=25)
    for x, y, r in ((760, 640, 26), (1160, 650, 30), (960, 260, 34), (700, 900, 18), (1240, 880, 20), (860, 360, 16)):
        c += sparkle(x, y, r, "#ffffff") + sparkle(x + 20, y - 20, r * .4, "#ffd84a")
    c += heart(960, 190, 36)
    pages.append(page("bath_day_4", c))
    return pages


def salon_inside():
    out = room("#ffe3ef", "#ffd3e6", "#f7e3c4", "#e8cfa8", 830)
    out += mirror(380, 420, 300, 380) + mirror(1540, 420, 300, 380)
    out += '<rect x="150" y="650" width="480" height="40" rx="14" fill="#ffffff" stroke="%s" stroke-width="6"/>' % INK
    out += '<rect x="1310" y="650" width="480" height="40" rx="14" fill="#ffffff" stroke="%s" stroke-width="6"/>' % INK
    for i, c in enumerate(("#ff5f9e", "#c7a3ff", "#ffd84a", "#7fc8f8")):
        out += '<rect x="%d" y="590" width="34" height="60" rx="10" fill="%s" stroke="%s" stroke-width="4"/>' % (200 + i * 60, c, INK)
        out += '<rect x="%d" y="590" width="34" height="60" rx="10" fill="%s" stroke="%s" stroke-width="4"/>' % (1360 + i * 60, c, INK)
    out += bunting(60)
    return out


def chair(cx, y):
    return ('<rect x="%g" y="%g" width="300" height="360" rx="60" fill="#c7a3ff" stroke="%s" stroke-width="7"/>'
            '<rect x="%g" y="%g" width="360" height="70" rx="30" fill="#b48ef0" stroke="%s" stroke-width="7"/>'
            '<path d="M%g %g V%g M%g %g h120" stroke="%s" stroke-width="14" stroke-linecap="round"/>' %
            (cx - 150, y - 520, INK, cx - 180, y - 200, INK, cx, y - 130, y - 20, cx - 60, y - 20, INK))


def story_salon():
    rng = random.Random(2)
    pages = []
    # 0: walking to the salon
    c = sky("#7fc8f8", "#d4f0ff", 700) + cloud(300, 150, 1) + cloud(1500, 110, .9)
    c += '<rect y="700" width="1920" height="380" fill="#cfd8e8"/>'
    c += '<rect y="860" width="1920" height="220" fill="#e8e1d4"/>'
    c += house_front(340, 860, 420, 360, "#fff3d6", "#7fc8f8")
    sign = ('<rect x="830" y="250" width="260" height="70" rx="20" fill="#ffffff" stroke="%s" stroke-width="6"/>' % INK +
            heart(900, 276, 22) + star(960, 286, 20) + heart(1020, 276, 22))
    c += house_front(960, 860, 560, 420, "#ffd3e6", "#ff7aa8", sign=sign)
    c += house_front(1600, 860, 420, 360, "#e3f5d8", "#ffb347")
    c += girl(930, 1040, .45, arm_r=-30, outfit="tee")
    c += dog(1, 1150, 1050, .34, facing="left", tail=20) + dog(2, 740, 1060, .3, tail=20)
    pages.append(page("salon_0", c))
    # 1: in the chair, a new hairdo
    c = salon_inside() + chair(960, 1060)
    c += girl(960, 1000, .5, eyes="closed", outfit="tee",
              extra='<path d="M330 760 Q500 700 670 760 L700 1000 Q500 1040 300 1000 Z" fill="#ffffff" stroke="%s" stroke-width="6" opacity="0.95"/>' % INK)
    for i in range(5):
        c += sparkle(760 + i * 100, 300 + (i % 2) * 60, 18)
    c += dog(2, 1250, 1070, .3, sit=True, facing="left")
    pages.append(page("salon_1", c))
    # 2: nails for her, bows for the dogs
    c = salon_inside()
    c += '<rect x="640" y="800" width="640" height="60" rx="20" fill="#ffffff" stroke="%s" stroke-width="6"/>' % INK
    for i, col in enumerate(("#ff5f9e", "#c7a3ff", "#ffd84a")):
        c += ('<rect x="%d" y="730" width="44" height="70" rx="10" fill="%s" stroke="%s" stroke-width="4"/>'
              '<rect x="%d" y="700" width="24" height="34" rx="6" fill="%s" stroke="%s" stroke-width="4"/>'
              % (980 + i * 70, col, INK, 990 + i * 70, INK, INK))
    c += girl(820, 1060, .46, arm_r=-50, outfit="tee")
    c += dog(1, 1120, 1060, .34, sit=True, facing="left", extra=bow(470, 110, 1.6, "#c7a3ff"))
    c += dog(2, 1260, 1070, .3, sit=True, facing="left", extra=bow(430, 60, 1.6))
    pages.append(page("salon_2", c))
    # 3: all three shine
    c = salon_inside()
    c += mirror(960, 520, 520, 640)
    c += girl(960, 1060, .5, arm_l=50, arm_r=-50, outfit="star")
    c += dog(1, 770, 1060, .34, sit=True, extra=bow(470, 110, 1.6, "#c7a3ff"))
    c += dog(2, 1150, 1060, .32, sit=True, facing="left", extra=bow(430, 60, 1.6))
    for x, y in ((700, 300), (1220, 320), (960, 170), (820, 640), (1100, 600)):
        c += sparkle(x, y, 26) + sparkle(x + 24, y + 20, 10, "#ffd84a")
    pages.append(page("salon_3", c))
    return pages


def park(rng):
    out = sky("#7fc8f8", "#e4f6ff", 720) + cloud(340, 140, 1.1) + cloud(1540, 180, .9) + cloud(900, 80, .6)
    out += '<circle cx="240" cy="130" r="64" fill="#ffd84a"/>'
    out += '<path d="M0 620 C300 520 600 560 900 600 C1200 640 1500 540 1920 600 L1920 760 L0 760 Z" fill="#9bd6a0"/>'
    out += meadow(740)
    out += tree(140, 740, 1.5) + tree(1800, 720, 1.4) + tree(520, 640, .7, "#5fbf66", "#7fcf6a") + tree(1420, 650, .8)
    out += '<path d="M1500 1080 C1560 960 1700 900 1920 880 L1920 1080 Z" fill="#7fc8f8" stroke="#5ab0e8" stroke-width="6"/>'
    out += flowers(rng, 20, 560, 800, 1060, 20) + flowers(rng, 1360, 1500, 800, 1060, 8)
    return out


def butterfly(cx, cy, s, colour="#c7a3ff"):
    return ('<path d="M%g %g q%g %g %g %g q%g %g %g %g z M%g %g q%g %g %g %g q%g %g %g %g z" fill="%s" stroke="%s" stroke-width="4"/>'
            '<path d="M%g %g v%g" stroke="%s" stroke-width="5" stroke-linecap="round"/>' %
            (cx, cy, -50 * s, -50 * s, -60 * s, 0, 0, 50 * s, 60 * s, 0, cx, cy, 50 * s, -50 * s, 60 * s, 0,
             0, 50 * s, -60 * s, 0, colour, INK, cx, cy - 22 * s, 44 * s, INK))


def story_picnic():
    rng = random.Random(3)
    pages = []
    # 0: packing the basket
    c = room("#fff3d6", "#ffe9c0", "#e8c9a0", "#d4b285", 820) + window(820, 150, 300, 300)
    c += '<rect x="640" y="700" width="640" height="40" rx="14" fill="#e0a060" stroke="%s" stroke-width="6"/>' % INK
    c += '<path d="M680 740 V900 M1240 740 V900" stroke="%s" stroke-width="14"/>' % INK
    c += basket(960, 640, .9) + sandwich(760, 670, 1.2) + '<circle cx="1160" cy="660" r="36" fill="#ff5f5f" stroke="%s" stroke-width="5"/>' % INK
    c += girl(820, 1060, .44, arm_r=-70, outfit="summer")
    c += dog(1, 1130, 1060, .3, facing="left", tail=30, head=10)
    pages.append(page("picnic_0", c))
    # 1: the blanket under the tree
    c = park(rng) + blanket(960, 960, 760, 180)
    c += basket(1080, 900, .7) + sandwich(860, 960) + sandwich(940, 990)
    c += girl(820, 960, .44, outfit="summer", arm_l=30)
    c += dog(1, 1150, 990, .3, sit=True, facing="left") + dog(2, 720, 1020, .28, sit=True)
    pages.append(page("picnic_1", c))
    # 2: a sandwich goes missing
    c = park(rng) + blanket(960, 960, 760, 180) + basket(1000, 900, .7)
    c += girl(880, 990, .46, mouth="ooh", arm_l=30, arm_r=-30, outfit="summer")
    c += dog(2, 1110, 1050, .32, tail=30, extra='<g transform="translate(560 236) rotate(15)">%s</g>' % sandwich(0, 0, 1.6))
    c += dog(1, 760, 1055, .26, facing="right", sit=True)
    pages.append(page("picnic_2", c))
    # 3: chasing a butterfly
    c = park(rng)
    c += butterfly(960, 360, 1.0) + butterfly(1180, 260, .6, "#ffd84a")
    c += girl(900, 1030, .46, arm_l=70, arm_r=-110, outfit="summer", head=-8)
    c += dog(1, 1120, 1040, .34, facing="left", tail=30, head=-15) + dog(2, 700, 1050, .3, tail=35, head=-15)
    pages.append(page("picnic_3", c))
    # 4: sunset nap
    c = sky("#ffb38a", "#ffe3b0", 720) + '<circle cx="960" cy="600" r="120" fill="#ffd84a" opacity="0.9"/>'
    c += cloud(400, 200, 1, "#ffd3e6") + cloud(1500, 160, .9, "#ffd3e6")
    c += meadow(740, "#8fbf6a", "#9fcf7a") + tree(160, 740, 1.5, "#5c9e50", "#6aae5c") + tree(1780, 730, 1.4, "#5c9e50", "#6aae5c")
    c += blanket(960, 960, 800, 200)
    c += girl_lying(720, 930, .36, cover="#7fc8f8", eyes="closed", mouth="smile", outfit="summer")
    c += dog(1, 1180, 1000, .28, sit=True, facing="left", eyes="closed", head=14) + dog(2, 960, 1075, .26, sit=True, eyes="closed", head=14)
    c += '<path d="M900 760 q16 -14 32 0 M940 720 q12 -10 24 0" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % INK
    pages.append(page("picnic_4", c))
    return pages


def boutique_inside():
    out = room("#f3e6ff", "#eadaff", "#f7e3c4", "#e8cfa8", 830)
    out += dress_rack(80, 620, 250, ["#ff9cc0", "#7fc8f8", "#ffd84a", "#e6a6f5", "#7fcf6a"])
    out += dress_rack(1300, 1840, 250, ["#c7a3ff", "#ff7aa8", "#fff3d6", "#ffb347", "#8fd0f5"])
    return out


def story_birthday():
    rng = random.Random(4)
    pages = []
    # 0: an invitation arrives
    c = garden(rng)
    c += house_front(960, 800, 700, 420, "#fff3d6", "#ff7aa8")
    card = ('<g transform="translate(1120 560) rotate(-8)"><rect x="-90" y="-60" width="180" height="120" rx="12" '
            'fill="#ffffff" stroke="%s" stroke-width="6"/><path d="M-90 -60 L0 10 L90 -60" fill="none" stroke="%s" '
            'stroke-width="6"/>%s</g>' % (INK, INK, heart(0, 30, 20)))
    c += girl(960, 1050, .48, mouth="ooh", arm_r=-120, outfit="tee") + card
    c += dog(1, 760, 1060, .32, tail=30) + dog(2, 1180, 1060, .3, facing="left", sit=True)
    pages.append(page("birthday_0", c))
    # 1: choosing a dress
    c = boutique_inside()
    c += girl(880, 1060, .48, arm_r=-80, outfit="tee", head=8)
    c += ('<g transform="translate(1140 520)"><path d="M-10 -200 q0 -20 14 -24" fill="none" stroke="%s" stroke-width="5"/>'
          % INK + piece_dress_preview() + '</g>')
    c += dog(2, 1230, 1070, .3, sit=True, facing="left")
    pages.append(page("birthday_1", c))
    # 2: the dress fits
    c = boutique_inside() + mirror(960, 500, 560, 700)
    c += girl(960, 1060, .52, arm_l=40, arm_r=-40, outfit="princess",
              extra=star(500, 150, 36) + star(440, 170, 18) + star(560, 170, 18))
    for x, y in ((700, 300), (1220, 300), (760, 700), (1160, 760)):
        c += sparkle(x, y, 28)
    c += dog(1, 740, 1060, .32, sit=True, tail=25)
    pages.append(page("birthday_2", c))
    # 3: the party
    c = room("#fff3d6", "#ffe9c0", "#e8c9a0", "#d4b285", 830) + bunting(40) + bunting(160, 200, 1720)
    c += balloon(300, 340, "#ff7aa8") + balloon(420, 300, "#7fc8f8") + balloon(1540, 320, "#ffd84a") + balloon(1660, 360, "#c7a3ff")
    c += '<rect x="660" y="800" width="600" height="50" rx="18" fill="#ffffff" stroke="%s" stroke-width="6"/>' % INK
    c += '<path d="M700 850 V1000 M1220 850 V1000" stroke="%s" stroke-width="14"/>' % INK
    c += cake(960, 800, .8)
    c += girl(830, 1060, .44, outfit="princess", arm_r=-40, extra=star(500, 150, 36))
    c += dog(1, 1120, 1070, .3, sit=True, facing="left", extra=party_hat(440, 100, 1.4)) + dog(2, 1260, 1075, .28, sit=True, facing="left", extra=party_hat(440, 40, 1.4, "#ff7aa8"))
    pages.append(page("birthday_3", c))
    # 4: a wish
    c = room("#ffd9b0", "#ffcf9e", "#e8c9a0", "#d4b285", 830) + bunting(40)
    c += '<circle cx="960" cy="620" r="360" fill="#fff6b8" opacity="0.35"/>'
    c += girl(960, 1060, .5, eyes="closed", mouth="ooh", outfit="princess", extra=star(500, 150, 36))
    c += '<rect x="640" y="820" width="640" height="56" rx="18" fill="#ffffff" stroke="%s" stroke-width="6"/>' % INK
    c += '<path d="M690 876 V1060 M1230 876 V1060" stroke="%s" stroke-width="16"/>' % INK
    c += cake(960, 822, .85)
    c += dog(1, 730, 1075, .3, sit=True, extra=party_hat(440, 100, 1.4)) + dog(2, 1190, 1075, .28, sit=True, facing="left", extra=party_hat(440, 40, 1.4, "#ff7aa8"))
    for x, y in ((760, 300), (1180, 280), (960, 150)):
        c += sparkle(x, y, 26, "#ffffff")
    pages.append(page("birthday_4", c))
    # 5: a present from the dogs
    c = room("#fff3d6", "#ffe9c0", "#e8c9a0", "#d4b285", 830) + bunting(40) + bunting(160, 200, 1720)
    c += balloon(330, 330, "#ff7aa8") + balloon(1590, 340, "#c7a3ff")
    c += girl(900, 1050, .5, mouth="smile", outfit="princess", arm_l=-40, arm_r=40, extra=star(500, 150, 36))
    box = ('<rect x="990" y="880" width="200" height="160" rx="14" fill="#7fc8f8" stroke="%s" stroke-width="6"/>'
           '<rect x="970" y="850" width="240" height="50" rx="12" fill="#8fd0f5" stroke="%s" stroke-width="6"/>'
           '<path d="M1090 850 V1040" stroke="#ff7aa8" stroke-width="26"/>' % (INK, INK)) + bow(1090, 846, 1.6)
    c += box
    c += dog(1, 1180, 1075, .3, sit=True, facing="left", tail=25, extra=party_hat(440, 100, 1.4))
    c += dog(2, 720, 1075, .28, sit=True, tail=25, extra=party_hat(440, 40, 1.4, "#ff7aa8"))
    for h in ((760, 380), (1120, 330), (960, 220)):
        c += heart(h[0], h[1], 26)
    pages.append(page("birthday_5", c))
    return pages


def piece_dress_preview():
    """The princess dress on its hanger, drawn at 40 % from the wardrobe piece."""
    return '<g transform="scale(0.4) translate(-500 -560)">%s</g>' % piece("wardrobe/suit_princess")


def story_stars():
    rng = random.Random(5)
    pages = []
    # 0: setting up the tent at dusk
    c = sky("#6b5aa8", "#ffb38a", 760) + '<circle cx="1500" cy="640" r="110" fill="#ffd84a" opacity="0.85"/>'
    c += cloud(400, 200, 1, "#ffd3e6", .8) + night_ground(760) + tree(180, 760, 1.4, "#3d7058", "#4a8066")
    c += tent(1080, 1000, 1.1)
    c += girl(830, 1050, .44, arm_r=-70, outfit="hoodie")
    c += dog(1, 1200, 1060, .3, facing="left", tail=25) + dog(2, 980, 1065, .28, sit=True)
    pages.append(page("stars_0", c))
    # 1: the lantern on
    c = night_sky(rng) + moon(1600, 180, 70) + night_ground(760) + tent(1160, 1000, 1.0)
    c += lantern(960, 820, 1.2)
    c += girl(850, 1050, .44, arm_r=-40, outfit="hoodie")
    c += dog(1, 1070, 1060, .3, sit=True, facing="left") + dog(2, 640, 1065, .28, sit=True)
    pages.append(page("stars_1", c))
    # 2: a shooting star
    c = night_sky(rng, shooting=True) + moon(300, 160, 60) + night_ground(760)
    c += '<path d="M600 960 Q960 900 1320 960 L1340 1040 L580 1040 Z" fill="#7fc8f8" stroke="%s" stroke-width="6"/>' % INK
    c += girl(960, 980, .42, eyes="open", mouth="ooh", arm_r=-150, outfit="hoodie")
    c += dog(1, 740, 1010, .28, sit=True, head=-20) + dog(2, 1180, 1010, .28, sit=True, facing="left", head=-20)
    pages.append(page("stars_2", c))
    # 3: everyone falls asleep
    c = night_sky(rng) + moon(1620, 160, 60) + night_ground(760) + tent(1000, 960, 1.5)
    c += '<path d="M660 1000 Q960 950 1260 1000 L1270 1050 L650 1050 Z" fill="#ffb347" stroke="%s" stroke-width="6"/>' % INK
    c += girl_lying(790, 960, .34, cover="#c7a3ff", eyes="closed", mouth="neutral", outfit="hoodie")
    c += dog(1, 870, 1065, .26, sit=True, eyes="closed", head=15) + dog(2, 1150, 1065, .26, sit=True, facing="left", eyes="closed", head=15)
    for x, y, sz in ((840, 820, 30), (880, 770, 22), (910, 730, 16)):
        c += '<path d="M%g %g h%g l-%g %g h%g" fill="none" stroke="#fff6b8" stroke-width="6" stroke-linejoin="round"/>' % (
            x, y, sz, sz, sz, sz)
    pages.append(page("stars_3", c))
    # 4: good morning
    c = sky("#ffd3e6", "#fff3d6", 760) + '<circle cx="960" cy="700" r="140" fill="#ffd84a" opacity="0.9"/>'
    c += cloud(380, 200, 1) + cloud(1500, 160, .9)
    c += meadow(760) + tree(160, 760, 1.4) + tent(1350, 1000, .9)
    c += girl(960, 1040, .48, eyes="closed", arm_l=140, arm_r=-140, outfit="hoodie")
    c += dog(1, 740, 1050, .32, tail=-20) + dog(2, 1170, 1050, .3, facing="left", tail=20)
    for x, y in ((760, 460), (1160, 440)):
        c += sparkle(x, y, 24)
    pages.append(page("stars_4", c))
    return pages


STORIES = [
    ("Story0", "Bath day", story_bath),
    ("Story1", "A trip to the salon", story_salon),
    ("Story2", "Picnic in the park", story_picnic),
    ("Story3", "The birthday dress", story_birthday),
    ("Story4", "A night under the stars", story_stars),
]

# ---------------------------------------------------------------------------------------------------
# Bubbles and album pictures


def bubble_icon(i):
    """A small picture of story i inside the hub's round bubble (150 x 150), kept inside the ring."""
    if i == 0:
        inner = dog(1, 78, 112, .17, tail=20) + bubble(40, 44, 12) + bubble(108, 36, 9) + bubble(62, 30, 7)
    elif i == 1:
        inner = mirror(75, 72, 52, 66, heart(75, 80, 10)) + sparkle(112, 40, 10) + sparkle(36, 110, 8)
    elif i == 2:
        inner = basket(75, 96, .36) + butterfly(106, 40, .3)
    elif i == 3:
        inner = cake(75, 118, .3) + star(40, 40, 10) + star(112, 44, 8)
    else:
        inner = ('<circle cx="75" cy="75" r="62" fill="#2b2d6e"/>' + moon(60, 62, 20) + star(104, 46, 9, "#fff6b8", "#fff6b8", 1)
                 + star(96, 92, 6, "#fff6b8", "#fff6b8", 1) + tent(84, 116, .17))
    ring = ('<circle cx="75" cy="75" r="68" fill="none" stroke="#ff8fb8" stroke-width="8"/>'
            '<circle cx="75" cy="75" r="68" fill="none" stroke="%s" stroke-width="3" opacity="0.5"/>'
            '<path d="M32 52 a48 48 0 0 1 30 -26" fill="none" stroke="#fff" stroke-width="9" stroke-linecap="round"/>' % INK)
    back = ('<defs><radialGradient id="g" cx="60" cy="55" r="80" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#ffe9f2"/></radialGradient></defs>'
            '<circle cx="75" cy="75" r="68" fill="url(#g)"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="150" height="150" viewBox="0 0 150 150">\n%s%s%s\n</svg>\n'
            % (back, inner, ring))


def album_picture(svg_page):
    """The album's picture of a story: its first page, cropped to the middle (where its story is) and small."""
    body = re.sub(r"^<svg[^>]*>", "", svg_page.strip(), count=1)
    body = re.sub(r"</svg>$", "", body)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="240 0 1440 1080">%s</svg>\n' % body)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    catalogue = {"stories": []}
    for i, (name, title, make) in enumerate(STORIES):
        pages = make()
        for pname, svg in pages:
            write(os.path.join(ART, "story", pname + ".svg"), svg)
        write(os.path.join(ART, "main", "story_bubble_%d.svg" % i), bubble_icon(i))
        write(os.path.join(ART, "album", "pic_%d.svg" % i), album_picture(pages[0][1]))
        catalogue["stories"].append({"name": name, "title": title, "pictures": ["story/" + p for p, _ in pages]})
    write(os.path.join(ROOT, "content", "stories", "stories.json"), json.dumps(catalogue, indent=2) + "\n")


if __name__ == "__main__":
    main()
