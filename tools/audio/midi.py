"""Standard MIDI files (format 1) built from notes placed in beats."""

import struct

TICKS_PER_BEAT = 480
DRUM_CHANNEL = 9


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def _ticks(beats):
    return int(round(beats * TICKS_PER_BEAT))


class Part:
    """One instrument on one channel: a program, mixer settings and its notes."""

    def __init__(self, name, channel, program=None, volume=100, pan=64, reverb=30, chorus=0):
        self.name = name
        self.channel = channel
        self.program = program
        self.volume = volume
        self.pan = pan
        self.reverb = reverb
        self.chorus = chorus
        self.notes = []  # (start beat, length in beats, pitch, velocity)

    def note(self, start, length, pitch, velocity=96):
        assert 0 <= pitch < 128 and 0 < velocity < 128 and length > 0, (start, length, pitch)
        self.notes.append((start, length, pitch, velocity))

    def phrase(self, start, notes, velocity=96, legato=0.9):
        """Notes one after another: (pitch or None for a rest, length in beats)."""
        at = start
        for pitch, length in notes:
            if pitch is not None:
                self.note(at, length * legato, pitch, velocity)
            at += length
        return at


def _check_overlaps(part):
    # A note struck again while it still sounds is cut short by its own first note-off.
    last_end = {}
    for start, length, pitch, _ in sorted(part.notes):
        assert start >= last_end.get(pitch, 0) - 1e-9, f"{part.name}: pitch {pitch} overlaps itself at beat {start}"
        last_end[pitch] = start + length


def _track(name, events, end_tick):
    # Note-offs sort before note-ons at the same tick so repeated notes retrigger cleanly.
    events = sorted(events, key=lambda e: (e[0], e[1]))
    data = bytearray(b"\x00\xff\x03" + _varlen(len(name)) + name.encode("ascii"))
    now = 0
    for tick, _, payload in events:
        data += _varlen(tick - now) + payload
        now = tick
    # The end of the track sits exactly at the loop length, so a looping player wraps on the bar.
    data += _varlen(end_tick - now) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


# Channel volumes are scaled so a whole arrangement peaks near half of full scale through the
# mixer's soundfont synthesiser, leaving room for the effects on top (about -6 dB in GM's curve).
MIX_LEVEL = 0.7


def song_bytes(parts, bpm, bars, beats_per_bar=4):
    end_tick = _ticks(bars * beats_per_bar)
    tempo = int(round(60_000_000 / bpm))
    conductor = [
        (0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
        (0, 0, bytes([0xFF, 0x58, 0x04, beats_per_bar, 2, 24, 8])),
    ]
    tracks = [_track("tempo", conductor, end_tick)]
    for part in parts:
        _check_overlaps(part)
        ch = part.channel
        events = []
        if part.program is not None:
            events.append((0, 0, bytes([0xC0 | ch, part.program])))
        volume = int(round(part.volume * MIX_LEVEL))
        for controller, value in ((7, volume), (10, part.pan), (91, part.reverb), (93, part.chorus)):
            events.append((0, 0, bytes([0xB0 | ch, controller, value])))
        for start, length, pitch, velocity in part.notes:
            on, off = _ticks(start), _ticks(start + length)
            assert off <= end_tick, f"{part.name}: a note runs past the loop end"
            events.append((on, 2, bytes([0x90 | ch, pitch, velocity])))
            events.append((off, 1, bytes([0x80 | ch, pitch, 0])))
        tracks.append(_track(part.name, events, end_tick))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS_PER_BEAT)
    return header + b"".join(tracks)
