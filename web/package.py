#!/usr/bin/env python3
"""Packages the linked web game into the installable app folder.

Copies letterloom.js/.wasm/.data and the page's files, names the build after a hash of its
contents, writes that name into the page (which asks for every file under it) and into the
service worker, together with every file's SHA-256 so the worker caches exactly this build. The
page's own scripts (<script src="page.js"></script>) are written into it, with the size and
SHA-256 of each game file, so the page starts the game only with files of its own build.
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import sys

GAME_FILES = ["letterloom.js", "letterloom.wasm", "letterloom.data"]
PAGE_FILES = ["manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-512.png"]


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def inline_script(folder, name):
    with open(os.path.join(folder, name), encoding="utf-8") as f:
        return "<script>\n" + f.read() + "</script>"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game", required=True, help="folder holding the linked letterloom.js/.wasm/.data")
    parser.add_argument("--page", required=True, help="folder holding the page's sources (web/)")
    parser.add_argument("--out", required=True, help="folder to write the app to")
    a = parser.parse_args()

    files = {}
    for name in GAME_FILES:
        with open(os.path.join(a.game, name), "rb") as f:
            files[name] = f.read()
    for name in PAGE_FILES:
        with open(os.path.join(a.page, name), "rb") as f:
            files[name] = f.read()
    with open(os.path.join(a.page, "letterloom.html"), encoding="utf-8") as f:
        page = f.read()
    page = re.sub(r'<script src="([\w.-]+\.js)"></script>', lambda m: inline_script(a.page, m.group(1)), page)
    with open(os.path.join(a.page, "sw.js"), encoding="utf-8") as f:
        worker = f.read()

    # The build's name: every file, the page and the worker as written, in a fixed order.
    h = hashlib.sha256()
    for name in sorted(files):
        h.update(name.encode() + b"\0" + sha256(files[name]).encode())
    h.update(page.encode() + worker.encode())
    build = h.hexdigest()[:16]

    game = {name: [len(files[name]), sha256(files[name])] for name in GAME_FILES}
    page = page.replace("@BUILD@", build).replace("@GAME_FILES@", json.dumps(game, sort_keys=True))
    files["letterloom.html"] = page.encode("utf-8")
    listed = [[name, sha256(files[name])] for name in sorted(files)]
    worker = worker.replace("@BUILD@", build).replace("@FILES@", json.dumps(listed))

    # Replace the folder's contents whole: nothing of an older build stays behind.
    tmp = a.out.rstrip("/") + ".tmp"
    shutil.rmtree(tmp, ignore_errors=True)
    for name, data in files.items():
        path = os.path.join(tmp, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    with open(os.path.join(tmp, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    with open(os.path.join(tmp, "build.txt"), "w", encoding="utf-8") as f:
        f.write(build + "\n")
    shutil.rmtree(a.out, ignore_errors=True)
    os.rename(tmp, a.out)
    print("web app " + build + " in " + a.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
