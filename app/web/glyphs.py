#!/usr/bin/env python3
"""Writes every character the page can show into OUT: printable ASCII, and every other character that
the content's texts (the translation table among them) and the game's own sources hold. The page's
fonts are cut down to these glyphs, so what they leave out is never drawn.

    glyphs.py OUT FILE...
"""
import sys


def main() -> int:
    if len(sys.argv) < 3:
        print("usage: glyphs.py OUT FILE...", file=sys.stderr)
        return 2
    used = {chr(c) for c in range(0x20, 0x7F)}
    for name in sys.argv[2:]:
        try:
            with open(name, encoding="utf-8") as f:
                used.update(c for c in f.read() if c.isprintable())
        except (OSError, UnicodeDecodeError) as e:
            print(f"glyphs: cannot read {name}: {e}", file=sys.stderr)
            return 1
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("".join(sorted(used)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
