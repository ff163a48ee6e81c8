"""The two music loops: a bright one for the menus and a driving one for running a stage."""

from midi import DRUM_CHANNEL, Part

_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

KICK, SNARE, CLAP, CLOSED_HAT, OPEN_HAT, CRASH = 36, 38, 39, 42, 46, 49
LOW_TOM, MID_TOM, HIGH_TOM = 45, 47, 50


def pitch(name):
    """'C4' is 60; sharps with '#', flats with 'b'."""
    step = _STEPS[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


def melody(text):
    """'E5:1 G5:.5 -:1' into (pitch, beats); '-' is a rest."""
    notes = []
    for word in text.split():
        name, beats = word.split(":")
        notes.append((None if name == "-" else pitch(name), float(beats)))
    return notes


def _chords(names, voicings):
    return [[pitch(n) for n in voicings[name].split()] for name in names]


def _check_bars(notes, bars, what):
    total = sum(length for _, length in notes)
    assert abs(total - 4 * bars) < 1e-9, f"{what}: {total} beats for {bars} bars"


# --- Main menu: C major, bouncy and bright -------------------------------------------------------

MENU_BPM = 136
MENU_BARS = 16
_MENU_CHORDS = "C G Am F C G F G F G Em Am F G C G".split()
_MENU_VOICINGS = {"C": "E4 G4 C5", "G": "D4 G4 B4", "Am": "E4 A4 C5", "F": "F4 A4 C5", "Em": "E4 G4 B4"}
_MENU_ROOTS = {"C": "C2", "G": "G2", "Am": "A2", "F": "F2", "Em": "E2"}
_MENU_TUNE = """
G4:.5 C5:.5 E5:.5 G5:1 E5:.5 G5:.5 A5:.5
G5:1.5 D5:.5 B4:1 D5:1
C5:.5 E5:.5 A5:.5 C6:1 B5:.5 A5:.5 G5:.5
A5:1.5 F5:.5 C5:1 -:1
G4:.5 C5:.5 E5:.5 G5:1 E5:.5 G5:.5 C6:.5
D6:1.5 B5:.5 G5:1 D5:1
C6:.5 A5:.5 F5:.5 A5:1 G5:.5 F5:.5 E5:.5
D5:2 -:1 G4:.5 B4:.5
C5:1 A5:1 G5:.5 F5:.5 E5:.5 F5:.5
G5:1.5 D5:.5 B4:1 G4:1
E5:1 B5:1 A5:.5 G5:.5 E5:.5 G5:.5
A5:2 E5:1 C5:1
A4:.5 C5:.5 F5:.5 A5:1 G5:.5 F5:.5 A5:.5
B5:1.5 G5:.5 D5:1 B4:1
C6:1 G5:.5 E5:.5 C5:1 E5:1
D5:2 B4:1 -:1
"""


def main_menu():
    tune = melody(_MENU_TUNE)
    _check_bars(tune, MENU_BARS, "menu tune")
    chords = _chords(_MENU_CHORDS, _MENU_VOICINGS)

    lead = Part("lead", 0, program=80, volume=78, pan=64, reverb=40)  # square lead
    lead.phrase(0, tune, velocity=92, legato=0.85)
    sparkle = Part("sparkle", 1, program=9, volume=58, pan=80, reverb=60)  # glockenspiel
    at = 0.0
    for p, length in tune:
        # The second half gains a bell an octave up.
        if p is not None and at >= 32:
            sparkle.note(at, min(length, 0.5) * 0.9, p + 12, 72)
        at += length

    keys = Part("keys", 2, program=4, volume=74, pan=44, reverb=45, chorus=30)  # electric piano
    marimba = Part("marimba", 3, program=12, volume=70, pan=88, reverb=35)
    bass = Part("bass", 4, program=38, volume=96, pan=64, reverb=10)  # synth bass
    for bar, chord in enumerate(chords):
        start = bar * 4
        for offbeat in (0.5, 1.5, 2.5, 3.5):
            for p in chord:
                keys.note(start + offbeat, 0.4, p, 70 if offbeat != 0.5 else 76)
        if bar >= 4:
            arpeggio = [chord[0] + 12, chord[1] + 12, chord[2] + 12, chord[1] + 12]
            for i in range(8):
                marimba.note(start + i * 0.5, 0.45, arpeggio[i % 4], 78 if i % 2 == 0 else 64)
        root = pitch(_MENU_ROOTS[_MENU_CHORDS[bar]])
        for i, (offset, velocity) in enumerate(zip((0, 12, 0, 12, 7, 12, 0, 12), (100, 80) * 4)):
            bass.note(start + i * 0.5, 0.42, root + offset, velocity)

    drums = Part("drums", DRUM_CHANNEL, volume=92, reverb=25)
    for bar in range(MENU_BARS):
        start = bar * 4
        drums.note(start, 0.25, KICK, 110)
        drums.note(start + 2, 0.25, KICK, 104)
        if bar % 2 == 1:
            drums.note(start + 2.5, 0.25, KICK, 90)
        for beat in (1, 3):
            drums.note(start + beat, 0.25, CLAP, 92)
            if not (bar == MENU_BARS - 1 and beat == 3):  # the roll below takes that snare
                drums.note(start + beat, 0.25, SNARE, 70)
        for i in range(8):
            if bar % 2 == 1 and i == 7:
                drums.note(start + 3.5, 0.4, OPEN_HAT, 72)
            else:
                drums.note(start + i * 0.5, 0.2, CLOSED_HAT, 76 if i % 2 else 58)
        if bar in (0, 8):
            drums.note(start, 1.0, CRASH, 88)
    # A snare roll in the last beat leads back to the top.
    for i in range(4):
        drums.note(MENU_BARS * 4 - 1 + i * 0.25, 0.2, SNARE, 60 + 10 * i)
    return [lead, sparkle, keys, marimba, bass, drums]


# --- Gameplay: A minor, four on the floor ---------------------------------------------------------

GAMEPLAY_BPM = 150
GAMEPLAY_BARS = 16
_GAME_CHORDS = "Am F C G Am F C G F G Am Am F G E E".split()
_GAME_VOICINGS = {"Am": "A3 C4 E4", "F": "A3 C4 F4", "C": "G3 C4 E4", "G": "G3 B3 D4", "E": "G#3 B3 E4"}
_GAME_ROOTS = {"Am": "A1", "F": "F1", "C": "C2", "G": "G1", "E": "E1"}
_GAME_TUNE = """
-:16
A4:.5 C5:.5 E5:.5 A5:.5 G5:.5 E5:.5 C5:.5 E5:.5
F5:1 E5:.5 C5:.5 A4:1 C5:1
G5:.5 E5:.5 C5:.5 E5:.5 G5:1 A5:.5 G5:.5
D5:1.5 B4:.5 G4:1 B4:1
A5:1 C6:1 A5:.5 G5:.5 F5:1
G5:1 B5:1 D6:1 B5:1
C6:1.5 B5:.5 A5:1 E5:1
A5:3 -:1
F5:.5 A5:.5 C6:.5 A5:.5 F5:.5 A5:.5 C6:1
D6:.5 B5:.5 G5:.5 B5:.5 D6:1 B5:1
B5:1 G#5:1 E5:1 G#5:1
B5:2 G#5:1 -:1
"""


def gameplay():
    tune = melody(_GAME_TUNE)
    _check_bars(tune, GAMEPLAY_BARS, "gameplay tune")
    chords = _chords(_GAME_CHORDS, _GAME_VOICINGS)

    lead = Part("lead", 0, program=81, volume=74, pan=64, reverb=35)  # sawtooth lead
    lead.phrase(0, tune, velocity=96, legato=0.88)
    arp = Part("arpeggio", 1, program=80, volume=52, pan=92, reverb=30)  # square
    stabs = Part("stabs", 2, program=62, volume=66, pan=36, reverb=30)  # synth brass
    pad = Part("pad", 3, program=50, volume=56, pan=64, reverb=60)  # synth strings
    bass = Part("bass", 4, program=39, volume=100, pan=64, reverb=5)  # synth bass 2
    for bar, chord in enumerate(chords):
        start = bar * 4
        for p in chord:
            pad.note(start, 3.9, p + 12, 62)
        for offset in (0.5, 1.5, 2.5, 3.0, 3.5) if bar % 2 else (0.5, 1.5, 2.5, 3.5):
            for p in chord:
                stabs.note(start + offset, 0.3, p + 12, 84)
        tones = [chord[0] + 24, chord[1] + 24, chord[2] + 24, chord[1] + 24]
        for i in range(16):
            arp.note(start + i * 0.25, 0.2, tones[i % 4], 70 if i % 4 == 0 else 54)
        root = pitch(_GAME_ROOTS[_GAME_CHORDS[bar]]) + 12
        for i in range(8):
            bass.note(start + i * 0.5, 0.4, root + (12 if i == 7 else 0), 108 if i % 2 == 0 else 92)

    drums = Part("drums", DRUM_CHANNEL, volume=96, reverb=20)
    for bar in range(GAMEPLAY_BARS):
        start = bar * 4
        fill = bar in (7, 15)
        for beat in range(4):
            drums.note(start + beat, 0.25, KICK, 112)
            if beat in (1, 3) and not (fill and beat == 3):
                drums.note(start + beat, 0.25, SNARE, 100)
        for i in range(16):
            if fill and i >= 12:
                continue
            drums.note(start + i * 0.25, 0.15, CLOSED_HAT, 80 if i % 4 == 2 else 54)
        if not fill:
            drums.note(start + 3.5, 0.4, OPEN_HAT, 64)
        if bar in (0, 8):
            drums.note(start, 1.0, CRASH, 96)
        if fill:
            for i, tom in enumerate((HIGH_TOM, HIGH_TOM, MID_TOM, MID_TOM)):
                drums.note(start + 3 + i * 0.25, 0.22, tom, 88 + 6 * i)
    return [lead, arp, stabs, pad, bass, drums]
