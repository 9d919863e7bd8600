#!/usr/bin/env python3
"""The include ladder check on a small tree: every way up the ladder fails, the ways down pass."""

import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import include_ladder_check as check  # noqa: E402
from tree_fixture import run_main, write_tree  # noqa: E402

# A ladder like the program's: maintenance stands on windows, core and platform only.
TREE = {
    "CMakeLists.txt": "# the areas\nset(SV_AREAS platform core windows food maintenance app)\n"
                      "add_subdirectory(data)\nadd_subdirectory(tests)\n",
    "platform/CMakeLists.txt": "sv_area(platform DEPENDS sv_sqlite3 Qt6::Core)\n",
    "core/CMakeLists.txt": "sv_area(core DEPENDS sv_platform Qt6::Gui)\n",
    "windows/CMakeLists.txt": "sv_area(windows DEPENDS sv_core Qt6::Widgets)\n",
    "food/CMakeLists.txt": "sv_area(food DEPENDS sv_windows)\n",
    "maintenance/CMakeLists.txt": "sv_area(maintenance DEPENDS sv_windows sv_core)\n",
    "app/CMakeLists.txt": "sv_area(app DEPENDS sv_food)\n",
    "platform/shell.h": "#pragma once\n#include <QString>\n",
    "core/common.h": '#pragma once\n#include "platform/shell.h"\n#include "sqlite3.h"\n',
    "windows/window_placement.h": '#pragma once\n#include "core/common.h"\n',
    "food/dish.h": '#pragma once\n#include "windows/window_placement.h"\n#include <platform/shell.h>\n',
    "food/dish.cpp": '#include "dish.h"\n// #include "app/program.h"\n/* #include "app/program.h" */\n',
    "maintenance/updater.cpp": '#include "windows/window_placement.h"\n#include "core/common.h"\n',
    "app/program.h": '#pragma once\n#include "food/dish.h"\n',
    "data/builder.h": "#pragma once\n",
    "tests/support/fixture.h": '#pragma once\n#include "app/program.h"\n',
}

# (name, files planted over the tree, what the check must print)
BREACHES = [
    ("a core file includes a window header and calls into it",
     {"core/document.cpp": '#include "core/common.h"\n#include "windows/window_placement.h"\n'
                           "void Show() { ShowInMainWindow(nullptr); }\n"},
     ["core/document.cpp:2: includes windows/window_placement.h, of windows, an area above core"]),
    ("the same through brackets, a path through .. and a spelling with blanks",
     {"core/document.cpp": "#include <windows/window_placement.h>\n#include \"../app/program.h\"\n"
                           "  #  include   \"food/dish.h\"\n"},
     ["core/document.cpp:1: includes windows/window_placement.h, of windows, an area above core",
      "core/document.cpp:2: includes ../app/program.h, of app, an area above core",
      "core/document.cpp:3: includes food/dish.h, of food, an area above core"]),
    ("maintenance includes an area below it that it does not stand on",
     {"maintenance/fixer.cpp": '#include "food/dish.h"\n'},
     ["maintenance/fixer.cpp:1: includes food/dish.h, of food, which maintenance does not stand on "
      "(it stands on windows, core, platform)"]),
    ("an area includes the tests or the database builder",
     {"food/menu.cpp": '#include "tests/support/fixture.h"\n#include "data/builder.h"\n'},
     ["food/menu.cpp:1: includes tests/support/fixture.h, of tests/, which is no area that food links",
      "food/menu.cpp:2: includes data/builder.h, of data/, which is no area that food links"]),
    ("an area's library depends on a higher one",
     {"core/CMakeLists.txt": "sv_area(core DEPENDS sv_platform sv_windows)\n"},
     ["core/CMakeLists.txt: sv_core depends on sv_windows, which is not below it in SV_AREAS"]),
    ("a folder of sources in no area",
     {"reports/grid.cpp": '#include "app/program.h"\n'},
     ["reports/: a folder of sources in no area"]),
]


class IncludeLadderCheck(unittest.TestCase):
    def run_on(self, planted):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {**TREE, **planted})
            return run_main(check.main, root)

    def test_the_ladder_as_it_stands_passes(self):
        self.assertEqual(self.run_on({}), (0, ""))

    def test_each_breach_fails_and_is_named(self):
        for name, planted, expected in BREACHES:
            with self.subTest(name):
                status, out = self.run_on(planted)
                self.assertEqual(status, 1, out)
                # The breaches planted, each on a line of its own, and nothing else but the count.
                lines = [line for line in out.splitlines() if "breach(es)" not in line]
                self.assertEqual(len(lines), len(expected), out)
                for line, start in zip(lines, expected):
                    self.assertTrue(line.startswith(start), out)


if __name__ == "__main__":
    unittest.main()
