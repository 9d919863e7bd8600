#!/usr/bin/env python3
"""The window SQL check on small source trees: what it must find and what it must leave."""

import os
import tempfile
import unittest

import window_sql_check

BASE_HEADER = """
#include <QWidget>
class TBaseForm : public QWidget {
    Q_OBJECT
};
"""

# (name, files of the tree, the files the check must name)
CASES = [
    ("a dialog with a query",
     {"a/dialog.h": "class TDlg : public QDialog { Q_OBJECT };",
      "a/dialog.cpp": 'void TDlg::Load() { set.Open(con, QStringLiteral("SELECT * FROM Meal")); }'},
     {"a/dialog.cpp"}),
    ("a window through a base of the program, writing through the database layer",
     {"a/base.h": BASE_HEADER,
      "a/editor.h": '#include "a/base.h"\nclass TEditor final : public TBaseForm, public IOwner { };',
      "a/editor.cpp": "bool TEditor::Save()\n{\n    db::TransGuard tx(*con);\n    return tx.Commit();\n}"},
     {"a/editor.cpp"}),
    ("a statement written in small letters",
     {"a/page.cpp": "class TPage : public QGroupBox { };\n"
                    'void TPage::Rate() { set.Open(con, QStringLiteral("Select ProRate.* From ProRate")); }'},
     {"a/page.cpp"}),
    ("a raw string over several lines",
     {"a/grid.cpp": "class TGrid : public QTableWidget { };\n"
                    'const char* q = R"(\n  UPDATE D_Ko\n  SET Day = ?)";'},
     {"a/grid.cpp"}),
    ("a document with SQL and no window",
     {"a/store.cpp": 'bool TStore::Save() { return con.Execute(QStringLiteral("DELETE FROM Ko_Lib")).ok(); }'},
     set()),
    ("a window whose words only look like SQL",
     {"a/window.cpp": "class TWin : public QWidget { };\n"
                      "// Select the rows from the grid, then update the set.\n"
                      'void TWin::Log() { SVLog(QStringLiteral("TWin.UpdateFileIn-Delete ERR!")); '
                      'label->setText(QStringLiteral("削除")); CmbSelect->setCurrentIndex(0); }'},
     set()),
    ("a window that calls a reader of its model",
     {"a/list.cpp": "class TList : public QWidget { };\n"
                    "void TList::Fill() { ReadOrderNames(*con, PecNo, names); Rows.Reload(); }"},
     set()),
]


class WindowSqlCheckTest(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for path, text in files.items():
                    full = os.path.join(root, path)
                    os.makedirs(os.path.dirname(full), exist_ok=True)
                    with open(full, "w", encoding="utf-8") as f:
                        f.write(text)
                findings = window_sql_check.check(root, ["a"])
                named = {finding.split(":")[0] for finding in findings}
                self.assertEqual(named, expected, "\n".join(findings))

    def test_a_finding_names_the_line(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "a"))
            with open(os.path.join(root, "a", "w.cpp"), "w", encoding="utf-8") as f:
                f.write('class TW : public QWidget { };\n/* one\n two */\nauto s = "x";\n'
                        'auto q = QStringLiteral("INSERT INTO T VALUES (1)");\n')
            self.assertEqual(window_sql_check.check(root, ["a"]),
                             ["a/w.cpp:5: SQL (INSERT) in a file that defines the window TW"])


if __name__ == "__main__":
    unittest.main()
