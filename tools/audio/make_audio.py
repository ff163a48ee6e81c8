#!/usr/bin/env python3
"""Writes the game's music and sound effects; nothing is sampled, everything is made here.

Run from anywhere (Python 3, standard library only):

    python3 tools/audio/make_audio.py            # writes content/music/*.mid and content/sounds/*.wav
    python3 tools/audio/make_audio.py --check    # fails if the committed files differ from these

The output is the same byte for byte on every run, so the files are committed beside this program.
"""

import argparse
import pathlib
import sys

import effects
import midi
import synth
import themes

ROOT = pathlib.Path(__file__).resolve().parents[2]


def outputs():
    music = ROOT / "content" / "music"
    sounds = ROOT / "content" / "sounds"
    yield music / "theme-main-menu.mid", lambda: midi.song_bytes(
        themes.main_menu(), themes.MENU_BPM, themes.MENU_BARS)
    yield music / "theme-gameplay.mid", lambda: midi.song_bytes(
        themes.gameplay(), themes.GAMEPLAY_BPM, themes.GAMEPLAY_BARS)
    for name, make in effects.ALL.items():
        yield sounds / f"{name}.wav", lambda make=make: synth.wav_bytes(make())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    stale = []
    for path, make in outputs():
        data = make()
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path.relative_to(ROOT))
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        print(f"wrote {path.relative_to(ROOT)} ({len(data)} bytes)")
    if stale:
        print("out of date: " + ", ".join(map(str, stale)), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
