#!/usr/bin/env bash
# Builds the browser version and plays it by touch in headless chromium as a phone
# (web/phone_test.mjs); screenshots of the phone's screen go to build/web/shots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "${CC_JOBS:-$(nproc)}"
# The browser build's daily towers are the native build's, day for day.
cmake --preset debug >/dev/null
cmake --build --preset debug --target castle-levels -j "${CC_JOBS:-$(nproc)}" >/dev/null
days="2020-01-01 2027-01-01 2028-02-29 2099-12-31"
# shellcheck disable=SC2086
diff <(node build/web/castle-levels.js daily $days) <(build/debug/castle-levels daily $days)
echo "daily towers: the browser build's equal the native build's"
(cd web && npm ci --no-audit --no-fund --loglevel=error)
NODE_PATH= node --test web/phone_test.mjs
