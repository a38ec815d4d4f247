#!/usr/bin/env python3
"""Check that the source folders include one another only downward.

Usage: python3 tools/check_layers.py ROOT LAYER...

The LAYERs are top-level folders of ROOT, the top one first. Every #include
line of every source file in them is read; an include belongs to the
top-level folder its file lies in (looked up beside the including file,
then from ROOT; headers found in neither, such as Qt's, are left out).

Fails, naming the include lines at fault, when folders include each other
in a circle, directly or through others, when a folder includes a folder
listed above it, or when it includes a top-level folder that is no layer.
"""

import os
import re
import sys
from collections import defaultdict

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def top_folder(root, path):
    rel = os.path.relpath(os.path.realpath(path), os.path.realpath(root))
    parts = rel.split(os.sep)
    if rel.startswith(os.pardir) or len(parts) < 2:
        return None
    return parts[0]


def resolve(root, including_file, spelled, quoted):
    candidates = [os.path.join(root, spelled)]
    if quoted:
        candidates.insert(0, os.path.join(os.path.dirname(including_file), spelled))
    for c in candidates:
        if os.path.isfile(c):
            return c
    return None


def folder_includes(root, layers):
    """Map (from folder, to folder) to the include lines that make that edge."""
    edges = defaultdict(list)
    for layer in layers:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, layer)):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE_RE.match(line)
                        if not m:
                            continue
                        target = resolve(root, path, m.group(2), m.group(1) == '"')
                        folder = target and top_folder(root, target)
                        if folder and folder != layer:
                            where = f"{os.path.relpath(path, root)}:{number}: {line.strip()}"
                            edges[(layer, folder)].append(where)
    return edges


def find_path(graph, start, goal):
    """A shortest folder path from start to goal, or None."""
    previous = {start: None}
    queue = [start]
    for node in queue:
        if node == goal:
            path = []
            while node is not None:
                path.append(node)
                node = previous[node]
            return path[::-1]
        for nxt in sorted(graph[node]):
            if nxt not in previous:
                previous[nxt] = node
                queue.append(nxt)
    return None


def check(root, layers):
    """Return the problems found, each a text of one or more lines."""
    missing = [l for l in layers if not os.path.isdir(os.path.join(root, l))]
    if missing:
        return [f"no such folder: {', '.join(missing)}"]

    edges = folder_includes(root, layers)
    graph = defaultdict(set)
    for a, b in edges:
        graph[a].add(b)

    problems = []
    reported = set()
    for a, b in sorted(edges):
        back = find_path(graph, b, a)
        if back is None:
            continue
        circle = [a] + back
        if frozenset(circle) in reported:
            continue
        reported.add(frozenset(circle))
        lines = [f"circle: {' -> '.join(circle)}"]
        for x, y in zip(circle, circle[1:]):
            lines.append(f"  {edges[(x, y)][0]}")
        problems.append("\n".join(lines))

    rank = {layer: i for i, layer in enumerate(layers)}
    for (a, b), wheres in sorted(edges.items()):
        if b not in rank:
            why = f"{a}/ includes {b}/, which is no layer"
        elif rank[b] < rank[a]:
            why = f"{a}/ includes {b}/, which lies above it"
        else:
            continue
        problems.append("\n".join([why] + [f"  {w}" for w in wheres]))
    return problems


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root, layers = argv[1], argv[2:]
    problems = check(root, layers)
    for p in problems:
        print(p)
    if problems:
        print(f"order, top first: {' '.join(layers)}")
        return 1
    print(f"includes run downward: {' -> '.join(layers)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
