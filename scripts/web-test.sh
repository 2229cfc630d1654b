#!/usr/bin/env bash
# Builds the browser version and plays it by touch in headless chromium as a phone
# (web/phone_test.mjs); screenshots of the phone's screen go to build/web/shots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "${CC_JOBS:-$(nproc)}"
(cd web && npm ci --no-audit --no-fund --loglevel=error)
NODE_PATH= node --test web/phone_test.mjs
