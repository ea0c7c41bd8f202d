#!/usr/bin/env python3
"""Synthesises Letterloom's music loop and sound effects into assets/sounds/ as Ogg Vorbis.

The synthesis is pure Python (standard library only); each clip is written as 16-bit mono WAV to a
temporary folder and compressed with SoX (Debian's sox package, which scripts/setup installs), with
its random numbers fixed (-R), so running it again gives the same bytes. Everything is built from
sine partials with smooth envelopes, so the sounds stay soft and round.

    python3 scripts/make_sounds.py [output_dir]
"""
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

EFFECT_RATE = 44100
MUSIC_RATE = 22050
# Vorbis quality (0-10): at 5 the synthesised tones cannot be told from the WAV; the whole set is
# about 150 KB instead of 1.8 MB.
OGG_QUALITY = 5
TAU = 2.0 * math.pi


def note(name):
    """Frequency of a note name such as 'C5' or 'F#4' (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def add_tone(buf, rate, start, freq, length, amp, partials, attack=0.004, decay=0.25, wrap=False,
             glide=0.0):
    """Adds a decaying tone to buf (a list of floats) at `start` seconds.

    partials: (frequency ratio, relative amplitude, decay factor) triples; higher partials usually
    die away faster, which is what makes a tone sound like a bell or a pluck rather than a beep.
    glide: relative pitch change over the tone (-0.05 sinks by 5 %). wrap: write past the end of
    buf back at its start (for seamless loops).
    """
    n = int(length * rate)
    first = int(start * rate)
    size = len(buf)
    att = max(1, int(attack * rate))
    release = max(1, int(0.03 * rate))
    phases = [0.0] * len(partials)
    for i in range(n):
        t = i / rate
        env = (i / att if i < att else 1.0) * (min(1.0, (n - i) / release))
        f = freq * (1.0 + glide * (i / n))
        s = 0.0
        for k, (ratio, pamp, pdecay) in enumerate(partials):
            phases[k] += TAU * f * ratio / rate
            s += pamp * math.exp(-t / (decay * pdecay)) * math.sin(phases[k])
        j = first + i
        if wrap:
            j %= size
        elif j >= size:
            break
        buf[j] += amp * env * s


BELL = [(1.0, 1.0, 1.0), (2.0, 0.35, 0.55), (3.01, 0.12, 0.3), (4.2, 0.05, 0.18)]
PLUCK = [(1.0, 1.0, 1.0), (2.0, 0.25, 0.5), (3.0, 0.08, 0.3)]
SOFT = [(1.0, 1.0, 1.0), (2.0, 0.12, 0.6)]


def normalise(buf, peak):
    top = max(abs(x) for x in buf) or 1.0
    return [x * peak / top for x in buf]


def fade_edges(buf, rate, fade_in=0.002, fade_out=0.02):
    a = int(fade_in * rate)
    b = int(fade_out * rate)
    for i in range(min(a, len(buf))):
        buf[i] *= i / a
    for i in range(min(b, len(buf))):
        buf[-1 - i] *= i / b
    return buf


def write_wav(path, rate, buf):
    frames = bytearray()
    for x in buf:
        x = max(-1.0, min(1.0, x))
        frames += struct.pack("<h", int(round(x * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def write_ogg(path, rate, buf, work):
    """Writes buf as Ogg Vorbis at `path` (through a WAV in the folder `work`)."""
    wav = os.path.join(work, os.path.basename(path) + ".wav")
    write_wav(wav, rate, buf)
    subprocess.run(["sox", "-R", wav, "-C", str(OGG_QUALITY), path], check=True)


def silence(seconds, rate=EFFECT_RATE):
    return [0.0] * int(seconds * rate)


# --- effects ---


def button():
    # A short, rounded tap: a sine with a quick pitch drop and a touch of second harmonic.
    buf = silence(0.12)
    add_tone(buf, EFFECT_RATE, 0.0, note("E6"), 0.11, 0.8, SOFT, attack=0.002, decay=0.025, glide=-0.08)
    add_tone(buf, EFFECT_RATE, 0.0, note("E5"), 0.09, 0.35, SOFT, attack=0.002, decay=0.02)
    return fade_edges(normalise(buf, 0.5), EFFECT_RATE)


def select_letter():
    # A soft pluck, bright enough to hear under the music, short enough to repeat quickly.
    buf = silence(0.22)
    add_tone(buf, EFFECT_RATE, 0.0, note("G5"), 0.21, 1.0, PLUCK, attack=0.003, decay=0.06)
    return fade_edges(normalise(buf, 0.5), EFFECT_RATE)


def deselect_letter():
    # Lower and gentler than the select pluck, sinking slightly, since it plays once per tile.
    buf = silence(0.2)
    add_tone(buf, EFFECT_RATE, 0.0, note("D5"), 0.19, 1.0, PLUCK, attack=0.004, decay=0.05, glide=-0.04)
    return fade_edges(normalise(buf, 0.4), EFFECT_RATE)


def word_done():
    # A bright two-note chime, the second note a fifth above the first.
    buf = silence(0.95)
    add_tone(buf, EFFECT_RATE, 0.0, note("C6"), 0.6, 0.9, BELL, decay=0.22)
    add_tone(buf, EFFECT_RATE, 0.11, note("G6"), 0.84, 1.0, BELL, decay=0.3)
    add_tone(buf, EFFECT_RATE, 0.11, note("C5"), 0.7, 0.25, SOFT, attack=0.02, decay=0.3)
    return fade_edges(normalise(buf, 0.6), EFFECT_RATE)


def lvl_done():
    # A rising major arpeggio that lands on a held chord.
    buf = silence(1.9)
    for i, name in enumerate(["C5", "E5", "G5", "C6", "E6"]):
        add_tone(buf, EFFECT_RATE, i * 0.1, note(name), 1.5, 0.8, BELL, decay=0.35)
    for name in ["C4", "G4", "E5"]:
        add_tone(buf, EFFECT_RATE, 0.4, note(name), 1.45, 0.3, SOFT, attack=0.08, decay=0.6)
    add_tone(buf, EFFECT_RATE, 0.5, note("G6"), 1.3, 0.5, BELL, decay=0.45)
    return fade_edges(normalise(buf, 0.65), EFFECT_RATE, fade_out=0.2)


def hint_use():
    # A quick downward sparkle: a letter is being revealed.
    buf = silence(0.7)
    for i, name in enumerate(["D7", "B6", "G6", "D6"]):
        add_tone(buf, EFFECT_RATE, i * 0.06, note(name), 0.5, 0.6 - 0.08 * i, BELL, decay=0.12)
    add_tone(buf, EFFECT_RATE, 0.18, note("G5"), 0.5, 0.35, SOFT, attack=0.01, decay=0.18)
    return fade_edges(normalise(buf, 0.5), EFFECT_RATE, fade_out=0.1)


def add_hint():
    # Two bright ascending notes and a shimmer: something was gained.
    buf = silence(0.75)
    add_tone(buf, EFFECT_RATE, 0.0, note("B5"), 0.3, 0.8, BELL, decay=0.1)
    add_tone(buf, EFFECT_RATE, 0.08, note("E6"), 0.65, 1.0, BELL, decay=0.22)
    rng = random.Random(7)
    for i in range(6):
        add_tone(buf, EFFECT_RATE, 0.12 + 0.05 * i, note("E7") * (1 + rng.uniform(-0.02, 0.02)), 0.25,
                 0.12, SOFT, decay=0.05)
    return fade_edges(normalise(buf, 0.55), EFFECT_RATE, fade_out=0.1)


def lock():
    # A dull double knock, low and short, with a soft click on top: this way is shut for now.
    buf = silence(0.3)
    for start in (0.0, 0.11):
        add_tone(buf, EFFECT_RATE, start, note("A3"), 0.16, 1.0, PLUCK, attack=0.002, decay=0.035, glide=-0.1)
        add_tone(buf, EFFECT_RATE, start, note("E4"), 0.08, 0.3, SOFT, attack=0.001, decay=0.015)
    return fade_edges(normalise(buf, 0.5), EFFECT_RATE)


# --- music ---


def music():
    """A calm 32-second loop: slow pad chords (C, Am, F, G), a soft bass and a sparse bell melody.

    Every tone is written into a circular buffer, so tails that run past the end continue at the
    start and the loop has no seam.
    """
    bar = 4.0  # 60 beats per minute, four beats to the bar
    length = 8 * bar
    rate = MUSIC_RATE
    buf = [0.0] * int(length * rate)
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    basses = ["C3", "A2", "F2", "G2"]
    for c, (chord, bass) in enumerate(zip(chords, basses)):
        start = c * 2 * bar
        for name in chord:
            # Two slightly detuned voices make the pad breathe.
            for detune in (0.998, 1.002):
                add_tone(buf, rate, start, note(name) * detune, 2 * bar + 1.5, 0.07, SOFT, attack=1.2, decay=6.0,
                         wrap=True)
        for b in range(2):
            add_tone(buf, rate, start + b * bar, note(bass), bar + 0.5, 0.22, SOFT, attack=0.05, decay=1.2,
                     wrap=True)
    # Melody: pentatonic notes on some beats and off-beats, picked from the chord of the moment.
    pent = {0: ["E5", "G5", "C6", "D5", "A5"], 1: ["E5", "A5", "C6", "G5", "D5"],
            2: ["A5", "C6", "F5", "G5", "E5"], 3: ["D5", "G5", "B5", "A5", "E5"]}
    rng = random.Random(2024)
    for beat in range(int(length)):
        chord = (beat // 8) % 4
        for half in (0.0, 0.5):
            if rng.random() < (0.55 if half == 0.0 else 0.25):
                name = rng.choice(pent[chord])
                add_tone(buf, rate, beat + half, note(name), 2.4, 0.16, BELL, attack=0.006, decay=0.7,
                         wrap=True)
    # A little room: two quiet echoes, also wrapped.
    dry = list(buf)
    size = len(buf)
    for delay, gain in ((0.375, 0.22), (0.75, 0.1)):
        d = int(delay * rate)
        for i in range(size):
            buf[(i + d) % size] += gain * dry[i]
    return normalise(buf, 0.45)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sounds")
    os.makedirs(out, exist_ok=True)
    effects = {
        "button": button,
        "SelectLetter": select_letter,
        "DeSelectLetter": deselect_letter,
        "WordDone": word_done,
        "LvlDone": lvl_done,
        "Hintuse": hint_use,
        "AddHint": add_hint,
        "Lock": lock,
    }
    if not shutil.which("sox"):
        sys.exit("make_sounds: sox is missing (scripts/setup installs it)")
    with tempfile.TemporaryDirectory() as work:
        for name, make in effects.items():
            write_ogg(os.path.join(out, name + ".ogg"), EFFECT_RATE, make(), work)
        write_ogg(os.path.join(out, "BackgroundMusic.ogg"), MUSIC_RATE, music(), work)
    print("wrote", len(effects) + 1, "sounds to", out)


if __name__ == "__main__":
    main()
