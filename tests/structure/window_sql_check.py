#!/usr/bin/env python3
"""Fails when a source file that defines a window, editor or dialog holds SQL.

A window reads its fields into records and hands them to documents, stores, models and writers;
those hold the statements. This check walks the C++ sources under the given root, finds the
classes that derive (directly or through other classes of the program) from a Qt window class
(QWidget, QDialog, QMainWindow, QFrame and the like), and reports each file that defines such a
class or its members and also holds SQL: a string literal with a statement keyword (SELECT,
INSERT, UPDATE, DELETE, CREATE, PRAGMA) or a call into the database layer (Execute, Scalar,
ExecuteScript, Prepare, ReadRows, db::DataSet, db::Command, db::Statement, db::TransGuard).

Usage: window_sql_check.py ROOT [FOLDER ...]
The folders (relative to ROOT) are scanned; without them, every folder of the program.
Exit status 0 when every window file is free of SQL, 1 otherwise (each finding printed).
"""

import os
import re
import sys

PROGRAM_FOLDERS = ["platform", "core", "controls", "pdf", "evaluation", "food", "diary",
                   "provision", "import", "app", "maintenance", "windows"]
# The Qt widget classes a window, editor, dialog or one of their parts derives from.
QT_WINDOW_BASES = {
    "QWidget", "QDialog", "QMainWindow", "QFrame", "QGroupBox", "QScrollArea",
    "QAbstractScrollArea", "QTabWidget", "QStackedWidget", "QSplitter", "QSplashScreen",
    "QWizard", "QWizardPage", "QMessageBox", "QFileDialog", "QProgressDialog", "QInputDialog",
    "QAbstractItemView", "QTableView", "QTableWidget", "QTreeView", "QTreeWidget", "QListView",
    "QListWidget", "QHeaderView", "QLabel", "QLineEdit", "QComboBox", "QAbstractButton",
    "QPushButton", "QToolButton", "QCheckBox", "QRadioButton", "QAbstractSpinBox", "QSpinBox",
    "QDoubleSpinBox", "QDateEdit", "QDateTimeEdit", "QPlainTextEdit", "QTextEdit", "QMenu",
    "QToolBar", "QStatusBar", "QTabBar", "QCalendarWidget", "QProgressBar", "QScrollBar",
    "QSlider", "QDockWidget", "QToolBox", "QMdiArea", "QMdiSubWindow", "QGraphicsView"}
SOURCE_SUFFIXES = (".cpp", ".h")

# A statement keyword in capitals, or a statement in any case ("Select … From …").
SQL_IN_LITERAL = re.compile(
    r"\b(SELECT|INSERT|UPDATE|DELETE|CREATE|PRAGMA)\b"
    r"|(?i:\b(select)\s.*\bfrom\b|\b(insert)\s+into\b|\b(update)\s+\S+\s+set\b|\b(delete)\s+from\b"
    r"|\b(create)\s+(?:temp|temporary|table|view|index|unique|trigger)\b|\b(pragma)\s+\w)")
DB_CALL = re.compile(
    r"(?:\.|->)\s*(Execute|ExecuteScript|Scalar|Prepare)\s*\("
    r"|\bdb::(ReadRows|DataSet|Command|Statement|TransGuard)\b")
CLASS_HEAD = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{")
STRING_OR_COMMENT = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"(?P<delim>[^(\s]*)\((?P<raw>.*?)\)(?P=delim)"'
    r"|'(?:\\.|[^'\\\n])*'|\"(?P<text>(?:\\.|[^\"\\\n])*)\"",
    re.S)


def split_source(text):
    """Returns the code with comments and literals blanked (lines kept), and the string literals
    with their line numbers."""
    code = []
    literals = []
    last = 0
    for match in STRING_OR_COMMENT.finditer(text):
        code.append(text[last:match.start()])
        token = match.group(0)
        if match.group("raw") is not None:
            literals.append((line_of(text, match.start()), match.group("raw")))
            code.append('""')
        elif match.group("text") is not None:
            literals.append((line_of(text, match.start()), match.group("text")))
            code.append('""')
        else:
            code.append(" " if token.startswith("/") else "''")
        # Keep the lines where they were, so that findings name the right line.
        code.append("\n" * token.count("\n"))
        last = match.end()
    code.append(text[last:])
    return "".join(code), literals


def base_names(bases):
    names = []
    for part in bases.split(","):
        words = re.findall(r"[\w:]+", part)
        words = [w for w in words if w not in ("public", "protected", "private", "virtual")]
        if words:
            names.append(words[0].split("::")[-1])
    return names


def source_files(root, folders):
    for folder in folders:
        top = os.path.join(root, folder)
        for dirpath, dirnames, filenames in os.walk(top):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.join(dirpath, name)


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def check(root, folders):
    sources = {}
    for path in source_files(root, folders):
        with open(path, encoding="utf-8", errors="replace") as f:
            sources[path] = split_source(f.read())

    # Every class with its bases, then the window classes by closure over them.
    bases_of = {}
    defined_in = {}
    for path, (code, _) in sources.items():
        for match in CLASS_HEAD.finditer(code):
            bases_of.setdefault(match.group(1), set()).update(base_names(match.group(2)))
            defined_in.setdefault(path, set()).add(match.group(1))
    windows = set()
    changed = True
    while changed:
        changed = False
        for name, bases in bases_of.items():
            if name not in windows and bases & (QT_WINDOW_BASES | windows):
                windows.add(name)
                changed = True

    member_definition = None
    if windows:
        member_definition = re.compile(
            r"^[\w:<>,*&\s]*?\b(" + "|".join(sorted(windows)) + r")::~?\w+\s*\(", re.M)

    findings = []
    for path, (code, literals) in sources.items():
        defines = sorted(defined_in.get(path, set()) & windows)
        if not defines and member_definition:
            defines = sorted({m.group(1) for m in member_definition.finditer(code)})
        if not defines:
            continue
        rel = os.path.relpath(path, root)
        for line, literal in literals:
            keyword = SQL_IN_LITERAL.search(literal)
            if keyword:
                word = next(g for g in keyword.groups() if g)
                findings.append("%s:%d: SQL (%s) in a file that defines the window %s"
                                % (rel, line, word.upper(), defines[0]))
        for call in DB_CALL.finditer(code):
            findings.append("%s:%d: database call (%s) in a file that defines the window %s"
                            % (rel, line_of(code, call.start()), call.group(1) or call.group(2),
                               defines[0]))
    return findings


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    root = argv[1]
    folders = argv[2:] or [f for f in PROGRAM_FOLDERS if os.path.isdir(os.path.join(root, f))]
    findings = check(root, folders)
    for finding in findings:
        print(finding)
    if findings:
        print("%d finding(s): a window reads and writes through documents, stores, models and "
              "writers, never with SQL of its own." % len(findings))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
