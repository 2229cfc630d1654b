#!/usr/bin/env bash
# Builds the browser version (preset `web`) and serves it, compressed, on http://127.0.0.1:8000.
# The first run also builds SDL2 and mbedTLS for the browser (a couple of minutes, once).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "${CC_JOBS:-8}"
exec python3 web/serve.py build/web/site --port "${PORT:-8000}"
