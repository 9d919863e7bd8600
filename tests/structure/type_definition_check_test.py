#!/usr/bin/env python3
"""The type definition check on a fixture: it finds every repeated name defined at namespace
scope and nothing defined where a second definition is allowed."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import type_definition_check as check  # noqa: E402
from tree_fixture import run_main, write_tree  # noqa: E402

FIXTURE = os.path.join(HERE, "fixtures", "duplicate_types")
FILES = [os.path.join(FIXTURE, "first.h"), os.path.join(FIXTURE, "second.cpp")]
SCRIPT = os.path.join(HERE, "type_definition_check.py")


class TypeDefinitionCheck(unittest.TestCase):
    def test_finds_the_repeated_names_and_only_those(self):
        found = check.duplicates(FILES, FIXTURE)
        # Not: forward declarations, other namespaces, anonymous namespaces, nested classes,
        # function bodies, specialisations, macros, comments and literals.
        # Attributes, alignment and export macros before the name hide nothing.
        self.assertEqual(sorted(found), ["TDup", "TExported", "TPacked", "TState", "outer::inner::TDeep"])
        self.assertEqual(found["TDup"], ["first.h:11", "second.cpp:8"])
        # A name in capitals is a name, not an export macro, when nothing but `final` follows it.
        self.assertIn("ALIGNED", [name for name, _ in check.definitions(FILES[1])])

    def test_one_file_alone_holds_no_duplicate(self):
        self.assertEqual(check.duplicates(FILES[:1]), {})

    def test_command_fails_on_a_duplicate_and_names_it(self):
        run = subprocess.run([sys.executable, SCRIPT, "--files", *FILES], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertIn("TDup defined 2 times", run.stdout)
        clean = subprocess.run([sys.executable, SCRIPT, "--files", FILES[0]], capture_output=True, text=True)
        self.assertEqual((clean.returncode, clean.stdout), (0, ""))

    def test_reads_the_areas_of_the_build_and_fails_on_a_folder_in_none(self):
        duplicate = "struct TReport { int Pages = 0; };\n"
        for areas, expected in (("core", "reports/: a folder of sources in no area"),
                                ("core reports", "the program: TReport defined 2 times")):
            with self.subTest(areas), tempfile.TemporaryDirectory() as root:
                files = {"CMakeLists.txt": "set(SV_AREAS %s)\nadd_subdirectory(tests)\n" % areas,
                         "core/model.h": "struct TModel {};\n", "reports/grid.h": duplicate,
                         "reports/print.cpp": duplicate, "docs/notes.md": duplicate,
                         "build/CMakeCache.txt": "", "build/moc_grid.cpp": duplicate}
                write_tree(root, files)
                status, out = run_main(check.main, root)
                self.assertEqual(status, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
