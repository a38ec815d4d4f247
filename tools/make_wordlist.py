#!/usr/bin/env python3
"""Build the game's four-letter word list from Debian's SCOWL word lists.

Usage: python3 tools/make_wordlist.py [output-path]

Each output line is a level digit followed by a word, e.g. "1able".
Level 1 holds the most common words, level 3 the least common. A word is
listed once, at the lowest level it appears in.
"""

import os
import re
import sys

SCOWL_DIR = "/usr/share/dict/scowl"

# SCOWL size numbers grouped by level; smaller sizes hold more common words.
LEVEL_SIZES = {
    1: (10, 20),
    2: (35, 40),
    3: (50, 55),
}

# British-only spellings (tyre, kerb, arse...) would confuse players used to
# American spelling, so only the shared and American lists are read.
VARIANTS = ("english", "american")

MIN_PER_LEVEL = 300

WORD_RE = re.compile(r"[a-z]{4}")

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
REPO_ROOT = os.path.dirname(TOOLS_DIR)
DEFAULT_OUTPUT = os.path.join(REPO_ROOT, "resources", "Word Quellar List")
BLOCKLIST_PATH = os.path.join(TOOLS_DIR, "wordlist_blocklist.txt")


def load_blocklist(path):
    words = set()
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                words.add(line.lower())
    return words


def read_scowl_words(path):
    # Older packages ship ISO-8859-1, newer ones UTF-8. Latin-1 decodes any
    # byte, and every non-ASCII word is thrown away, so both work the same.
    with open(path, encoding="latin-1") as f:
        for line in f:
            word = line.rstrip("\r\n")
            if WORD_RE.fullmatch(word):
                yield word


def build_levels(scowl_dir, blocked):
    levels = {}
    seen = set()
    for level in sorted(LEVEL_SIZES):
        words = set()
        for size in LEVEL_SIZES[level]:
            for variant in VARIANTS:
                path = os.path.join(scowl_dir, f"{variant}-words.{size}")
                if not os.path.isfile(path):
                    raise FileNotFoundError(
                        f"missing SCOWL file {path} (is the 'scowl' package installed?)")
                words.update(read_scowl_words(path))
        words -= seen
        words -= blocked
        seen |= words
        levels[level] = sorted(words)
    return levels


def main(argv):
    if len(argv) > 2:
        print(f"usage: {argv[0]} [output-path]", file=sys.stderr)
        return 2
    output = argv[1] if len(argv) == 2 else DEFAULT_OUTPUT

    try:
        blocked = load_blocklist(BLOCKLIST_PATH)
        levels = build_levels(SCOWL_DIR, blocked)
    except OSError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1

    short = [f"level {lv} has {len(ws)} words" for lv, ws in levels.items()
             if len(ws) < MIN_PER_LEVEL]
    if short:
        print(f"error: need at least {MIN_PER_LEVEL} words per level: "
              + "; ".join(short), file=sys.stderr)
        return 1

    with open(output, "w", encoding="ascii", newline="\n") as f:
        for level in sorted(levels):
            for word in levels[level]:
                f.write(f"{level}{word}\n")

    for level in sorted(levels):
        print(f"level {level}: {len(levels[level])} words")
    print(f"wrote {output}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
