#!/usr/bin/env bash
# Builds the browser version (preset `web`) and serves it, compressed, or exports it.
#
#   scripts/web.sh [--port N] [--jobs N] [--lan] [--export DIR]
#
#   --port N      serve on port N (default 8000, or $PORT); checked before the build starts
#   --jobs N      build with N jobs (default: the machine's cores, or $CC_JOBS)
#   --lan         serve every network of this machine, not only 127.0.0.1: a phone on the same
#                 network plays it over plain http (no offline copy or install there: a browser
#                 allows those only on https or on localhost)
#   --export DIR  put the finished site in DIR for any static https host, instead of serving it
#
# The first run also builds SDL2 and mbedTLS for the browser (a few minutes, once).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { sed -n '3,13s/^# \{0,1\}//p' "$0"; }
fail() { echo "scripts/web.sh: $*" >&2; exit 2; }

port=${PORT:-8000}
jobs=${CC_JOBS:-$(nproc)}
host=127.0.0.1
export_to=
while [ $# -gt 0 ]; do
    case $1 in
        --port) [ $# -ge 2 ] || fail "--port needs a number"; port=$2; shift 2 ;;
        --jobs) [ $# -ge 2 ] || fail "--jobs needs a number"; jobs=$2; shift 2 ;;
        --lan) host=0.0.0.0; shift ;;
        --export) [ $# -ge 2 ] || fail "--export needs a folder"; export_to=$2; shift 2 ;;
        -h|--help) usage; exit 0 ;;
        *) usage >&2; fail "unknown option $1" ;;
    esac
done
[[ $port =~ ^[0-9]+$ ]] && [ "$port" -ge 1 ] && [ "$port" -le 65535 ] || fail "--port takes 1 to 65535, not '$port'"
[[ $jobs =~ ^[1-9][0-9]*$ ]] || fail "--jobs takes a whole number above 0, not '$jobs'"

if [ -z "$export_to" ]; then
    python3 - "$host" "$port" <<'EOF' || exit 1
import socket, sys
host, port = sys.argv[1], int(sys.argv[2])
with socket.socket() as s:
    try:
        s.bind((host, port))
    except OSError as e:
        sys.exit(f"scripts/web.sh: port {port} is in use ({e.strerror}); "
                 f"free it or choose another with --port N")
EOF
fi

CC_JOBS=$jobs scripts/web-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
site=build/web/site

if [ -n "$export_to" ]; then
    mkdir -p "$export_to"
    # The plain files, with the .br and .gz copies for hosts that send them as they are.
    cp -r "$site"/. "$export_to"/
    echo "The site is in $export_to: put its files at the root of any https host (see README.md)."
    exit 0
fi

lan=()
if [ "$host" = 0.0.0.0 ]; then
    lan=(--lan)
    for address in $(hostname -I 2>/dev/null); do
        [[ $address == *:* ]] || echo "On the local network: http://$address:$port/"
    done
fi
exec python3 web/serve.py "$site" --port "$port" "${lan[@]}"
