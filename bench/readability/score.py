#!/usr/bin/env python3
"""Scores how well the window's captions read at each window scale.

    score.py SHOTS_DIR

SHOTS_DIR holds one folder per factor, written by readability_shots. Each
caption picture is enlarged four times with smooth interpolation, as the eye
blends the pixels of small text, and read by Tesseract as one line of
Chinese and English text. A caption's score is the share of its characters
read right (one less the edit distance over its length; blanks aside, and
the full-width colon taken as its ASCII twin). The floor is the smallest
factor down to which the mean score over all captions stays at 85% or more:
at full size it is about 98%, and below the floor it falls away quickly.
The report ends with the same limit for each caption.
"""

import pathlib
import subprocess
import sys
import tempfile


def read_caption(picture, work):
    enlarged = work / "enlarged.png"
    subprocess.run(["convert", str(picture), "-resize", "400%",
                    "-bordercolor", "white", "-border", "20", str(enlarged)], check=True)
    result = subprocess.run(["tesseract", str(enlarged), "-", "--psm", "7",
                             "-l", "chi_sim+eng"],
                            check=True, capture_output=True, text=True)
    return normalised(result.stdout)


def normalised(text):
    return "".join(text.split()).replace("：", ":")


def edit_distance(a, b):
    row = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        previous, row[0] = row[0], i
        for j, cb in enumerate(b, 1):
            previous, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, previous + (ca != cb))
    return row[-1]


def score(caption, read):
    expected = normalised(caption)
    return max(0.0, 1.0 - edit_distance(expected, read) / len(expected))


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
        floor = None
        within = True
        # Per caption: the smallest factor down to which it scores 85% or more.
        caption_floor = {}
        caption_within = {}
        print("factor  mean score  worst captions (caption: read as)")
        for folder in folders:
            results = []
            for file, name, caption in captions(folder):
                read = read_caption(folder / file, work)
                results.append((score(caption, read), caption, read))
                key = (name, caption)
                caption_within[key] = caption_within.get(key, True) and results[-1][0] >= 0.85
                if caption_within[key]:
                    caption_floor[key] = float(folder.name)
            mean = sum(result[0] for result in results) / len(results)
            worst = sorted(results)[:3]
            print(f"{float(folder.name):6.2f}  {mean:10.0%}  " +
                  "; ".join(f"{caption!r}: {read!r}" for _, caption, read in worst))
            within = within and mean >= 0.85
            if within:
                floor = float(folder.name)
        print("\nper caption, the smallest factor down to which it scores 85% or more:")
        for (name, caption), factor in sorted(caption_floor.items(), key=lambda item: -item[1]):
            print(f"  {factor:.2f}  {caption!r} ({name})")
        if floor is None:
            print("the captions do not read well even at full size")
        else:
            print(f"readability floor: mean score 85% or more down to factor {floor:.2f}")


if __name__ == "__main__":
    main()
