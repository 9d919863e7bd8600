#!/usr/bin/env python3
"""The window SQL check on small source trees: what it must find and what it must leave."""

import tempfile
import unittest

import window_sql_check
from tree_fixture import run_main, write_tree

WINDOW_HEADER = "#pragma once\n#include <QWidget>\nclass TWin : public QWidget { Q_OBJECT public: void Fill(); };\n"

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
    ("a transaction of its own, begun and committed on the connection",
     {"a/win.h": WINDOW_HEADER,
      "a/win.cpp": '#include "a/win.h"\nvoid TWin::Fill() { con->BeginTrans(); Names->Write(*con); con->CommitTrans(); }'},
     {"a/win.cpp"}),
    ("a table opened by name",
     {"a/win.h": WINDOW_HEADER,
      "a/win.cpp": '#include "a/win.h"\nvoid TWin::Fill() { Rows.OpenTable(*con, Table); }'},
     {"a/win.cpp"}),
    ("the names of the database layer brought in unqualified",
     {"a/win.h": WINDOW_HEADER,
      "a/win.cpp": '#include "a/win.h"\nusing namespace db;\nvoid TWin::Fill() { DataSet rows; }'},
     {"a/win.cpp"}),
    ("the database layer under another name, and the SQLite C API",
     {"a/win.h": WINDOW_HEADER,
      "a/win.cpp": '#include "a/win.h"\nnamespace sql = ::db;\n'
                   "void TWin::Fill() { sqlite3_exec(con->handle(), Text, nullptr, nullptr, nullptr); }"},
     {"a/win.cpp"}),
    ("a query kept in a header beside the window",
     {"a/win.h": WINDOW_HEADER,
      "a/queries.h": '#pragma once\ninline const char* kMeals = "SELECT Code, Name FROM Meal";\n',
      "a/win.cpp": '#include "a/win.h"\n#include "a/queries.h"\nvoid TWin::Fill() { Names->Read(kMeals); }'},
     {"a/win.cpp"}),
    ("a query two headers away",
     {"a/win.h": WINDOW_HEADER,
      "a/names.h": '#pragma once\n#include "columns.h"\n',
      "a/columns.h": '#pragma once\ninline const QString kPurge = QStringLiteral("delete from Meal where Code = ?");\n',
      "a/win.cpp": '#include "a/win.h"\n#include "a/names.h"\nvoid TWin::Fill() { Names->Run(kPurge); }'},
     {"a/win.cpp"}),
    ("a free function that runs SQL, in the source file of a window's header",
     {"a/win.h": WINDOW_HEADER,
      "a/win.cpp": '#include "a/win.h"\nnamespace {\n'
                   "bool Purge(db::Connection& con) { return con.Execute(Text).ok(); }\n}\n"
                   "void InstallWin() { Purge(*SharedConnection()); }\n"},
     {"a/win.cpp"}),
    ("a window whose head carries an export macro and an attribute",
     {"a/dialog.cpp": "class SV_EXPORT [[nodiscard]] TDlg final : public QDialog { };\n"
                      'void TDlg::Load() { Rows.Read(QStringLiteral("DROP TABLE w_Meal")); }'},
     {"a/dialog.cpp"}),
    ("a window that hands its connection to a store and reports its status",
     {"a/store.h": "#pragma once\nclass TStore { db::DataSet Rows; db::Status Load(db::Connection& con); };\n",
      "a/win.h": WINDOW_HEADER,
      "a/win.cpp": '#include "a/win.h"\n#include "a/store.h"\n'
                   "void TWin::Fill() { db::Connection* con = SharedConnection(); "
                   "const db::Status s = con ? Store.Load(*con) : db::Status::failure(Text); }"},
     set()),
]


class WindowSqlCheckTest(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write_tree(root, files)
                findings = window_sql_check.check(root, ["a"])
                named = {finding.split(":")[0] for finding in findings}
                self.assertEqual(named, expected, "\n".join(findings))

    def test_a_finding_names_the_line(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {"a/w.cpp": 'class TW : public QWidget { };\n/* one\n two */\nauto s = "x";\n'
                                         'auto q = QStringLiteral("INSERT INTO T VALUES (1)");\n'})
            self.assertEqual(window_sql_check.check(root, ["a"]),
                             ["a/w.cpp:5: SQL (INSERT) in a file that defines the window TW"])

    def test_reads_the_areas_of_the_build_and_fails_on_a_folder_in_none(self):
        window = {"win.h": WINDOW_HEADER,
                  "win.cpp": '#include "win.h"\nvoid TWin::Fill() { Rows.Read(QStringLiteral("SELECT * FROM Meal")); }'}
        for areas, expected in (("core", "reports/: a folder of sources in no area"),
                                ("core reports", "reports/win.cpp:2: SQL (SELECT)")):
            with self.subTest(areas), tempfile.TemporaryDirectory() as root:
                files = {"CMakeLists.txt": "set(SV_AREAS %s)\nadd_subdirectory(tests)\n" % areas,
                         "core/model.h": "#pragma once\n", "tests/core/model_test.cpp": "",
                         "build/CMakeCache.txt": "", "build/moc_win.cpp": 'auto q = "SELECT 1";'}
                files.update({"reports/" + name: text for name, text in window.items()})
                write_tree(root, files)
                status, out = run_main(window_sql_check.main, root)
                self.assertEqual(status, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
