#!/usr/bin/env python3
"""Scores how well the window's captions read at each window scale.

    score.py SHOTS_DIR

SHOTS_DIR holds one folder per factor, written by readability_shots. Each
caption picture is enlarged four times (nearest neighbour, so no detail is
added) and read by Tesseract as one line of Chinese and English text. A
caption counts as read at a factor when Tesseract reads it there as it does
at factor 1, blanks aside: whatever Tesseract misreads even at full size
(the odd colon) is not held against the smaller window. The report gives,
per factor, the share of captions still read and those that are not; the
floor is the smallest factor from which every larger one reads them all.
"""

import pathlib
import subprocess
import sys
import tempfile


def read_caption(picture, work):
    enlarged = work / "enlarged.png"
    subprocess.run(["convert", str(picture), "-filter", "point", "-resize", "400%",
                    "-bordercolor", "white", "-border", "20", str(enlarged)], check=True)
    result = subprocess.run(["tesseract", str(enlarged), "-", "--psm", "7",
                             "-l", "chi_sim+eng"],
                            check=True, capture_output=True, text=True)
    return "".join(result.stdout.split())


def captions(folder):
    with open(folder / "captions.tsv", encoding="utf-8") as listing:
        for line in listing:
            file, name, caption = line.rstrip("\n").split("\t", 2)
            yield file, name, caption


def main():
    shots = pathlib.Path(sys.argv[1])
    folders = sorted((p for p in shots.iterdir() if p.is_dir()),
                     key=lambda p: float(p.name), reverse=True)
    if not folders or float(folders[0].name) != 1.0:
        sys.exit("score.py: the shots must include factor 1")
    with tempfile.TemporaryDirectory() as temp:
        work = pathlib.Path(temp)
        reference = {}
        for file, name, caption in captions(folders[0]):
            reference[(name, caption)] = read_caption(folders[0] / file, work)
        floor = 1.0
        all_read_so_far = True
        print("factor  captions read  not read (as read at factor 1 -> here)")
        for folder in folders:
            missed = []
            total = 0
            for file, name, caption in captions(folder):
                total += 1
                key = (name, caption)
                shown = read_caption(folder / file, work)
                if key in reference and shown != reference[key]:
                    missed.append(f"{caption!r}: {reference[key]!r} -> {shown!r}")
            share = (total - len(missed)) / total
            print(f"{float(folder.name):6.2f}  {share:12.0%}   " + "; ".join(missed))
            if missed:
                all_read_so_far = False
            elif all_read_so_far:
                floor = float(folder.name)
        print(f"every caption reads as at full size down to factor {floor:.2f}")


if __name__ == "__main__":
    main()
