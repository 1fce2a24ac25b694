#!/usr/bin/python3
# The browser build's asset folder: assets/ as it is, but each font cut to the glyphs the game
# can draw, so the page does not download the whole icon font for the few dozen icons it shows.
#
#   subset-fonts.py SOURCE_ROOT OUT_DIR
#
# The glyph lists come from the code at every build:
# - icons: every name of platform/ui/IconFont.h that a source file below src/ or samples/
#   mentions, and every \uXXXX escape in the icon font's range (U+F000 up);
# - text: printable ASCII, Latin-1, the typographer's punctuation, and every other character
#   that a source file or a text asset holds (written out or as a \u escape).
# An icon the code uses (by name or escape) that the icon font lacks stops the build.
#
# The cut fonts are Modified Versions under the SIL Open Font License, which keeps the Reserved
# Font Name for the original: they are renamed ("Solemark Text", "Solemark Icons") and keep
# their copyright and licence records; the licence files travel beside them.
import os
import re
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FONTS = {
    "Comfortaa-Bold.ttf": ("text", "Solemark Text"),
    "fontawesome-webfont.ttf": ("icons", "Solemark Icons"),
}
ICON_FIRST = 0xF000
SOURCE_EXT = (".cpp", ".h")
TEXT_EXT = (".json", ".txt")


def fail(message):
    print("subset-fonts: " + message, file=sys.stderr)
    sys.exit(2)


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def files_below(root, folders, exts):
    for folder in folders:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith(exts):
                    yield os.path.join(base, name)


def escapes(text):
    for m in re.finditer(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})", text):
        yield int(m.group(1) or m.group(2), 16)


def used_code_points(root):
    header = os.path.join(root, "src/platform/ui/IconFont.h")
    names = {m.group(1): int(m.group(2), 16)
             for m in re.finditer(r"constexpr\s+char32_t\s+(k\w+)\s*=\s*(0x[0-9a-fA-F]+)", read_text(header))}
    if not names:
        fail(f"no icon names in {header}")
    pattern = re.compile(r"\b(" + "|".join(sorted(names)) + r")\b")
    icons, text = set(), set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    text |= {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2212}
    for path in files_below(root, ["src", "samples"], SOURCE_EXT):
        if os.path.samefile(path, header):
            continue
        source = read_text(path)
        icons |= {names[n] for n in pattern.findall(source)}
        for cp in escapes(source):
            (icons if cp >= ICON_FIRST else text).add(cp)
        text |= {ord(c) for c in source if ord(c) > 0x7F and ord(c) < ICON_FIRST}
    for path in files_below(root, ["assets"], TEXT_EXT):
        text |= {ord(c) for c in read_text(path) if ord(c) > 0x7F}
    return icons, text, names


def cut(src, dst, code_points, family):
    options = subset.Options()
    options.notdef_outline = True  # the box a missing character draws
    options.hinting = False  # stb_truetype rasterises without hints
    options.layout_features = ["kern"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.drop_tables += ["FFTM"]  # a font editor's time stamps
    font = TTFont(src)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=sorted(code_points))
    sub.subset(font)
    for record in font["name"].names:
        if record.nameID in (1, 16, 21):
            record.string = family
        elif record.nameID == 4:
            record.string = family + " Bold" if "Bold" in record.toUnicode() else family
        elif record.nameID in (3, 6, 20):
            record.string = family.replace(" ", "")
    font.save(dst)
    return font


def main():
    if len(sys.argv) != 3:
        fail("usage: subset-fonts.py SOURCE_ROOT OUT_DIR")
    root, out = sys.argv[1], sys.argv[2]
    icons, text, names = used_code_points(root)
    shutil.rmtree(out, ignore_errors=True)
    # The shipped glyph cache is made for the whole fonts and names their hashes, so the cut
    # fonts would never take it: it stays out of the page's data rather than weigh it down. The
    # shipped shapes (a megabyte of texels) and the first level's made-ahead shoe (half a megabyte)
    # stay out too: the page draws and generates them as they are asked for.
    shutil.copytree(os.path.join(root, "assets"), out,
                    ignore=shutil.ignore_patterns("*.ttf", "glyphs.cache", "shapes.cache", "*.shoe"))
    for name, (kind, family) in FONTS.items():
        src = os.path.join(root, "assets/fonts", name)
        wanted = icons if kind == "icons" else text
        full = TTFont(src).getBestCmap()
        if kind == "icons":
            lacking = sorted(cp for cp in wanted if cp not in full)
            if lacking:
                spelled = [next((n for n, v in names.items() if v == cp), "") + f" U+{cp:04X}" for cp in lacking]
                fail(f"the icon font {name} has no glyph for " + ", ".join(s.strip() for s in spelled))
        kept = cut(src, os.path.join(out, "fonts", name), wanted & set(full), family)
        print(f"subset-fonts: {name}: {len(kept.getBestCmap())} characters of {len(full)}, "
              f"{os.path.getsize(src)} -> {os.path.getsize(os.path.join(out, 'fonts', name))} bytes")


if __name__ == "__main__":
    main()
