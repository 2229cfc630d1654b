#!/usr/bin/env bash
# Installs what the browser build and its test need, and builds the wasm libraries the `web`
# preset links (SDL2 and mbedTLS, from Debian's own source packages) into build/web-deps/prefix.
# The libraries are built once per machine, in the user's cache (shared by every checkout, which
# links build/web-deps to it): a stamp names the recipe and the emscripten they were built with.
# Emscripten's own SDL2 port is no use offline: it downloads its source when first used.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${XDG_CACHE_HOME:-${HOME:-$PWD/build}/.cache}/castle-climb/web-deps
prefix=$root/prefix
stamp=$prefix/.built-by
recipe=2  # raise it when the build of the libraries below changes

packages=(emscripten ninja-build dpkg-dev python3-fonttools fonttools librsvg2-bin brotli chromium nodejs)
command -v npm >/dev/null || packages+=(npm)  # a Node.js that brings its own npm is as good
scripts/deps.sh "${packages[@]}"

mkdir -p "$root" build
[ -L build/web-deps ] || rm -rf build/web-deps
ln -sfn "$root" build/web-deps
exec 9>"$root.lock"
flock 9  # one build at a time; a checkout that waited finds the libraries made
built="recipe $recipe, emscripten $(dpkg-query -W -f='${Version}' emscripten)"
[ "$(cat "$stamp" 2>/dev/null)" = "$built" ] && exit 0
log=$root/build.log
: >"$log"
echo "Building SDL2 and mbedTLS for the browser, once (a few minutes); the log is $log"
step() { echo "  [$1/5] $2"; }
trap 'echo "The browser libraries failed to build; see $log" >&2' ERR

# The machine's Debian sources as deb-src, in a list of our own: the system's stays as it is.
step 1 "fetching the sources of SDL2 and mbedTLS (Debian source packages)"
apt=$root/apt
rm -rf "$apt" "$root/src" "$prefix" && mkdir -p "$apt/parts" "$apt/lists/partial" "$root/src"
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.sources; do
    sed 's/^Types: deb$/Types: deb-src/' "$f" >"$apt/parts/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/parts/sources.list"
fi
opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/parts"
      -o "Dir::State::Lists=$apt/lists" -o Dir::Etc::SourceParts::Ignore=)
trap - ERR
if ! apt-get "${opts[@]}" update -qq >>"$log" 2>&1 || grep -q '^[WE]: Failed to fetch' "$log" ||
    ! (cd "$root/src" && apt-get "${opts[@]}" source -qq libsdl2 mbedtls >>"$log" 2>&1); then
    echo "Cannot fetch the Debian sources of SDL2 and mbedTLS: check the network and the apt sources in /etc/apt, then run again (log: $log)" >&2
    exit 1
fi
trap 'echo "The browser libraries failed to build; see $log" >&2' ERR
sdl=$(ls -d "$root"/src/libsdl2-*/)
mbed=$(ls -d "$root"/src/mbedtls-*/)

export NODE_PATH=/usr/share/nodejs
jobs=${CC_JOBS:-8}
# Only what the game uses: a window with GL ES, its events, timers, the preferences folder and
# links. Sound is OpenAL's; no surfaces are blitted (the game draws with GL), so the lean build
# leaves out the software blitters, a fifth of the code otherwise.
sdl_only=(-DSDL_THREADS=OFF -DSDL_AUDIO=OFF -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF
          -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_DUMMYVIDEO=OFF
          -DSDL_OFFSCREEN=OFF "-DCMAKE_C_FLAGS=-DSDL_LEAN_AND_MEAN=1")
step 2 "configuring SDL2 (emscripten's first run also builds its system libraries)"
emcmake cmake -S "$sdl" -B "$root/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    "${sdl_only[@]}" >>"$log" 2>&1
step 3 "building SDL2"
cmake --build "$root/sdl2" -j "$jobs" >>"$log" 2>&1
cmake --install "$root/sdl2" >>"$log" 2>&1
step 4 "configuring mbedTLS"
emcmake cmake -S "$mbed" -B "$root/mbedtls" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_PROGRAMS=OFF -DENABLE_TESTING=OFF \
    -DUSE_SHARED_MBEDTLS_LIBRARY=OFF >>"$log" 2>&1
step 5 "building mbedTLS"
cmake --build "$root/mbedtls" -j "$jobs" >>"$log" 2>&1
cmake --install "$root/mbedtls" >>"$log" 2>&1
trap - ERR

# Header-only libraries of the host, seen through the prefix: their CMake packages would put
# all of /usr/include on the browser build's include path.
mkdir -p "$prefix/include" "$prefix/share/cmake"
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
ln -sfn /usr/include/stb "$prefix/include/stb"
ln -sfn /usr/share/cmake/nlohmann_json "$prefix/share/cmake/nlohmann_json"
echo "$built" >"$stamp"
