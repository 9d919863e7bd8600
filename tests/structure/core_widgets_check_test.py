#!/usr/bin/env python3
"""The check of core against Qt Widgets on a small tree: it names every include of a Qt Widgets
header in core/ and platform/, however spelt, and every linked library of Qt Widgets."""

import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import core_widgets_check as check  # noqa: E402

FILES = {
    "core/model.h": '#pragma once\n#include <QObject>\n#include "core/types.h"\n',
    "core/view.cpp": '#include "core/model.h"\n\n#include <QDialog>\n',
    "platform/shell.cpp": "#include <QtWidgets/QWidget>\n#include <QtWidgets>\n",
    "windows/window.cpp": "#include <QDialog>\n",  # above core: allowed
}


class CoreWidgetsCheck(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        root = self.dir.name
        for path, text in FILES.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        self.widgets = os.path.join(root, "include", "QtWidgets")
        os.makedirs(self.widgets)
        for name in ("QDialog", "QWidget"):
            open(os.path.join(self.widgets, name), "w").close()

    def tearDown(self):
        self.dir.cleanup()

    def test_names_each_include_of_qt_widgets_in_the_model(self):
        found = check.widget_includes(self.dir.name, check.widget_headers(self.widgets))
        self.assertEqual(found, ["platform/shell.cpp:1: QtWidgets/QWidget", "platform/shell.cpp:2: QtWidgets",
                                 "core/view.cpp:3: QDialog"])

    def test_fails_on_a_linked_widgets_library(self):
        os.remove(os.path.join(self.dir.name, "core/view.cpp"))
        os.remove(os.path.join(self.dir.name, "platform/shell.cpp"))
        argv = ["check", self.dir.name, self.widgets, "--links"]
        self.assertEqual(check.main(argv + ["sv_core", "Qt6::Gui"]), 0)
        self.assertEqual(check.main(argv + ["sv_core", "Qt6::Widgets"]), 1)


if __name__ == "__main__":
    unittest.main()
