"""The five interface and result sounds. Peaks are set by ear for a phone speaker: taps sit well
under the music's peaks, results rise above it."""

from synth import envelope, fm_bell, glide, highpass, lowpass, mix_into, normalise, room, seconds, tone


def _finish(sound, peak):
    # Filtering can leave the ends off zero; the last envelope puts them back.
    sound = normalise(highpass(sound), peak)
    return envelope(sound, attack=0.0005, release=0.006)


def _note(name):
    steps = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    step = steps[name[0]] + name[1:-1].count("#") - name[1:-1].count("b")
    midi = 12 * (int(name[-1]) + 1) + step
    return 440.0 * 2 ** ((midi - 69) / 12)


def tap_positive():
    """A bright, quick upward blip."""
    body = tone(glide(760, 1180, 0.035), 0.085, harmonics=((1, 1.0), (2, 0.18), (3, 0.06)))
    return _finish(envelope(body, attack=0.0015, decay=0.022, release=0.02), peak=0.42)


def tap_negative():
    """Softer, lower and falling: a tap that declines."""
    body = tone(glide(430, 300, 0.06), 0.12, harmonics=((1, 1.0), (2, 0.12)))
    body = lowpass(body, 2200)
    return _finish(envelope(body, attack=0.003, decay=0.034, release=0.03), peak=0.3)


def tap_purchase():
    """Two bell strikes a fifth apart, with a glint above: money well spent."""
    out = []
    # The higher the strike, the shallower its modulation, so no partial folds back past 22 kHz.
    for at, name, gain, index in ((0.0, "E6", 1.0, 1.6), (0.075, "B6", 0.9, 1.1), (0.075, "E7", 0.22, 0.3)):
        bell = fm_bell(_note(name), 0.5, ratio=3.5, index=index, index_decay=0.08)
        mix_into(out, envelope(bell, attack=0.001, decay=0.16, release=0.08), at, gain)
    return _finish(room(out, wet=0.22, tail=0.25), peak=0.45)


_BRASS = tuple((k, 1.0 / k) for k in range(1, 13))


def _brass(name, duration, velocity=1.0, vibrato=True):
    # The tone opens up over the first 60 ms and closes a little as it holds.
    def bright(t):
        return 0.35 + 0.5 * min(1.0, t / 0.06) - 0.15 * min(1.0, t / 0.8)

    body = tone(_note(name), duration, harmonics=_BRASS, vibrato_hz=5.5 if vibrato else 0.0,
                vibrato_cents=14 if vibrato else 0.0, vibrato_delay=0.25, brightness=bright)
    return [velocity * v for v in envelope(body, attack=0.012, release=min(0.12, duration / 2))]


def stage_success():
    """A rising call to a held major chord, with bells on top."""
    out = []
    for i, name in enumerate(("G4", "C5", "E5")):
        mix_into(out, _brass(name, 0.13, 0.8, vibrato=False), 0.125 * i)
    held = 0.375
    for name, gain in (("G5", 1.0), ("E5", 0.55), ("C5", 0.5), ("C4", 0.35)):
        mix_into(out, _brass(name, 0.95, gain), held)
    for i, name in enumerate(("C7", "E7", "G7", "C8")):
        bell = fm_bell(_note(name), 0.4, ratio=2.0, index=0.8, index_decay=0.05)
        mix_into(out, envelope(bell, attack=0.001, decay=0.09, release=0.05), held + 0.06 * i, 0.14)
    out = lowpass(out, 6500)
    return _finish(room(out, wet=0.25, tail=0.45), peak=0.6)


def stage_failure():
    """Three falling steps that sag at the end: the round is lost, not the game."""
    out = []
    for i, name in enumerate(("B4", "G4", "E4")):
        mix_into(out, _brass(name, 0.24, 0.9, vibrato=False), 0.26 * i)
    last = 0.78
    sag = glide(_note("D#4"), _note("D#4") * 2 ** (-80 / 1200), 0.62)
    body = tone(lambda i: sag(max(0, i - seconds(0.25))), 0.62, harmonics=_BRASS[:7],
                vibrato_hz=5.0, vibrato_cents=18, vibrato_delay=0.15, brightness=lambda t: 0.55)
    mix_into(out, envelope(body, attack=0.015, decay=0.5, hold=0.2, release=0.2), last)
    out = lowpass(out, 3000)
    return _finish(room(out, wet=0.2, tail=0.35), peak=0.52)


ALL = {
    "tap-positive": tap_positive,
    "tap-negative": tap_negative,
    "tap-purchase": tap_purchase,
    "stage-success": stage_success,
    "stage-failure": stage_failure,
}
