#!/usr/bin/env bash
# Kills a headless autoplay with SIGKILL at random moments, KILLS times (default 100), and
# checks after each kill that the save file is absent (only when there was none), the old one or
# a newer whole one, and that the next run loads it without a tampering notice and finds no
# temporary file left behind. Each kill comes within two and a half times what one level takes
# on this machine (timed first), so kills land before, during and after the saves.
#
#   scripts/crash_test.sh            # 100 kills with the debug build
#   scripts/crash_test.sh 10         # fewer, as CI runs it
#   GAME=build/release/castle-climb SEED=7 scripts/crash_test.sh 500
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-100}
game=${GAME:-build/debug/castle-climb}
RANDOM=${SEED:-$$}

[ -x "$game" ] || { echo "crash test: build the game first ($game is missing)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
save=$data/SaveData.json

level_in() {  # the level stored in a save file, 0 when it holds none
    local level
    level=$(tr -d ' \n' <"$1" | grep -o '"_key":"Level","_value":"{\\"Value\\":\[[0-9]*' |
        grep -o '[0-9]*$') || true
    echo "${level:-0}"
}
fail() {
    echo "crash test: kill $kill: $*" >&2
    exit 1
}

start=$(date +%s%N)
"$game" --headless --autoplay --data-dir "$work/timing" >/dev/null 2>&1 ||
    { echo "crash test: the game cannot play one level" >&2; exit 1; }
window_ms=$((($(date +%s%N) - start) / 1000000 * 5 / 2))

saved_kills=0
for ((kill = 1; kill <= kills; kill++)); do
    before=absent
    [ -f "$save" ] && before=$(cat "$save")
    old_level=$([ -f "$save" ] && level_in "$save" || echo 0)

    "$game" --headless --autoplay --levels 100 --data-dir "$data" >"$work/run.log" 2>&1 &
    pid=$!
    delay=$(((RANDOM * 32768 + RANDOM) % window_ms))
    sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true

    if [ ! -e "$save" ]; then
        [ "$before" = absent ] || fail "the save file is gone"
    elif [ "$(cat "$save")" != "$before" ]; then
        new_level=$(level_in "$save")
        [ "$new_level" -ge "$old_level" ] || fail "the level went back from $old_level to $new_level"
        [ "$new_level" -gt "$old_level" ] && saved_kills=$((saved_kills + 1))
    fi

    timeout 120 "$game" --headless --frames 1 --data-dir "$data" >"$work/check.log" 2>&1 ||
        fail "the next run failed: $(tail -n 3 "$work/check.log")"
    if grep -q "File tampering detected" "$work/check.log"; then
        fail "the next run found a damaged save file"
    fi
    grep -qE "Game Load Successful|New Game Creation Successful" "$work/check.log" ||
        fail "the next run did not load the save file: $(tail -n 3 "$work/check.log")"
    if ls -A "$data" | grep -q '\.tmp\.'; then
        fail "a temporary file outlived the next start: $(ls -A "$data")"
    fi
done
echo "crash test: $kills kills within $window_ms ms of the start, $saved_kills of them after a" \
     "newer save, level $(level_in "$save") reached; 0 torn, lost or rejected save files"
# Kills that all came before any level was saved would have tested only the first write.
[ "$saved_kills" -gt 0 ] || { echo "crash test: no kill came after a level was saved" >&2; exit 1; }
