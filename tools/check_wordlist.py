#!/usr/bin/env python3
"""Validate a Quellar word list file.

Usage: python3 tools/check_wordlist.py [word-list-path]

Checks that every line is a level digit 1-3 followed by four lower-case
letters, that lines are sorted by level then word, that no word is listed
twice, that each level has enough words for the game to pick from, and that
no word from the block list slipped in. Exits non-zero on any failure.
"""

import os
import re
import sys

MIN_PER_LEVEL = 300
LEVELS = ("1", "2", "3")
LINE_RE = re.compile(r"[123][a-z]{4}")

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
REPO_ROOT = os.path.dirname(TOOLS_DIR)
DEFAULT_PATH = os.path.join(REPO_ROOT, "resources", "Word Quellar List")
BLOCKLIST_PATH = os.path.join(TOOLS_DIR, "wordlist_blocklist.txt")


def load_blocklist(path):
    with open(path, encoding="ascii") as f:
        return {line.strip().lower() for line in f
                if line.strip() and not line.startswith("#")}


def check(path, blocked):
    """Return a list of problems found in the word list at path."""
    errors = []
    # Binary read so CR line ends or stray bytes are reported, not hidden.
    with open(path, "rb") as f:
        data = f.read()
    if not data:
        return ["file is empty"]
    if not data.endswith(b"\n"):
        errors.append("last line has no line end")

    counts = dict.fromkeys(LEVELS, 0)
    first_line = {}
    previous = None
    lines = data.split(b"\n")
    if lines[-1] == b"":
        lines.pop()
    for number, raw in enumerate(lines, start=1):
        line = raw.decode("latin-1")
        if not LINE_RE.fullmatch(line):
            errors.append(f"line {number}: malformed entry {line!r}")
            continue
        level, word = line[0], line[1:]
        if word in first_line:
            errors.append(f"line {number}: '{word}' already on line {first_line[word]}")
        else:
            first_line[word] = number
        if word in blocked:
            errors.append(f"line {number}: blocked word '{word}'")
        if previous is not None and line < previous:
            errors.append(f"line {number}: '{line}' is out of order after '{previous}'")
        previous = line
        counts[level] += 1

    for level in LEVELS:
        if counts[level] < MIN_PER_LEVEL:
            errors.append(f"level {level} has {counts[level]} words, "
                          f"needs at least {MIN_PER_LEVEL}")
    return errors


def main(argv):
    if len(argv) > 2:
        print(f"usage: {argv[0]} [word-list-path]", file=sys.stderr)
        return 2
    path = argv[1] if len(argv) == 2 else DEFAULT_PATH
    try:
        errors = check(path, load_blocklist(BLOCKLIST_PATH))
    except OSError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    for error in errors:
        print(f"{path}: {error}", file=sys.stderr)
    if errors:
        print(f"{path}: {len(errors)} problem(s) found", file=sys.stderr)
        return 1
    print(f"{path}: OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
