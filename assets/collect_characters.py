#!/usr/bin/env python3
"""Lists the characters the window can show, for subsetting its font.

The list is printable ASCII (U+0020 to U+007E, for numbers, the HAL line and
whatever the user types), the accented letters of English (see below), plus
every other printable character found in the
given UTF-8 text files: the window's sources, which hold all its captions,
and the link captions chosen at configure time.

    collect_characters.py --output characters.txt [file ...]

The output is one UTF-8 line of characters in code-point order. It is only
rewritten when its content changes, so the font is not subset again after an
edit that brings no new character.
"""

import argparse
import pathlib
import sys
import unicodedata

PRINTABLE_ASCII = {chr(code) for code in range(0x20, 0x7F)}
# The accented letters fontconfig asks of a font before it says the font
# covers English. Without them Qt counts the font as not Latin, and makes a
# second font engine of every size for the Chinese captions instead of
# sharing the first: six more engines, each a fontconfig match, at start-up.
ENGLISH_ACCENTS = set("ÀÇÈÉÊËÎÏÑÔÖàçèéêëîïñôö")


def is_drawable(char):
    # Categories C* are control, format, surrogate, private-use and
    # unassigned code points: nothing a font draws.
    return not unicodedata.category(char).startswith("C")


def characters_of(path):
    try:
        text = path.read_text(encoding="utf-8")
    except UnicodeDecodeError as error:
        sys.exit(f"collect_characters.py: {path} is not UTF-8: {error}")
    return {char for char in text if ord(char) > 0x7F and is_drawable(char)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, type=pathlib.Path)
    parser.add_argument("files", nargs="*", type=pathlib.Path)
    args = parser.parse_args()

    characters = PRINTABLE_ASCII | ENGLISH_ACCENTS
    for path in args.files:
        # A file listed at configure time may be gone by now.
        if path.is_file():
            characters |= characters_of(path)

    content = "".join(sorted(characters)) + "\n"
    if args.output.is_file() and args.output.read_text(encoding="utf-8") == content:
        return
    args.output.write_text(content, encoding="utf-8")


if __name__ == "__main__":
    main()
