#!/usr/bin/env python3
"""Cases for check_layers.py on small made-up trees."""

import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # leave no cache in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402


def make_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


# Three layers, top first: top -> mid -> low, each file including the one below.
CLEAN = {
    "top/a.cpp": '#include "top/a.h"\n#include "mid/b.h"\n#include <vector>\n',
    "top/a.h": "#pragma once\n",
    "mid/sub/b.h": '#pragma once\n#include "low/c.h"\n',
    "mid/b.h": '#pragma once\n#include "sub/b.h"\n',
    "low/c.h": "#pragma once\n",
    "tests/t.cpp": '#include "top/a.h"\n',
}


class CheckLayersTest(unittest.TestCase):
    def problems(self, extra):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {**CLEAN, **extra})
            return check_layers.check(root, ["top", "mid", "low"])

    def test_downward_includes_pass(self):
        self.assertEqual(self.problems({}), [])

    def test_faults_are_found(self):
        cases = [
            # (what, files added, texts the report must hold)
            ("circle through three folders", {"low/d.cpp": '#include "top/a.h"\n'},
             ["circle: low -> top -> mid -> low", "low/d.cpp:1", "lies above"]),
            ("direct circle, by a relative path into a nested folder",
             {"low/d.h": '#include "../mid/sub/b.h"\n'},
             ["circle: low -> mid -> low", "low/d.h:1"]),
            ("upward include without a circle",
             {"top/a.h": "#pragma once\n", "low/c.h": '#include "top/a.h"\n'},
             ["low/ includes top/, which lies above it", "low/c.h:1"]),
            ("include of a folder that is no layer",
             {"mid/e.cpp": '#include "tests/t.cpp"\n'},
             ["mid/ includes tests/, which is no layer"]),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                report = "\n".join(self.problems(files))
                for text in expected:
                    self.assertIn(text, report)

    def test_missing_layer_folder_fails(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, CLEAN)
            self.assertEqual(check_layers.check(root, ["top", "middle", "low"]),
                             ["no such folder: middle"])


if __name__ == "__main__":
    unittest.main()
