#!/usr/bin/env python3
"""Packs a folder of the game's text resources into one bundle file, as engine::Resources reads it
(see src/engine/Resources.h): the line "letterloom-bundle 1", "<name>\\t<bytes>" per file, an empty
line, then the files' bytes in the listed order. The web build loads the board files so: one file
instead of a thousand small ones to create at start-up.

    bundle_resources.py --folder assets/resources/WordGameBoardFiles --out WordGameBoardFiles.bundle
"""
import argparse
import os
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--folder", required=True, help="the folder whose files are packed")
    parser.add_argument("--out", required=True, help="the bundle file to write")
    a = parser.parse_args()
    names = sorted(n for n in os.listdir(a.folder) if os.path.isfile(os.path.join(a.folder, n)))
    for name in names:
        if "\t" in name or "\n" in name:
            sys.exit("bundle_resources: a name with a tab or a line break: " + repr(name))
    blobs = []
    for name in names:
        with open(os.path.join(a.folder, name), "rb") as f:
            blobs.append(f.read())
    header = "letterloom-bundle 1\n" + "".join("%s\t%d\n" % (n, len(b)) for n, b in zip(names, blobs)) + "\n"
    tmp = a.out + ".tmp"
    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    with open(tmp, "wb") as f:
        f.write(header.encode("utf-8"))
        for b in blobs:
            f.write(b)
    os.replace(tmp, a.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
