#!/usr/bin/env python3
"""Puts the browser build's site together beside the built game: the page (told the size of the
game's code), the manifest, the icons, a service worker that names its cache after the site's
content, and a gzip copy of every compressible file for the server to send."""

import argparse
import gzip
import hashlib
import json
import subprocess
from pathlib import Path

ICON_SIZES = (192, 512)
COMPRESSED = {".html", ".js", ".wasm", ".webmanifest", ".svg"}


def write_if_changed(path: Path, data: bytes) -> None:
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", type=Path, required=True, help="web/site in the sources")
    parser.add_argument("--site", type=Path, required=True, help="the output folder")
    parser.add_argument("--game", required=True, help="the game's base name (castle-climb)")
    parser.add_argument("--rsvg", required=True, help="rsvg-convert")
    args = parser.parse_args()
    page, site = args.page, args.site

    wasm = site / f"{args.game}.wasm"
    index = (page / "index.html").read_text().replace("@WASM_BYTES@", str(wasm.stat().st_size))
    write_if_changed(site / "index.html", index.encode())
    for name in ("manifest.webmanifest", "icon.svg"):
        write_if_changed(site / name, (page / name).read_bytes())
    for size in ICON_SIZES:
        icon = site / f"icon-{size}.png"
        if not icon.exists() or icon.stat().st_mtime < (page / "icon.svg").stat().st_mtime:
            subprocess.run([args.rsvg, "-w", str(size), "-h", str(size), str(page / "icon.svg"),
                            "-o", str(icon)], check=True)

    files = ["index.html", f"{args.game}.js", wasm.name, "manifest.webmanifest", "icon.svg"]
    files += [f"icon-{size}.png" for size in ICON_SIZES]
    version = hashlib.sha256()
    for name in files:
        version.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (page / "sw.js").read_text()
    worker = worker.replace("@SITE_VERSION@", version.hexdigest()[:16])
    worker = worker.replace("@SITE_FILES@", json.dumps(["./"] + files))
    write_if_changed(site / "sw.js", worker.encode())

    for path in [site / name for name in files + ["sw.js"]]:
        if path.suffix in COMPRESSED:
            packed = gzip.compress(path.read_bytes(), compresslevel=9, mtime=0)
            write_if_changed(path.with_name(path.name + ".gz"), packed)


if __name__ == "__main__":
    main()
