#!/usr/bin/env bash
# Remakes the game's sound clips in this folder from the recipes below, with SoX (Debian package
# sox, with libsox-fmt-all for Ogg Vorbis). Every clip is synthesised here; repeatable mode (-R)
# makes the noise the same on every run. Mono clips are placed in the world; stereo ones (music,
# the UI click and the two end jingles) play as they are.
set -euo pipefail
command -v sox >/dev/null || { echo "make_sounds.sh needs sox: apt-get install sox libsox-fmt-all" >&2; exit 1; }
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Repeatable noise; no dither on the way (it would only add noise to intermediate files).
export SOX_OPTS="-R -D"
rate=48000
gen() { sox -n -r "$rate" -c 1 -b 16 "$@"; }     # gen OUT.wav synth ...
# ogg IN.wav OUT.ogg. Each recipe sets its clip's loudness against the others (effects about
# -12 to -20 LUFS at their loudest); the game's master limiter keeps many at once from clipping.
ogg() { sox "$1" -C 3 "$2"; }

# One plucked note a quarter of a second long: note SEMITONES_FROM_A4 OUT.
note() { gen "$2" synth 0.25 pluck "%$1" gain -6 lowpass 3500 fade 0 0.25 0.2; }

# A soft chord of sine tones: chord SECONDS OUT SEMITONES...
chord() {
    local seconds=$1 out=$2 tones=() n
    shift 2
    for n in "$@"; do
        gen "$work/tone$n.wav" synth "$seconds" sine "%$n"
        tones+=("$work/tone$n.wav")
    done
    sox -m "${tones[@]}" "$out"
}

# One bar of the music: an arpeggio of eight plucked notes over a pad chord and a bass root, 2 s.
# bar INDEX "ARPEGGIO" "PAD" ROOT
bar() {
    local i=$1 arp=$2 pad=$3 root=$4 n k=0 notes=()
    for n in $arp; do
        note "$n" "$work/b${i}n$k.wav"
        notes+=("$work/b${i}n$k.wav")
        k=$((k + 1))
    done
    sox "${notes[@]}" "$work/arp$i.wav"
    # shellcheck disable=SC2086
    chord 2 "$work/chord$i.wav" $pad
    sox "$work/chord$i.wav" "$work/pad$i.wav" fade h 0.25 2 0.25 gain -9
    gen "$work/bass$i.wav" synth 2 sine "%$root" fade h 0.02 2 0.6 gain -15
    sox -m "$work/pad$i.wav" "$work/bass$i.wav" "$work/low$i.wav"
}

# Music: 40 s, looping: the theme (C Am F G), the theme with its arpeggio turning back down, an
# eight-bar bridge (F G Em Am, F G C C) that climbs higher, and the theme again. Each bar holds
# one chord and the last leads back to the first, so the loop joins without a seam.
music() {
    local bars=(
        "-9 -5 -2 3 -2 -5 3 7|-21 -17 -14|-33" "-12 -9 -5 0 -5 -9 0 3|-24 -21 -17|-36"
        "-16 -12 -9 -4 -9 -12 -4 0|-28 -24 -21|-40" "-14 -10 -7 -2 -7 -10 -2 2|-26 -22 -19|-38"
        "-9 -5 -2 3 7 3 -2 -5|-21 -17 -14|-33" "-12 -9 -5 0 3 0 -5 -9|-24 -21 -17|-36"
        "-16 -12 -9 -4 0 -4 -9 -12|-28 -24 -21|-40" "-14 -10 -7 -2 2 -2 -7 -10|-26 -22 -19|-38"
        "-4 0 3 8 3 0 -4 0|-28 -24 -21|-40" "-2 2 5 10 5 2 -2 2|-26 -22 -19|-38"
        "-5 -2 2 7 2 -2 -5 -2|-29 -26 -22|-41" "-12 -9 -5 0 3 0 -5 0|-24 -21 -17|-36"
        "-4 0 3 8 12 8 3 0|-28 -24 -21|-40" "-2 2 5 10 14 10 5 2|-26 -22 -19|-38"
        "3 7 10 15 10 7 3 -2|-21 -17 -14|-33" "-9 -5 -2 3 7 10 7 3|-21 -17 -14|-33"
        "-9 -5 -2 3 -2 -5 3 7|-21 -17 -14|-33" "-12 -9 -5 0 -5 -9 0 3|-24 -21 -17|-36"
        "-16 -12 -9 -4 -9 -12 -4 0|-28 -24 -21|-40" "-14 -10 -7 -2 -7 -10 -2 2|-26 -22 -19|-38"
    )
    local arps=() lows=() i arp pad root
    for i in "${!bars[@]}"; do
        IFS='|' read -r arp pad root <<<"${bars[$i]}"
        bar "$i" "$arp" "$pad" "$root"
        arps+=("$work/arp$i.wav")
        lows+=("$work/low$i.wav")
    done
    sox "${arps[@]}" "$work/arp.wav" gain -n -3
    sox "${lows[@]}" "$work/pad.wav"
    # The arpeggio a little to the right with a soft echo to the left; the pad in the middle.
    sox "$work/arp.wav" -c 2 "$work/arpL.wav" remix 1v0.55 1v0.85 echo 0.8 0.6 180 0.25
    sox "$work/pad.wav" -c 2 "$work/padS.wav" remix 1 1
    sox -m "$work/arpL.wav" "$work/padS.wav" "$work/music.wav" trim 0 40 gain -n -3
    # A lower quality than the effects' keeps the browser build's download small.
    sox "$work/music.wav" -C 0 music.ogg
}

# The UI click: a short bright tick falling in pitch.
click() {
    gen "$work/click.wav" synth 0.05 sine 2400/900 fade q 0.001 0.05 0.04 gain -n -10
    sox "$work/click.wav" -c 2 "$work/click2.wav" remix 1 1
    ogg "$work/click2.wav" click.ogg
}

# A turn of the tower: a soft whoosh of band-passed noise.
swipe() {
    gen "$work/swipe.wav" synth 0.3 pinknoise sinc 500-2800 fade q 0.09 0.3 0.18 gain -n -3.5
    ogg "$work/swipe.wav" swipe.ogg
}

# A jump: a rising, rounded boing.
jump() {
    gen "$work/jump.wav" synth 0.3 triangle 220/700 gain -6 lowpass 2200 fade q 0.01 0.3 0.16 gain -n -3
    ogg "$work/jump.wav" jump.ogg
}

# A window reached: a two-note chime (E6 then B6).
window() {
    gen "$work/c1.wav" synth 0.7 sine %19 fade p 0 0.7 0.65 gain -4
    gen "$work/c2.wav" synth 0.58 sine %26 fade p 0 0.58 0.55 pad 0.12 gain -6
    sox -m "$work/c1.wav" "$work/c2.wav" "$work/window.wav" gain -n -6.5
    ogg "$work/window.wav" window.ogg
}

# A knight's attack: a metallic clang of clashing partials over a short noise hit.
knight() {
    gen "$work/k1.wav" synth 0.55 sine 523 fade p 0 0.55 0.5
    gen "$work/k2.wav" synth 0.4 sine 1187 fade p 0 0.4 0.38 gain -3
    gen "$work/k3.wav" synth 0.3 sine 1873 fade p 0 0.3 0.28 gain -6
    gen "$work/k4.wav" synth 0.04 whitenoise fade q 0 0.04 0.035 gain -4
    sox -m "$work/k1.wav" "$work/k2.wav" "$work/k3.wav" "$work/k4.wav" "$work/knight.wav" gain -n -1.5
    ogg "$work/knight.wav" knight.ogg
}

# A fall: a slide whistle down.
fall() {
    gen "$work/fall.wav" synth 0.9 sine 950/140 tremolo 9 25 fade q 0.01 0.9 0.35 gain -n -8.5
    ogg "$work/fall.wav" fall.ogg
}

# A fall at a blank wall: a dull stone thump with grit crumbling after it, unlike the knight's
# bright clang and the fail tune.
impact() {
    gen "$work/thump.wav" synth 0.5 sine 110/38 fade p 0.002 0.5 0.45 gain -2
    gen "$work/crack.wav" synth 0.12 brownnoise lowpass 1800 fade q 0.001 0.12 0.1
    gen "$work/grit.wav" synth 0.6 pinknoise highpass 1500 lowpass 6000 tremolo 23 90 \
        fade q 0.05 0.6 0.45 gain -14 pad 0.06
    sox -m "$work/thump.wav" "$work/crack.wav" "$work/grit.wav" "$work/impact.wav" gain -n -1
    ogg "$work/impact.wav" impact.ogg
}

# Level complete: a rising fanfare (C5 E5 G5) landing on a bright C major chord.
complete() {
    local parts=() i=0 n
    for n in 3 7 10; do
        gen "$work/f$i.wav" synth 0.13 square "%$n" gain -10 lowpass 3000 fade q 0.005 0.13 0.03
        parts+=("$work/f$i.wav")
        i=$((i + 1))
    done
    chord 1.1 "$work/chord.wav" 15 19 22
    sox "$work/chord.wav" "$work/bright.wav" gain -6 overdrive 8 lowpass 3500 tremolo 5 15 \
        fade q 0.01 1.1 0.6 gain -6
    parts+=("$work/bright.wav")
    sox "${parts[@]}" "$work/fanfare.wav"
    sox "$work/fanfare.wav" -c 2 "$work/complete.wav" remix 1 1 reverb 30 gain -n -7
    ogg "$work/complete.wav" complete.ogg
}

# Level failed: a falling "wah wah wah waah" on a muted brass tone.
fail() {
    local parts=() i=0 n len
    for n in "-2 0.3" "-3 0.3" "-4 0.3" "-5 0.9"; do
        read -r n len <<<"$n"
        gen "$work/w$i.wav" synth "$len" sawtooth "%$((n - 12))" gain -10 lowpass 900 \
            tremolo 5.5 30 fade q 0.03 "$len" 0.08
        parts+=("$work/w$i.wav")
        i=$((i + 1))
    done
    sox "${parts[@]}" "$work/fail1.wav"
    sox "$work/fail1.wav" -c 2 "$work/fail.wav" remix 1 1 gain -n -11
    ogg "$work/fail.wav" fail.ogg
}

music
click
swipe
jump
window
knight
fall
impact
complete
fail
