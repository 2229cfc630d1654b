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
# ogg IN.wav OUT.ogg. Each recipe brings its clip to a peak of -6 to -9 dBFS; 6 dB more of headroom
# here keeps every clip playing at once, at full level, clear of clipping.
ogg() { sox "$1" -C 3 "$2" gain -6; }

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

# Music: a gentle four-bar arpeggio (C, Am, F, G) over a soft pad and bass, 8 s, looping.
music() {
    local bars=("-9 -5 -2 3 -2 -5 3 7" "-12 -9 -5 0 -5 -9 0 3" "-16 -12 -9 -4 -9 -12 -4 0"
                "-14 -10 -7 -2 -7 -10 -2 2")
    local pads=("-21 -17 -14" "-24 -21 -17" "-28 -24 -21" "-26 -22 -19")
    local roots=(-33 -36 -40 -38)
    local parts=() padParts=() i n k=0
    for i in 0 1 2 3; do
        for n in ${bars[$i]}; do
            note "$n" "$work/n$k.wav"
            parts+=("$work/n$k.wav")
            k=$((k + 1))
        done
        # shellcheck disable=SC2086
        chord 2 "$work/chord$i.wav" ${pads[$i]}
        sox "$work/chord$i.wav" "$work/pad$i.wav" fade h 0.25 2 0.25 gain -9
        gen "$work/bass$i.wav" synth 2 sine "%${roots[$i]}" fade h 0.02 2 0.6 gain -15
        sox -m "$work/pad$i.wav" "$work/bass$i.wav" "$work/low$i.wav"
        padParts+=("$work/low$i.wav")
    done
    sox "${parts[@]}" "$work/arp.wav" gain -n -3
    sox "${padParts[@]}" "$work/pad.wav"
    # The arpeggio a little to the right with a soft echo to the left; the pad in the middle.
    sox "$work/arp.wav" -c 2 "$work/arpL.wav" remix 1v0.55 1v0.85 echo 0.8 0.6 180 0.25
    sox "$work/pad.wav" -c 2 "$work/padS.wav" remix 1 1
    sox -m "$work/arpL.wav" "$work/padS.wav" "$work/music.wav" trim 0 8 gain -n -9
    ogg "$work/music.wav" music.ogg
}

# The UI click: a short bright tick falling in pitch.
click() {
    gen "$work/click.wav" synth 0.05 sine 2400/900 fade q 0.001 0.05 0.04 gain -n -8
    sox "$work/click.wav" -c 2 "$work/click2.wav" remix 1 1
    ogg "$work/click2.wav" click.ogg
}

# A turn of the tower: a soft whoosh of band-passed noise.
swipe() {
    gen "$work/swipe.wav" synth 0.3 pinknoise sinc 500-2800 fade q 0.09 0.3 0.18 gain -n -8
    ogg "$work/swipe.wav" swipe.ogg
}

# A jump: a rising, rounded boing.
jump() {
    gen "$work/jump.wav" synth 0.3 triangle 220/700 gain -6 lowpass 2200 fade q 0.01 0.3 0.16 gain -n -7
    ogg "$work/jump.wav" jump.ogg
}

# A window reached: a two-note chime (E6 then B6).
window() {
    gen "$work/c1.wav" synth 0.7 sine %19 fade p 0 0.7 0.65 gain -4
    gen "$work/c2.wav" synth 0.58 sine %26 fade p 0 0.58 0.55 pad 0.12 gain -6
    sox -m "$work/c1.wav" "$work/c2.wav" "$work/window.wav" gain -n -8
    ogg "$work/window.wav" window.ogg
}

# A knight's attack: a metallic clang of clashing partials over a short noise hit.
knight() {
    gen "$work/k1.wav" synth 0.55 sine 523 fade p 0 0.55 0.5
    gen "$work/k2.wav" synth 0.4 sine 1187 fade p 0 0.4 0.38 gain -3
    gen "$work/k3.wav" synth 0.3 sine 1873 fade p 0 0.3 0.28 gain -6
    gen "$work/k4.wav" synth 0.04 whitenoise fade q 0 0.04 0.035 gain -4
    sox -m "$work/k1.wav" "$work/k2.wav" "$work/k3.wav" "$work/k4.wav" "$work/knight.wav" gain -n -7
    ogg "$work/knight.wav" knight.ogg
}

# A fall: a slide whistle down.
fall() {
    gen "$work/fall.wav" synth 0.9 sine 950/140 tremolo 9 25 fade q 0.01 0.9 0.35 gain -n -8
    ogg "$work/fall.wav" fall.ogg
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
    sox "$work/fanfare.wav" -c 2 "$work/complete.wav" remix 1 1 reverb 30 gain -n -6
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
    sox "$work/fail1.wav" -c 2 "$work/fail.wav" remix 1 1 gain -n -6
    ogg "$work/fail.wav" fail.ogg
}

music
click
swipe
jump
window
knight
fall
complete
fail
