"""The interface, run and result sounds. Peaks are set by ear for a phone speaker: taps and the
run's small moments sit well under the music's peaks, the light's calls and results rise above it."""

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


def _noise(duration, seed):
    # A fixed generator, so the clips come out the same byte for byte on every machine.
    state = seed
    out = []
    for _ in range(seconds(duration)):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        out.append(state / 0x3FFFFFFF - 1.0)
    return out


def gate_grow():
    """A gate that adds: a round pop that rises, quick enough for gate after gate."""
    body = tone(glide(420, 980, 0.09), 0.16, harmonics=((1, 1.0), (2, 0.3), (3, 0.08)))
    body = envelope(body, attack=0.002, decay=0.06, release=0.04)
    glint = fm_bell(_note("E6"), 0.12, ratio=2.0, index=0.6, index_decay=0.04)
    out = mix_into(list(body), envelope(glint, attack=0.001, decay=0.04, release=0.03), 0.05, 0.25)
    return _finish(out, peak=0.42)


def gate_shrink():
    """A gate that takes away: a low thud that falls, felt more than heard."""
    body = tone(glide(190, 70, 0.14), 0.22, harmonics=((1, 1.0), (2, 0.35), (3, 0.1)))
    body = lowpass(envelope(body, attack=0.002, decay=0.07, release=0.05), 900)
    knock = lowpass(envelope(_noise(0.03, 7), attack=0.0005, decay=0.008, release=0.01), 1200)
    return _finish(mix_into(body, knock, 0.0, 0.5), peak=0.48)


def countdown_tick():
    """One digit of the warning: a dry wooden tick with a pitch, like a clock that hurries."""
    body = fm_bell(_note("A5"), 0.11, ratio=1.41, index=1.2, index_decay=0.02)
    body = envelope(body, attack=0.0008, decay=0.03, release=0.03)
    click = envelope(_noise(0.01, 3), attack=0.0003, decay=0.003, release=0.004)
    return _finish(mix_into(body, click, 0.0, 0.3), peak=0.4)


def stop_horn():
    """"STOP!": two low horns a semitone apart, loud and rough, that leave no doubt."""
    out = []
    for name in ("A#2", "B2", "F3"):
        body = tone(_note(name), 0.55, harmonics=_BRASS[:9], brightness=lambda t: 0.8)
        mix_into(out, envelope(body, attack=0.01, decay=0.5, hold=0.3, release=0.1), 0.0, 0.5)
    return _finish(room(lowpass(out, 3200), wet=0.15, tail=0.25), peak=0.62)


def go_call():
    """"GO!": a quick bright fifth upwards, the release after the red light."""
    out = []
    for at, name, gain in ((0.0, "G4", 0.8), (0.07, "D5", 1.0), (0.07, "G5", 0.45)):
        mix_into(out, _brass(name, 0.26, gain, vibrato=False), at)
    return _finish(room(lowpass(out, 6000), wet=0.18, tail=0.2), peak=0.55)


def shot_report():
    """A sniper's shot from a distance: a crack and its echo off the track."""
    crack = highpass(envelope(_noise(0.08, 11), attack=0.0003, decay=0.012, release=0.02), 900)
    boom = lowpass(envelope(_noise(0.2, 13), attack=0.001, decay=0.05, release=0.05), 500)
    out = mix_into(crack, boom, 0.0, 0.9)
    return _finish(room(out, wet=0.35, tail=0.3, size=1.4), peak=0.5)


def shot_hit():
    """A hit: a soft pop, lower than the gate's so the two never read alike."""
    body = tone(glide(620, 240, 0.05), 0.08, harmonics=((1, 1.0), (2, 0.2)))
    return _finish(envelope(body, attack=0.001, decay=0.02, release=0.02), peak=0.34)


def clash_meet():
    """Two members meet in the clash: a short cloth-and-knuckle bump."""
    thump = lowpass(envelope(_noise(0.06, 5), attack=0.0008, decay=0.012, release=0.02), 1500)
    body = tone(glide(260, 160, 0.04), 0.07, harmonics=((1, 1.0), (3, 0.15)))
    return _finish(mix_into(thump, envelope(body, attack=0.001, decay=0.02, release=0.02), 0.0, 0.6),
                   peak=0.3)


def clash_end():
    """The clash is over: a low struck gong that rings under the result."""
    out = []
    for name, gain in (("C3", 1.0), ("G3", 0.35), ("C4", 0.3)):
        bell = fm_bell(_note(name), 0.9, ratio=1.4, index=2.2, index_decay=0.2)
        mix_into(out, envelope(bell, attack=0.002, decay=0.35, release=0.2), 0.0, gain)
    return _finish(room(lowpass(out, 4000), wet=0.25, tail=0.3), peak=0.5)


ALL = {
    "tap-positive": tap_positive,
    "tap-negative": tap_negative,
    "tap-purchase": tap_purchase,
    "stage-success": stage_success,
    "stage-failure": stage_failure,
    "gate-grow": gate_grow,
    "gate-shrink": gate_shrink,
    "countdown-tick": countdown_tick,
    "stop-horn": stop_horn,
    "go-call": go_call,
    "shot-report": shot_report,
    "shot-hit": shot_hit,
    "clash-meet": clash_meet,
    "clash-end": clash_end,
}
