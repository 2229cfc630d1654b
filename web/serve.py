#!/usr/bin/env python3
"""Serves the browser build's site, on 127.0.0.1 unless told to serve the local network. A client
that takes Brotli or gzip gets the copy the site build made of a file; every answer carries an
ETag and a Last-Modified date and must be checked again before it is used (no-cache), so a new
build is seen at once and an unchanged file costs a 304 and no body."""

import argparse
import email.utils
import errno
import http.server
import os
import sys
from functools import partial

# The encodings the site build keeps a copy in, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header: str) -> set:
    names = set()
    for part in header.split(","):
        name, *params = [p.strip() for p in part.split(";")]
        weight = next((p[2:] for p in params if p.startswith("q=")), "1")
        try:
            if float(weight) > 0:
                names.add(name.lower())
        except ValueError:
            pass
    return names


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?")[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own URL
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        encoding, variant = None, path
        offered = accepted(self.headers.get("Accept-Encoding", ""))
        for name, suffix in ENCODINGS:
            if name in offered and os.path.isfile(path + suffix):
                encoding, variant = name, path + suffix
                break
        body = open(variant, "rb")
        stat = os.fstat(body.fileno())
        tag = f'"{stat.st_size:x}-{stat.st_mtime_ns:x}{"-" + encoding if encoding else ""}"'
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        if self.unchanged(tag, stat.st_mtime):
            body.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        self.end_headers()
        return body

    # If-None-Match wins over If-Modified-Since, as HTTP has it.
    def unchanged(self, tag: str, mtime: float) -> bool:
        match = self.headers.get("If-None-Match")
        if match is not None:
            return any(t.strip().removeprefix("W/") in (tag, "*") for t in match.split(","))
        since = self.headers.get("If-Modified-Since")
        if since is None:
            return False
        try:
            when = email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError, IndexError, OverflowError):
            return False
        return int(mtime) <= when

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", help="the site (build/web/site)")
    parser.add_argument("--port", type=int, default=8000, help="0 picks a free one")
    parser.add_argument("--lan", action="store_true",
                        help="serve every network of this machine, not only 127.0.0.1")
    args = parser.parse_args()
    handler = partial(SiteHandler, directory=args.folder)
    host = "0.0.0.0" if args.lan else "127.0.0.1"
    try:
        server = http.server.ThreadingHTTPServer((host, args.port), handler)
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            sys.exit(f"web/serve.py: port {args.port} is in use; choose another with --port N")
        sys.exit(f"web/serve.py: cannot serve on {host}:{args.port}: {e.strerror}")
    with server:
        print(f"Serving {args.folder} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    sys.exit(0)


if __name__ == "__main__":
    main()
