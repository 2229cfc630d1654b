#!/usr/bin/env bash
# Installs the Debian packages the build needs, and any named as arguments, when one is missing.
set -euo pipefail
packages=("$@" cmake g++ make pkg-config libsdl2-dev libopenal-dev libgles-dev libegl-dev libgl1-mesa-dri
          nlohmann-json3-dev libmbedtls-dev libstb-dev fonts-dejavu-core
          libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages; install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# apt-get update reports a source it cannot reach as a warning and goes on.
if ! out=$(apt-get update -qq 2>&1) || grep -q '^[WE]: \(Failed to fetch\|Some index files\)' <<<"$out"; then
    echo "Cannot reach the Debian package sources to install ${missing[*]}: check the network and /etc/apt, then run again" >&2
    exit 1
fi
apt-get install -y -qq --no-install-recommends "${missing[@]}"
