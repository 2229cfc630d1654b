#!/usr/bin/env python3
"""Puts the browser build's site together beside the built game: the page (told the size of the
game's code and the build's version, which it asks for the game's files by), the manifest, the
icons, a service worker whose cache is named after the version, and a Brotli and a gzip copy of
every compressible file for the server to send."""

import argparse
import gzip
import hashlib
import json
import re
import subprocess
from pathlib import Path

ICON_SIZES = (192, 512)
MASKABLE = "icon-maskable-512.png"
# The music is made of few sounds, and Brotli takes half its size off.
COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest", ".svg", ".ogg"}


def write_if_changed(path: Path, data: bytes) -> None:
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def maskable(svg: str) -> str:
    """The icon for launchers that cut it to their own shape: the drawing shrunk into the middle
    80 %, the part every shape keeps, on its own background colour spread to the edges."""
    body = svg[svg.index(">") + 1:svg.rindex("</svg>")]
    background = re.search(r'<rect width="512" height="512" fill="([^"]+)"', svg).group(1)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">'
            f'<rect width="512" height="512" fill="{background}"/>'
            f'<svg x="76.8" y="76.8" width="358.4" height="358.4" viewBox="0 0 512 512">{body}</svg>'
            f'</svg>')


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", type=Path, required=True, help="web/site in the sources")
    parser.add_argument("--site", type=Path, required=True, help="the output folder")
    parser.add_argument("--game", required=True, help="the game's base name (castle-climb)")
    parser.add_argument("--rsvg", required=True, help="rsvg-convert")
    parser.add_argument("--brotli", required=True, help="the brotli command")
    parser.add_argument("--late", action="append", default=[], metavar="FILE=PATH",
                        help="a file the page fetches after the first frame into the game's PATH")
    args = parser.parse_args()
    page, site = args.page, args.site

    wasm = site / f"{args.game}.wasm"
    for name in ("manifest.webmanifest", "icon.svg"):
        write_if_changed(site / name, (page / name).read_bytes())
    drawing = (page / "icon.svg").read_text()
    icons = {f"icon-{size}.png": (size, drawing) for size in ICON_SIZES}
    icons[MASKABLE] = (512, maskable(drawing))
    for name, (size, svg) in icons.items():
        icon = site / name
        if not icon.exists() or icon.stat().st_mtime < (page / "icon.svg").stat().st_mtime:
            subprocess.run([args.rsvg, "-w", str(size), "-h", str(size), "-o", str(icon)],
                           input=svg.encode(), check=True)

    late = {}
    for entry in args.late:
        source, target = entry.split("=", 1)
        source = Path(source)
        write_if_changed(site / source.name, source.read_bytes())
        late[source.name] = target

    # The version covers everything the page and the worker are made from, themselves included.
    code = [f"{args.game}.js", wasm.name, f"{args.game}.data"] + list(late)
    assets = ["manifest.webmanifest", "icon.svg"] + list(icons)
    digest = hashlib.sha256()
    for path in [site / name for name in code + assets] + [page / "index.html", page / "sw.js"]:
        digest.update(path.name.encode() + b"\0" + path.read_bytes())
    version = digest.hexdigest()[:16]

    index = (page / "index.html").read_text().replace("@WASM_BYTES@", str(wasm.stat().st_size))
    index = index.replace("@LATE_FILES@", json.dumps(late))
    write_if_changed(site / "index.html", index.replace("@SITE_VERSION@", version).encode())
    # The page asks for its code with its version, so a page is never run with another build's.
    cached = ["./"] + [f"{name}?v={version}" for name in code] + assets
    worker = (page / "sw.js").read_text()
    worker = worker.replace("@SITE_VERSION@", version)
    worker = worker.replace("@SITE_FILES@", json.dumps(cached))
    write_if_changed(site / "sw.js", worker.encode())

    for path in [site / name for name in ["index.html", "sw.js"] + code + assets]:
        if path.suffix not in COMPRESSED:
            continue
        data = path.read_bytes()
        write_if_changed(path.with_name(path.name + ".gz"),
                         gzip.compress(data, compresslevel=9, mtime=0))
        packed = subprocess.run([args.brotli, "-q", "11", "-c"], input=data,
                                stdout=subprocess.PIPE, check=True).stdout
        write_if_changed(path.with_name(path.name + ".br"), packed)


if __name__ == "__main__":
    main()
