#!/usr/bin/env bash
# Plays a seeded random-input script (taps, strokes and keys anywhere on the window) for
# MINUTES of game time (default 10) with the sanitizer build, and checks: the run ends cleanly
# with no sanitizer report and no error line, scenes keep loading (the first load and at least
# two more, one of them in the second half of the run), and peak memory after the first quarter
# stays within 10 % + 24 MB of the first quarter's. Every RENDER_EVERY-th frame (default 10) is
# rasterised and the mix is written to a sound file, so the GL and sound paths run under the
# sanitizers too.
#
#   scripts/soak.sh              # 10 minutes with build/asan, as CI runs it
#   SEED=42 scripts/soak.sh 60   # an hour
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
seed=${SEED:-1}
game=${GAME:-build/asan/castle-climb}
render_every=${RENDER_EVERY:-10}

[ -x "$game" ] || { echo "soak: build the game first ($game is missing)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Times in seconds from the start, points in window pixels; no Escape, which would quit.
awk -v seed="$seed" -v seconds="$((minutes * 60))" 'BEGIN {
    srand(seed)
    split("space return a d j l p s w x", keys, " ")
    for (t = 0.5; t < seconds; t += 0.05 + rand() * 0.6) {
        r = rand()
        if (r < 0.5)
            printf "%.3f tap %d %d\n", t, rand() * 720, rand() * 1280
        else if (r < 0.85) {
            d = 0.05 + rand() * 0.5
            printf "%.3f stroke %d %d %d %d %.3f\n", t, rand() * 720, rand() * 1280,
                   rand() * 720, rand() * 1280, d
            t += d
        } else
            printf "%.3f key %s\n", t, keys[1 + int(rand() * 10)]
    }
    printf "%.3f end\n", seconds
}' >"$work/script.txt"

ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=64} \
    "$game" --headless --render-every "$render_every" --input-script "$work/script.txt" \
    --data-dir "$work/data" --audio-out "$work/soak.wav" >"$work/out.log" 2>"$work/err.log" &
pid=$!
# One sample a second: resident memory (KB) and scene loads so far.
: >"$work/samples"
while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    loads=$(grep -c "Scene '.*' loaded" "$work/err.log" || true)
    [ -n "$rss" ] && echo "$rss $loads" >>"$work/samples"
    sleep 1
done
status=0
wait "$pid" || status=$?

fail() {
    echo "soak: $*" >&2
    tail -n 30 "$work/err.log" >&2
    exit 1
}
[ "$status" -eq 0 ] || fail "the run exited with $status"
! grep -qE "ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:" "$work/err.log" ||
    fail "a sanitizer report"
! grep -q "^\[error\]" "$work/err.log" || fail "an error line"
loads=$(grep -c "Scene '.*' loaded" "$work/err.log" || true)

# By sample: the loads in the second half, and the peak memory in and after the first quarter.
read -r secondHalf first later < <(awk '{ rss[NR] = $1; loads[NR] = $2 } END {
    q = int(NR / 4); if (q < 1) q = 1
    for (i = 1; i <= NR; i++)
        if (i <= q) { if (rss[i] > p0) p0 = rss[i] } else if (rss[i] > p1) p1 = rss[i]
    print loads[NR] - loads[int(NR / 2) + 1], p0, p1 + 0
}' "$work/samples")
echo "soak: $minutes min of game time, seed $seed: $loads scene loads ($secondHalf in the second" \
     "half), peak memory $((first / 1024)) MB in the first quarter, $((later / 1024)) MB after"
[ "$loads" -ge 3 ] && [ "$secondHalf" -gt 0 ] || fail "scenes stopped loading"
[ "$later" -le $((first + first / 10 + 24 * 1024)) ] || fail "peak memory grew across scene loads"
echo "soak: no sanitizer report, no error line"
