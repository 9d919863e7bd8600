#!/usr/bin/env python3
"""Fails when a source file that defines a window, editor or dialog holds SQL.

A window reads its fields into records and hands them to documents, stores, models and writers;
those hold the statements. This check walks the C++ sources under the given root, finds the
classes that derive (directly or through other classes of the program) from a Qt window class
(QWidget, QDialog, QMainWindow, QFrame and the like), and reports each window file that holds SQL.

A window file defines such a class or members of one, or is the source file beside a header (the
same folder and name) that defines one, free functions and all. SQL is:
- a string literal with a statement keyword (SELECT, INSERT, UPDATE, DELETE, CREATE, DROP, ...);
- a call into the database layer: a method that runs a statement or a transaction (Execute,
  Scalar, Prepare, BeginTrans, CommitTrans, OpenTable, ...), a function of the SQLite C API, any
  name of namespace db but the connection that a window hands on to a reader and the status that
  it reports (db::DataSet, db::TransGuard, db::ReadRows, db::QuoteId, ...), and `using namespace
  db` or an alias of db, which would let those names pass unqualified;
- the same in a header of the tree that the window file includes, directly or through other
  headers: a query kept beside the window is still the window's query.

Usage: window_sql_check.py ROOT [FOLDER ...]
The folders (relative to ROOT) are scanned; without them, every folder of the program (the areas
of SV_AREAS and the other folders the build adds), and a folder of sources in no area fails too.
Exit status 0 when every window file is free of SQL, 1 otherwise (each finding printed).
"""

import os
import re
import sys

import source_tree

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
# A statement keyword in capitals, or a statement in any case ("Select … From …").
SQL_IN_LITERAL = re.compile(
    r"\b(SELECT|INSERT|UPDATE|DELETE|CREATE|DROP|ALTER|REPLACE|PRAGMA|ATTACH|DETACH|VACUUM|SAVEPOINT)\b"
    r"|(?i:\b(select)\s.*\bfrom\b|\b(insert)\s+(?:or\s+\w+\s+)?into\b|\b(update)\s+\S+\s+set\b"
    r"|\b(delete)\s+from\b|\b(create|drop)\s+(?:temp|temporary|table|view|index|unique|trigger)\b"
    r"|\b(pragma)\s+\w|\b(alter)\s+table\b|\b(replace)\s+into\b|\b(attach)\s+(?:database\s+)?['?:])")
# The methods of the database layer that run a statement or a transaction.
DB_METHODS = ["Execute", "ExecuteScript", "Scalar", "Prepare", "BeginTrans", "CommitTrans", "RollbackTrans",
              "OpenTable", "OpenFront", "Attach", "ApplyLinks", "CreateLink", "AddConnectionLink",
              "CreateSavedQueries"]
# Of namespace db, a window may hold the connection that it hands on to a reader of its model and
# the status that a document or writer answers with.
DB_CALL = re.compile(
    r"(?:\.|->)\s*(" + "|".join(DB_METHODS) + r")\s*\("
    r"|\b(db\s*::\s*(?!Status\b|Connection\b(?!\s*::))\w+)"
    r"|\b(sqlite3_\w+)\s*\("
    r"|\b(using\s+namespace\s+(?:::\s*)?db)\b"
    r"|\b(namespace\s+\w+\s*=\s*(?:::\s*)?db)\b")
CLASS_HEAD = re.compile(r"\b(?:class|struct)\s+(?:" + source_tree.RECORD_SPECIFIER + r")*(\w+)\s*(?:final\s*)?"
                        r":\s*([^{;]*)\{")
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


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def sql_in(code, literals, calls=True):
    """(line, what) of each piece of SQL in a file, split by split_source: its statements, and
    with `calls` its calls into the database layer, else only what lets db's names pass
    unqualified (a header that declares a store names db::DataSet; one that holds a query or
    opens namespace db hands it to the window)."""
    found = []
    for line, literal in literals:
        keyword = SQL_IN_LITERAL.search(literal)
        if keyword:
            found.append((line, "SQL (%s)" % next(g for g in keyword.groups() if g).upper()))
    for call in DB_CALL.finditer(code):
        name = re.sub(r"\s*::\s*", "::", " ".join(next(g for g in call.groups() if g).split()))
        if calls or "namespace" in name:
            found.append((line_of(code, call.start()), "database call (%s)" % name))
    return sorted(found)


def window_classes(sources):
    """{path: names} of the window classes each file defines, and every window class."""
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
    return {path: names & windows for path, names in defined_in.items() if names & windows}, windows


def window_files(sources):
    """{path: the first window class it defines or defines members of} of every window file."""
    defined, windows = window_classes(sources)
    member_definition = None
    if windows:
        member_definition = re.compile(
            r"^[\w:<>,*&\s]*?\b(" + "|".join(sorted(windows)) + r")::~?\w+\s*\(", re.M)
    found = {}
    for path, (code, _) in sources.items():
        names = defined.get(path) or (member_definition and {m.group(1) for m in member_definition.finditer(code)})
        if names:
            found[path] = sorted(names)[0]
    # The source file beside a window's header belongs to the window, whatever it defines.
    for path in sources:
        stem, ext = os.path.splitext(path)
        if path not in found and ext != ".h" and stem + ".h" in found:
            found[path] = found[stem + ".h"]
    return found


def included_headers(path, root, sources):
    """(line of the include in `path`, header) of every header of the tree that `path` includes,
    directly or through other headers; the line is that of the include that leads to it."""
    seen = {path}
    found = []
    todo = [(line, os.path.join(root, name)) for line, _, name in source_tree.includes(path, root) if name]
    while todo:
        line, header = todo.pop(0)
        header = os.path.normpath(header)
        if header in seen or header not in sources:
            continue
        seen.add(header)
        found.append((line, header))
        todo += [(line, os.path.join(root, name)) for _, _, name in source_tree.includes(header, root) if name]
    return found


def check(root, folders):
    sources = {}
    for folder in folders:
        for path in source_tree.source_files(os.path.join(root, folder)):
            with open(path, encoding="utf-8", errors="replace") as f:
                sources[os.path.normpath(path)] = split_source(f.read())

    windows = window_files(sources)
    findings = []
    for path, window in windows.items():
        rel = os.path.relpath(path, root)
        for line, what in sql_in(*sources[path]):
            findings.append("%s:%d: %s in a file that defines the window %s" % (rel, line, what, window))
        # A header that is a window file itself is named on its own.
        for line, header in included_headers(path, root, sources):
            if header in windows:
                continue
            for at, what in sql_in(*sources[header], calls=False):
                findings.append("%s:%d: %s at %s:%d, a header that the file of the window %s includes"
                                % (rel, line, what, os.path.relpath(header, root), at, window))
    return findings


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    root = argv[1]
    stray = False
    if len(argv) == 2:
        stray = source_tree.report_strays(root)
    folders = argv[2:] or source_tree.program_folders(root)
    findings = check(root, folders)
    for finding in findings:
        print(finding)
    if findings:
        print("%d finding(s): a window reads and writes through documents, stores, models and "
              "writers, never with SQL of its own." % len(findings))
    return 1 if findings or stray else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
