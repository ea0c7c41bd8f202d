#!/usr/bin/env python3
"""Serves the web app folder on 127.0.0.1 the way a static web server would: the right types,
and gzip for the files that compress when the browser accepts it.

  scripts/web/serve.py [--port N] [--dir build/web] [--upstream URL]     (port 0 picks a free one)

Prints the game's address, then serves until stopped. With --upstream, a GET for anything that is not
a file of the app is passed on to that server (for example scripts/config-server), so the page
reaches its remote configuration and house adverts on its own origin, as a deployment would put them.
"""
import argparse
import gzip
import http.server
import os
import sys
import threading
import urllib.error
import urllib.request

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
}
COMPRESSED = {".wasm", ".js", ".html", ".webmanifest", ".json", ".data", ".txt"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES)
    gzip_cache = {}
    gzip_lock = threading.Lock()
    upstream = None

    def log_message(self, fmt, *args):
        if os.environ.get("LETTERLOOM_SERVE_LOG"):
            sys.stderr.write("serve-web: " + (fmt % args) + "\n")

    def end_headers(self):
        # A file asked for under its build's name never changes: the browser may keep it (so the
        # service worker's install reuses what the page just loaded). Anything else is checked.
        versioned = "?v=" in self.path or "&v=" in self.path
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if versioned else "no-cache")
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if self.upstream and not os.path.exists(path):
            return self.forward()
        ext = os.path.splitext(path)[1]
        if (ext not in COMPRESSED or "gzip" not in self.headers.get("Accept-Encoding", "")
                or not os.path.isfile(path)):
            return super().do_GET()
        st = os.stat(path)
        key = (path, st.st_mtime_ns, st.st_size)
        with self.gzip_lock:
            body = self.gzip_cache.get(key)
            if body is None:
                with open(path, "rb") as f:
                    body = gzip.compress(f.read(), 9)
                self.gzip_cache[key] = body
        self.send_response(200)
        self.send_header("Content-Type", self.extensions_map.get(ext, "application/octet-stream"))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        self.wfile.write(body)


    def forward(self):
        try:
            with urllib.request.urlopen(self.upstream + self.path, timeout=30) as r:
                status, kind, body = r.status, r.headers.get("Content-Type"), r.read()
        except urllib.error.HTTPError as e:
            status, kind, body = e.code, e.headers.get("Content-Type"), e.read()
        except OSError:
            return self.send_error(502)
        self.send_response(status)
        if status != 204:
            self.send_header("Content-Type", kind or "application/octet-stream")
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if status != 204:
            self.wfile.write(body)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--dir", default="build/web")
    parser.add_argument("--upstream", default=None, help="server that answers what is not a file of the app")
    a = parser.parse_args()
    if not os.path.isfile(os.path.join(a.dir, "letterloom.html")):
        print("serve-web: no web app in " + a.dir + " (run make web)", file=sys.stderr)
        return 1
    root = os.path.abspath(a.dir)
    Handler.upstream = a.upstream.rstrip("/") if a.upstream else None

    class RootHandler(Handler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), RootHandler)
    print("http://127.0.0.1:%d/letterloom.html" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
