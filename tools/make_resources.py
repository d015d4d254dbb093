#!/usr/bin/python3
"""Draws the form's icons and pictures and writes the ID databases and their .qrc files.

Everything here is drawn from simple shapes (no fonts, no third-party art), so the
output is the same on every machine. The generated files are committed; run this
again after changing a drawing:

    /usr/bin/python3 tools/make_resources.py

Needs Debian's python3-pil.
"""

import math
import os

from PIL import Image, ImageDraw

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
SCALE = 4  # drawn at four times the size, then reduced, for smooth edges

INK = (43, 58, 74, 255)
WHITE = (255, 255, 255, 255)
BLUE = (52, 120, 214, 255)
LIGHT_BLUE = (150, 196, 240, 255)
GREEN = (60, 170, 80, 255)
RED = (210, 60, 50, 255)
YELLOW = (245, 196, 40, 255)
ORANGE = (236, 140, 40, 255)
GREY = (150, 158, 168, 255)
PAPER = (236, 238, 240, 255)
FOLDER = (232, 184, 72, 255)
BMP_BACKGROUND = (239, 239, 239)  # the window colour, since BMP has no transparency


class Canvas:
    """A drawing surface in icon units (32 per side) that is rendered at SCALE."""

    def __init__(self, width=32, height=32, background=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.image = Image.new("RGBA", (width * SCALE, height * SCALE), background)
        self.draw = ImageDraw.Draw(self.image)

    def _box(self, box):
        return [v * SCALE for v in box]

    def _points(self, points):
        return [(x * SCALE, y * SCALE) for x, y in points]

    def rect(self, box, fill=None, outline=INK, width=2, radius=0):
        if radius:
            self.draw.rounded_rectangle(self._box(box), radius * SCALE, fill=fill,
                                        outline=outline, width=int(width * SCALE))
        else:
            self.draw.rectangle(self._box(box), fill=fill, outline=outline, width=int(width * SCALE))

    def ellipse(self, box, fill=None, outline=INK, width=2):
        self.draw.ellipse(self._box(box), fill=fill, outline=outline, width=int(width * SCALE))

    def polygon(self, points, fill=None, outline=INK, width=2):
        self.draw.polygon(self._points(points), fill=fill)
        if outline and width:
            self.line(points + [points[0]], outline, width)

    def line(self, points, fill=INK, width=2):
        self.draw.line(self._points(points), fill=fill, width=int(width * SCALE), joint="curve")
        r = width * SCALE / 2
        for x, y in self._points([points[0], points[-1]]):
            self.draw.ellipse([x - r, y - r, x + r, y + r], fill=fill)

    def arc(self, box, start, end, fill=INK, width=2):
        self.draw.arc(self._box(box), start, end, fill=fill, width=int(width * SCALE))

    def arrow_head(self, tip, angle_degrees, size=6, fill=INK):
        a = math.radians(angle_degrees)
        back = (tip[0] - size * math.cos(a), tip[1] - size * math.sin(a))
        side = (-math.sin(a) * size * 0.6, math.cos(a) * size * 0.6)
        self.polygon([tip, (back[0] + side[0], back[1] + side[1]), (back[0] - side[0], back[1] - side[1])],
                     fill=fill, outline=None, width=0)

    def result(self):
        return self.image.resize((self.width, self.height), Image.LANCZOS)


# ---- shared motifs ----------------------------------------------------------------------

def folder(c, open_=False):
    c.polygon([(3, 8), (12, 8), (15, 11), (29, 11), (29, 27), (3, 27)], fill=FOLDER)
    if open_:
        c.polygon([(7, 15), (31, 15), (27, 27), (3, 27)], fill=(246, 210, 120, 255))


def tray(c):
    c.line([(4, 20), (4, 28), (28, 28), (28, 20)], width=2.5)


def circular_arrow(c, colour, box=(6, 6, 26, 26), start=40, end=320, clockwise=True):
    c.arc(box, start, end, fill=colour, width=3)
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    r = (box[2] - box[0]) / 2
    angle = end if clockwise else start
    tip = (cx + r * math.cos(math.radians(angle)), cy + r * math.sin(math.radians(angle)))
    heading = angle + (90 if clockwise else -90)
    c.arrow_head((tip[0] + 3 * math.cos(math.radians(heading)), tip[1] + 3 * math.sin(math.radians(heading))),
                 heading, size=7, fill=colour)


def letter_i(c, colour=WHITE):
    c.ellipse((14.5, 8, 17.5, 11), fill=colour, outline=None, width=0)
    c.rect((14.5, 13, 17.5, 24), fill=colour, outline=None, width=0)


# ---- icons --------------------------------------------------------------------------------

def icon_exit(c):
    c.rect((5, 4, 19, 28), fill=PAPER)
    c.ellipse((14, 15, 16.5, 17.5), fill=INK, outline=None, width=0)
    c.line([(14, 16), (28, 16)], fill=RED, width=3)
    c.arrow_head((30, 16), 0, size=8, fill=RED)


def icon_about(c):
    c.ellipse((3, 3, 29, 29), fill=BLUE)
    c.arc((10, 7, 22, 18), 180, 40, fill=WHITE, width=3)
    c.line([(20.5, 15.5), (16, 19), (16, 21)], fill=WHITE, width=3)
    c.ellipse((14.3, 23, 17.7, 26.4), fill=WHITE, outline=None, width=0)


def icon_open(c):
    folder(c, open_=True)
    c.line([(20, 10), (20, 2)], fill=BLUE, width=2.5)
    c.arrow_head((20, 1), -90, size=6, fill=BLUE)


def icon_save(c):
    c.rect((4, 4, 28, 28), fill=BLUE, radius=2)
    c.rect((9, 4, 23, 13), fill=PAPER, width=1.5)
    c.rect((18, 6, 21, 11), fill=INK, outline=None, width=0)
    c.rect((8, 18, 24, 28), fill=WHITE, width=1.5)


def icon_preferences(c):
    points = []
    for i in range(16):
        angle = math.radians(i * 22.5)
        r = 13 if i % 2 == 0 else 10
        points.append((16 + r * math.cos(angle), 16 + r * math.sin(angle)))
    c.polygon(points, fill=GREY)
    c.ellipse((11, 11, 21, 21), fill=WHITE)


def icon_console(c):
    c.rect((3, 5, 29, 27), fill=INK, radius=2)
    c.line([(8, 12), (13, 16), (8, 20)], fill=WHITE, width=2.5)
    c.line([(15, 21), (23, 21)], fill=WHITE, width=2.5)


def icon_import(c):
    tray(c)
    c.line([(16, 3), (16, 19)], fill=GREEN, width=3)
    c.arrow_head((16, 24), 90, size=9, fill=GREEN)


def icon_export(c):
    tray(c)
    c.line([(16, 24), (16, 9)], fill=ORANGE, width=3)
    c.arrow_head((16, 3), -90, size=9, fill=ORANGE)


def icon_rotate(c):
    circular_arrow(c, BLUE)


def icon_refresh(c):
    circular_arrow(c, GREEN, start=60, end=330)


def icon_scale(c):
    c.rect((4, 14, 18, 28), fill=LIGHT_BLUE)
    c.rect((4, 4, 28, 28), outline=INK, width=1.5)
    c.line([(12, 20), (23, 9)], fill=BLUE, width=2.5)
    c.arrow_head((26, 6), -45, size=7, fill=BLUE)


def icon_cull(c):
    front = [(5, 11), (19, 11), (19, 27), (5, 27)]
    top = [(5, 11), (12, 4), (27, 4), (19, 11)]
    side = [(19, 11), (27, 4), (27, 20), (19, 27)]
    c.polygon(top, fill=LIGHT_BLUE)
    c.polygon(side, fill=BLUE)
    c.polygon(front, fill=(255, 255, 255, 0), outline=INK)
    c.line([(5, 11), (19, 27)], fill=GREY, width=1)


def icon_xyz(c):
    origin = (11, 21)
    c.line([origin, (28, 21)], fill=RED, width=3)
    c.line([origin, (11, 3)], fill=GREEN, width=3)
    c.line([origin, (3, 29)], fill=BLUE, width=3)


def icon_resetview(c):
    c.ellipse((6, 6, 26, 26), outline=INK, width=2)
    c.ellipse((13, 13, 19, 19), fill=RED, outline=None, width=0)
    for a, b in [((16, 1), (16, 8)), ((16, 24), (16, 31)), ((1, 16), (8, 16)), ((24, 16), (31, 16))]:
        c.line([a, b], width=2)


def icon_ground(c):
    c.polygon([(8, 10), (24, 10), (31, 26), (1, 26)], fill=(130, 200, 120, 255))
    for t in (0.25, 0.5, 0.75):
        c.line([(8 + 16 * t, 10), (1 + 30 * t, 26)], width=1)
        y = 10 + 16 * t
        half = 8 + 7 * t
        c.line([(16 - half, y), (16 + half, y)], width=1)


def icon_folder(c):
    folder(c)


def icon_quickselect(c):
    c.polygon([(18, 2), (6, 18), (15, 18), (12, 30), (26, 12), (17, 12)], fill=YELLOW)


def icon_sync(c):
    c.arc((5, 5, 27, 27), 200, 340, fill=BLUE, width=3)
    c.arrow_head((27, 17), 80, size=7, fill=BLUE)
    c.arc((5, 5, 27, 27), 20, 160, fill=GREEN, width=3)
    c.arrow_head((5, 15), 260, size=7, fill=GREEN)


def icon_play(c):
    c.polygon([(8, 4), (27, 16), (8, 28)], fill=GREEN)


def icon_stop(c):
    c.rect((6, 6, 26, 26), fill=RED, radius=2)


def icon_pose(c):
    c.ellipse((12.5, 2, 19.5, 9), fill=PAPER)
    c.line([(16, 9), (16, 20)], width=2.5)
    c.line([(5, 13), (27, 13)], width=2.5)
    c.line([(16, 20), (9, 30)], width=2.5)
    c.line([(16, 20), (23, 30)], width=2.5)


def icon_error(c):
    c.ellipse((3, 3, 29, 29), fill=RED)
    c.line([(11, 11), (21, 21)], fill=WHITE, width=3.5)
    c.line([(21, 11), (11, 21)], fill=WHITE, width=3.5)


def icon_warning(c):
    c.polygon([(16, 3), (30, 28), (2, 28)], fill=YELLOW)
    c.rect((14.5, 11, 17.5, 21), fill=INK, outline=None, width=0)
    c.ellipse((14.5, 23, 17.5, 26), fill=INK, outline=None, width=0)


def icon_info(c):
    c.ellipse((3, 3, 29, 29), fill=BLUE)
    letter_i(c)


def icon_checkmark(c):
    c.ellipse((2, 2, 30, 30), fill=GREEN)
    c.line([(9, 16), (14, 22), (24, 10)], fill=WHITE, width=4)


def icon_undo(c):
    c.arc((7, 8, 27, 28), 180, 90, fill=BLUE, width=3)
    c.arrow_head((7, 13), 90, size=8, fill=BLUE)


def icon_redo(c):
    c.arc((5, 8, 25, 28), 90, 0, fill=BLUE, width=3)
    c.arrow_head((25, 13), 90, size=8, fill=BLUE)


ICONS = {
    "exit.png": icon_exit, "about.png": icon_about, "open.bmp": icon_open, "save.bmp": icon_save,
    "preferences.png": icon_preferences, "console.png": icon_console, "import.bmp": icon_import,
    "rotate.png": icon_rotate, "scale.png": icon_scale, "cull.png": icon_cull, "xyz.png": icon_xyz,
    "resetview.png": icon_resetview, "ground.png": icon_ground, "folder.bmp": icon_folder,
    "quickselect.png": icon_quickselect, "export.png": icon_export, "sync.png": icon_sync,
    "play.png": icon_play, "stop.png": icon_stop, "refresh.png": icon_refresh, "pose.png": icon_pose,
    "error.png": icon_error, "warning.png": icon_warning, "info.png": icon_info,
    "checkmark.png": icon_checkmark, "undo.png": icon_undo, "redo.png": icon_redo,
}


# ---- pictures (320 x 180) ----------------------------------------------------------------

def gradient(c, top, bottom):
    w, h = c.image.size
    for y in range(h):
        t = y / (h - 1)
        colour = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        c.draw.line([(0, y), (w, y)], fill=colour)


def picture_level(c):
    gradient(c, (40, 60, 90), (20, 30, 50))
    for x in range(20, 320, 20):
        c.line([(x, 0), (x, 180)], fill=(70, 95, 130, 255), width=1)
    for y in range(20, 180, 20):
        c.line([(0, y), (320, y)], fill=(70, 95, 130, 255), width=1)
    for box, colour in [((40, 40, 120, 80), GREY), ((140, 100, 220, 160), (120, 130, 140, 255)),
                        ((240, 20, 300, 120), (170, 150, 120, 255))]:
        c.rect(box, fill=colour, outline=WHITE, width=2)
    c.line([(80, 80), (80, 130), (140, 130)], fill=YELLOW, width=4)
    c.line([(220, 130), (270, 130), (270, 120)], fill=YELLOW, width=4)
    c.ellipse((72, 52, 88, 68), fill=GREEN, outline=WHITE)


def picture_particles(c):
    gradient(c, (25, 10, 40), (5, 5, 15))
    centre = (160, 95)
    colours = [YELLOW, ORANGE, RED, (255, 240, 180, 255)]
    for i in range(48):
        angle = math.radians(i * 7.5 + (i % 3) * 2)
        length = 35 + (i * 37) % 50
        end = (centre[0] + length * math.cos(angle), centre[1] + length * math.sin(angle))
        c.line([centre, end], fill=colours[i % 4], width=2)
        c.ellipse((end[0] - 3, end[1] - 3, end[0] + 3, end[1] + 3), fill=colours[(i + 1) % 4],
                  outline=None, width=0)
    c.ellipse((145, 80, 175, 110), fill=(255, 250, 220, 255), outline=None, width=0)


def picture_video(c):
    gradient(c, (60, 60, 70), (30, 30, 36))
    for x in range(8, 320, 24):
        c.rect((x, 8, x + 12, 20), fill=(20, 20, 24, 255), outline=None, width=0)
        c.rect((x, 160, x + 12, 172), fill=(20, 20, 24, 255), outline=None, width=0)
    c.ellipse((125, 55, 195, 125), fill=BLUE, outline=WHITE, width=4)
    c.polygon([(150, 72), (178, 90), (150, 108)], fill=WHITE, outline=None, width=0)


def bubble(c, box, colour, tail_left=True):
    c.rect(box, fill=colour, outline=WHITE, width=3, radius=12)
    x0, y0, x1, y1 = box
    tail = [(x0 + 20, y1 - 2), (x0 + 14, y1 + 16), (x0 + 36, y1 - 2)] if tail_left else \
           [(x1 - 36, y1 - 2), (x1 - 14, y1 + 16), (x1 - 20, y1 - 2)]
    c.polygon(tail, fill=colour, outline=None, width=0)
    for i, row in enumerate(range(int(y0) + 16, int(y1) - 8, 14)):
        c.line([(x0 + 16, row), (x1 - 16 - (i % 2) * 30, row)], fill=WHITE, width=4)


def person(c, x, y, colour, size=1.0):
    r = 11 * size
    c.ellipse((x - r, y - r, x + r, y + r), fill=colour, outline=WHITE, width=2)
    c.rect((x - 20 * size, y + r + 3, x + 20 * size, y + r + 34 * size), fill=colour, outline=WHITE,
           width=2, radius=12 * size)


def two_bubbles(c, top, bottom, first, second, first_box, second_box):
    gradient(c, top, bottom)
    bubble(c, first_box, first)
    bubble(c, second_box, second, tail_left=False)


def picture_forum(c):
    two_bubbles(c, (40, 80, 140), (20, 40, 80), BLUE, (80, 150, 220, 255), (30, 25, 200, 85), (120, 95, 290, 150))


def picture_community_site(c):
    gradient(c, (30, 110, 80), (15, 55, 40))
    c.ellipse((110, 40, 210, 140), fill=(60, 160, 110, 255), outline=WHITE, width=3)
    c.arc((135, 40, 185, 140), 0, 360, fill=WHITE, width=2)
    c.line([(110, 90), (210, 90)], fill=WHITE, width=2)
    c.line([(118, 65), (202, 65)], fill=WHITE, width=2)
    c.line([(118, 115), (202, 115)], fill=WHITE, width=2)


def picture_platform_group(c):
    gradient(c, (70, 50, 120), (35, 25, 60))
    person(c, 110, 70, (140, 110, 200, 255))
    person(c, 210, 70, (140, 110, 200, 255))
    person(c, 160, 60, (180, 150, 240, 255), size=1.3)


def picture_social(c):
    gradient(c, (30, 90, 150), (15, 45, 75))
    nodes = [(60, 60), (130, 40), (200, 70), (260, 45), (100, 130), (180, 135), (250, 125)]
    for a, b in [(0, 1), (1, 2), (2, 3), (0, 4), (4, 5), (5, 2), (5, 6), (6, 3), (1, 5)]:
        c.line([nodes[a], nodes[b]], fill=LIGHT_BLUE, width=3)
    for x, y in nodes:
        c.ellipse((x - 12, y - 12, x + 12, y + 12), fill=BLUE, outline=WHITE, width=3)


def picture_discussion(c):
    two_bubbles(c, (90, 60, 40), (45, 30, 20), ORANGE, (200, 110, 60, 255), (25, 30, 175, 90), (145, 95, 295, 150))


def picture_store_forum(c):
    gradient(c, (120, 40, 50), (60, 20, 25))
    c.rect((100, 55, 180, 145), fill=(200, 80, 80, 255), outline=WHITE, width=3, radius=6)
    c.arc((118, 30, 162, 80), 180, 360, fill=WHITE, width=4)
    bubble(c, (190, 40, 300, 100), (230, 120, 110, 255), tail_left=True)


PICTURES = {
    "tut_00.png": picture_level, "tut_01.png": picture_particles, "tut_02.png": picture_video,
    "com_00.png": picture_forum, "com_01.png": picture_platform_group, "com_02.png": picture_community_site,
    "com_03.png": picture_social, "com_04.png": picture_discussion, "com_05.png": picture_store_forum,
}


# ---- the import dialog's banner (650 x 201) -----------------------------------------------

def banner_import(c):
    gradient(c, (30, 60, 105), (12, 24, 45))
    for x in range(0, 651, 26):
        c.line([(x, 150), (325 + (x - 325) * 2.2, 201)], fill=(50, 85, 135, 255), width=1)
    for y in (150, 162, 178, 201):
        c.line([(0, y), (650, y)], fill=(50, 85, 135, 255), width=1)
    # A model file: a page with a folded corner holding a small wire cube.
    c.polygon([(70, 30), (150, 30), (175, 55), (175, 165), (70, 165)], fill=PAPER, outline=INK, width=3)
    c.polygon([(150, 30), (150, 55), (175, 55)], fill=GREY, outline=INK, width=2)
    front = [(95, 90), (140, 90), (140, 135), (95, 135)]
    back = [(x + 14, y - 14) for x, y in front]
    for a, b in zip(front, front[1:] + front[:1]):
        c.line([a, b], fill=BLUE, width=3)
    for a, b in zip(back, back[1:] + back[:1]):
        c.line([a, b], fill=LIGHT_BLUE, width=2)
    for a, b in zip(front, back):
        c.line([a, b], fill=BLUE, width=2)
    # The arrow into the game.
    c.line([(215, 100), (390, 100)], fill=YELLOW, width=12)
    c.arrow_head((430, 100), 0, size=44, fill=YELLOW)
    # The game's mesh: a shaded triangle fan.
    centre = (540, 98)
    points = [(centre[0] + 70 * math.cos(math.radians(a)), centre[1] + 62 * math.sin(math.radians(a)))
              for a in range(0, 360, 45)]
    shades = [GREEN, (90, 190, 105, 255), (45, 140, 65, 255), (110, 200, 120, 255)]
    for i, (a, b) in enumerate(zip(points, points[1:] + points[:1])):
        c.polygon([centre, a, b], fill=shades[i % 4], outline=WHITE, width=2)


BANNERS = {"ImportDataBanner.png": (650, 201, banner_import)}


# ---- databases ----------------------------------------------------------------------------

# The impact types are the ten that the bone page names, ids 0 to 9. The other databases
# stay empty until they are filled with the game's own ids.
DATABASES = {
    "impacts.txt": ["Default", "Water", "Metal", "Stone", "Flesh", "Creature Flesh", "Water Flesh",
                    "Lava", "Slime", "Forcefield"],
    "particles.txt": [], "sounds.txt": [], "actors.txt": [], "voices.txt": [], "animations.txt": [],
}


def write_qrc(name, prefix, folder_name, files):
    lines = ["<!DOCTYPE RCC>", '<RCC version="1.0">', '  <qresource prefix="%s">' % prefix]
    lines += ['    <file alias="%s">%s/%s</file>' % (f, folder_name, f) for f in sorted(files)]
    lines += ["  </qresource>", "</RCC>", ""]
    with open(os.path.join(ROOT, name), "w", newline="\n") as out:
        out.write("\n".join(lines))


def main():
    icons = os.path.join(ROOT, "icons")
    os.makedirs(icons, exist_ok=True)
    for name, draw in ICONS.items():
        canvas = Canvas()
        draw(canvas)
        image = canvas.result()
        path = os.path.join(icons, name)
        if name.endswith(".bmp"):
            flat = Image.new("RGB", image.size, BMP_BACKGROUND)
            flat.paste(image, mask=image.split()[3])
            flat.save(path, "BMP")
        else:
            image.save(path, "PNG", optimize=True)
    write_qrc("icons.qrc", "/Images/Icons", "icons", ICONS)

    pictures = os.path.join(ROOT, "pictures")
    os.makedirs(pictures, exist_ok=True)
    for name, draw in PICTURES.items():
        canvas = Canvas(320, 180, background=(0, 0, 0, 255))
        draw(canvas)
        canvas.result().convert("RGB").save(os.path.join(pictures, name), "PNG", optimize=True)
    for name, (width, height, draw) in BANNERS.items():
        canvas = Canvas(width, height, background=(0, 0, 0, 255))
        draw(canvas)
        canvas.result().convert("RGB").save(os.path.join(pictures, name), "PNG", optimize=True)
    write_qrc("pictures.qrc", "/Images/textures", "pictures", list(PICTURES) + list(BANNERS))

    databases = os.path.join(ROOT, "databases")
    os.makedirs(databases, exist_ok=True)
    for name, descriptions in DATABASES.items():
        text = "\r\n".join("%d %s" % (i, d) for i, d in enumerate(descriptions))
        with open(os.path.join(databases, name), "wb") as out:
            out.write(text.encode("ascii"))
    write_qrc("databases.qrc", "/databases", "databases", DATABASES)


if __name__ == "__main__":
    main()
