#!/usr/bin/env python3
"""Makes the small font face embedded in the program.

Takes one face out of an OpenType font collection (chosen by family name,
since the order of the faces in a collection is not fixed), keeps only the
glyphs of the listed characters, and gives the result its own family name,
so that it never mixes with a full copy of the same font installed on the
desktop.

    subset_font.py --collection NotoSansCJK-Bold.ttc --family "Noto Sans CJK SC"
                   --characters characters.txt --rename "Pimask Sans CJK"
                   --output pimask-bold.otf
"""

import argparse
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

FAMILY = 1
UNIQUE_ID = 3
FULL_NAME = 4
POSTSCRIPT_NAME = 6
SUBFAMILY = 2
# Names worth keeping: copyright, family and style names, version, and the
# licence with its address, which the font's licence asks to travel with it.
KEPT_NAMES = [0, 1, 2, 3, 4, 5, 6, 13, 14]


def face_of(collection_path, family):
    collection = TTCollection(collection_path)
    for font in collection.fonts:
        if font["name"].getDebugName(FAMILY) == family:
            return font
    found = ", ".join(font["name"].getDebugName(FAMILY) for font in collection.fonts)
    sys.exit(f"subset_font.py: no face '{family}' in {collection_path} (it has {found})")


def rename(font, family):
    names = font["name"]
    style = names.getDebugName(SUBFAMILY)
    full_name = family if style == "Regular" else f"{family} {style}"
    postscript = f"{family.replace(' ', '')}-{style.replace(' ', '')}"
    for record in names.names:
        if record.nameID == FAMILY:
            record.string = family
        elif record.nameID == FULL_NAME:
            record.string = full_name
        elif record.nameID == POSTSCRIPT_NAME:
            record.string = postscript
        elif record.nameID == UNIQUE_ID:
            record.string = f"{postscript};subset"
    if "CFF " in font:
        font["CFF "].cff.fontNames = [postscript]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--collection", required=True)
    parser.add_argument("--family", required=True)
    parser.add_argument("--characters", required=True)
    parser.add_argument("--rename", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    with open(args.characters, encoding="utf-8") as file:
        text = file.read().replace("\n", "")

    font = face_of(args.collection, args.family)
    options = subset.Options()
    options.name_IDs = KEPT_NAMES
    options.name_languages = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    rename(font, args.rename)
    font.save(args.output)


if __name__ == "__main__":
    main()
