#!/usr/bin/env python3
"""Fails when the model beneath the windows reaches Qt Widgets.

core/ and platform/ hold no windows: no file of theirs includes a header of Qt Widgets, and the
libraries that core links (given by the build as --links) do not name Qt Widgets. The windows
stand in windows/ and the areas above it.

Usage: core_widgets_check.py SOURCE_DIR WIDGETS_INCLUDE_DIR [--links LIB...]
"""

import os
import re
import sys

MODEL_FOLDERS = ["platform", "core"]
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"]([^>"]+)[>"]', re.M)


def widget_headers(include_dir):
    """The names a file includes a Qt Widgets header by: "QWidget" and "QtWidgets/QWidget"."""
    names = {"QtWidgets"}
    for name in os.listdir(include_dir):
        names.add(name)
        names.add("QtWidgets/" + name)
    return names


def widget_includes(source_dir, headers):
    """file:line: header, for every include of a Qt Widgets header in the model's folders."""
    found = []
    for folder in MODEL_FOLDERS:
        for root, dirs, files in os.walk(os.path.join(source_dir, folder)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for m in INCLUDE.finditer(text):
                    if m.group(1) in headers:
                        line = text.count("\n", 0, m.start()) + 1
                        found.append(f"{os.path.relpath(path, source_dir)}:{line}: {m.group(1)}")
    return found


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    source_dir, include_dir = argv[1], argv[2]
    links = argv[argv.index("--links") + 1:] if "--links" in argv else []
    failures = [f"{place} includes Qt Widgets" for place in widget_includes(source_dir, widget_headers(include_dir))]
    failures += [f"core links {lib}" for lib in links if "Widgets" in lib]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
