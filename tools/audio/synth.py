"""Small sound-making pieces: oscillators with gliding pitch, envelopes, a room, and WAV output."""

import io
import math
import wave

RATE = 44100


def seconds(n):
    return int(round(n * RATE))


def silence(duration):
    return [0.0] * seconds(duration)


def mix_into(target, sound, at=0.0, gain=1.0):
    start = seconds(at)
    if len(target) < start + len(sound):
        target.extend([0.0] * (start + len(sound) - len(target)))
    for i, value in enumerate(sound):
        target[start + i] += gain * value
    return target


def glide(start_hz, end_hz, duration):
    """Frequency per sample, moving exponentially (evenly in pitch) from start to end."""
    n = seconds(duration)
    ratio = end_hz / start_hz
    return lambda i: start_hz * ratio ** min(1.0, i / max(1, n))


def tone(frequency, duration, harmonics=((1, 1.0),), vibrato_hz=0.0, vibrato_cents=0.0,
         vibrato_delay=0.0, brightness=None):
    """Additive tone; `frequency` is Hz or a function of the sample index. Partials above the
    Nyquist frequency are left out so nothing folds back. `brightness(t)` in 0..1 fades the upper
    partials, as a brass player's tone opens up."""
    freq = frequency if callable(frequency) else (lambda i: frequency)
    out = []
    phase = 0.0
    for i in range(seconds(duration)):
        t = i / RATE
        f = freq(i)
        if vibrato_cents:
            depth = min(1.0, max(0.0, (t - vibrato_delay) / 0.15))
            f *= 2 ** (depth * vibrato_cents / 1200 * math.sin(2 * math.pi * vibrato_hz * t))
        phase += 2 * math.pi * f / RATE
        b = brightness(t) if brightness else 1.0
        value = 0.0
        for k, amplitude in harmonics:
            if k * f < RATE / 2 - 1000:
                value += amplitude * (b ** (k - 1)) * math.sin(k * phase)
        out.append(value)
    return out


def fm_bell(frequency, duration, ratio=3.5, index=2.0, index_decay=0.12):
    """Two-operator FM: an inharmonic modulator whose depth dies away leaves a pure ring."""
    out = []
    for i in range(seconds(duration)):
        t = i / RATE
        modulator = index * math.exp(-t / index_decay) * math.sin(2 * math.pi * frequency * ratio * t)
        out.append(math.sin(2 * math.pi * frequency * t + modulator))
    return out


def envelope(sound, attack=0.003, decay=None, hold=0.0, release=0.01):
    """Raised-cosine attack, optional exponential decay after `hold`, and a raised-cosine release
    into the last sample, so a sound never starts or stops on a step (a click)."""
    n = len(sound)
    a, r = max(1, seconds(attack)), max(1, seconds(release))
    out = []
    for i, value in enumerate(sound):
        t = i / RATE
        gain = 1.0
        if i < a:
            gain *= 0.5 - 0.5 * math.cos(math.pi * i / a)
        if decay is not None and t > hold:
            gain *= math.exp(-(t - hold) / decay)
        if i >= n - r:
            gain *= 0.5 - 0.5 * math.cos(math.pi * (n - 1 - i) / r)
        out.append(value * gain)
    return out


def lowpass(sound, cutoff_hz):
    """One-pole low-pass, to take the edge off upper partials."""
    k = 1 - math.exp(-2 * math.pi * cutoff_hz / RATE)
    out, y = [], 0.0
    for value in sound:
        y += k * (value - y)
        out.append(y)
    return out


def highpass(sound, cutoff_hz=30.0):
    """Removes any offset, so the mixer's channels sum around zero."""
    k = math.exp(-2 * math.pi * cutoff_hz / RATE)
    out, x_prev, y = [], 0.0, 0.0
    for value in sound:
        y = k * (y + value - x_prev)
        x_prev = value
        out.append(y)
    return out


def room(sound, wet=0.18, tail=0.6, size=1.0):
    """A small Schroeder room: four combs in parallel, two all-passes in series. The tail is added
    to the end and faded out, so the clip stays short."""
    combs = [int(d * size) for d in (1116, 1188, 1277, 1356)]
    feedback = 0.72
    length = len(sound) + seconds(tail)
    dry = sound + [0.0] * (length - len(sound))
    wet_sum = [0.0] * length
    for delay in combs:
        buffer = [0.0] * delay
        j = 0
        for i in range(length):
            y = buffer[j]
            buffer[j] = dry[i] + y * feedback
            wet_sum[i] += y
            j = (j + 1) % delay
    for delay in (556, 441):
        buffer = [0.0] * delay
        j = 0
        for i in range(length):
            b = buffer[j]
            y = -wet_sum[i] + b
            buffer[j] = wet_sum[i] + b * 0.5
            wet_sum[i] = y
            j = (j + 1) % delay
    mixed = [d + wet * w / len(combs) for d, w in zip(dry, wet_sum)]
    return envelope(mixed, attack=0.0001, release=min(tail, 0.25))


def normalise(sound, peak):
    top = max(abs(v) for v in sound)
    return [v * peak / top for v in sound]


def wav_bytes(sound):
    """16-bit mono at 44.1 kHz."""
    frames = bytearray()
    for value in sound:
        sample = max(-32767, min(32767, int(round(value * 32767))))
        frames += sample.to_bytes(2, "little", signed=True)
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return out.getvalue()
