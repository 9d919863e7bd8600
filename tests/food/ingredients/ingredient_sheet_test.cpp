// The ingredient sheet: a valid PDF with the listed ingredients, read back with qpdf and poppler.
#include "food_fixture.h"
#include "report_reader.h"

#include "food/ingredients/ingredient_list_model.h"
#include "food/ingredients/ingredient_selection.h"
#include "food/ingredients/ingredient_sheet.h"

#include "controls/text_edit.h"

#include <gtest/gtest.h>

namespace {

// The tests print the ingredient sheet, pick up the PDF's path from a FakeViewer and compare the
// text read back from the PDF with what was asked for. They enter at three levels: the window's
// PrintClick after a search, TZaiPrint::PrintMain with flags and a filter, and PrintZaiSheet,
// which reports its failure by message and log. Each test first prepares the database through
// FoodInstallation and creates the viewer before printing, because the file name is taken from
// viewer.opened. Search stands for the user who types a filter text and presses the search button.
void Search(TZaiSctFrm& w, const QString& text)
{
    w.FilterEdit->setText(text);
    w.SearchClick();
}

// zmst without its NOT NULL constraints, so a value can be missing.
void NullableMaster(FoodInstallation& f)
{
    f.ExecIn(QStringLiteral("ZMSTF.mdb"), QStringLiteral("CREATE TABLE zmst_copy AS SELECT * FROM zmst; DROP TABLE zmst; "
                                                         "ALTER TABLE zmst_copy RENAME TO zmst;"));
}

} // namespace

TEST(ZaiPrint, PrintsWhatTheWindowLists)
{
    FoodInstallation f(NullableMaster);
    ASSERT_TRUE(f.ok());
    // This is the row whose name contains 精白粒. It covers three print cases at once: a missing
    // energy, a full 100 and a rate of 12.6 that has to be rounded.
    f.Exec(QStringLiteral("UPDATE zmst SET Ene = NULL, Wca = 100, Ref = 12.6 WHERE Code = '01002'"));
    // The name matches the search too, but carries the mark （欠番）. The sheet is compared with the
    // window's own list, so both have to treat this row alike.
    f.Exec(QStringLiteral("INSERT INTO zmst (PecNo, Code, Name, Ene) VALUES (9001, '99001', '（欠番）あわ', 1)"));
    TZaiSctFrm w;
    w.show();
    Search(w, QStringLiteral("あわ"));
    // With more than two rows listed, the comparison of the codes also covers their order.
    ASSERT_GT(w.List()->rowCount(), 2);
    FakeViewer viewer;
    w.PrintClick();
    ASSERT_EQ(viewer.opened.size(), 1) << f.messages.join(QLatin1Char('|')).toStdString();
    const QString file = viewer.opened.first();

    EXPECT_EQ(QpdfProblems(file), QString());

    // The nutrients need a second page across; the name column comes again on it.
    const int pages = PageCount(file);
    // Fatal on a mismatch, because the page count is used below to read the last page.
    ASSERT_EQ(pages, 2);
    const QString text = SheetText(file, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("材料一覧表")));
    EXPECT_TRUE(text.contains(QStringLiteral("検索条件：あわ")));
    // The search text goes into no title as SQL.
    EXPECT_FALSE(text.contains(QStringLiteral("Select"), Qt::CaseInsensitive));
    // Every listed ingredient, and nothing else: one line each, starting with its food number.
    QStringList codes;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString code = line.trimmed().section(QLatin1Char(' '), 0, 0);
        // Headings and the search line drop out here, since toInt gives 0 for text. "01002" has
        // five characters and reads as 1002, so it counts as a food number.
        if (code.size() == 5 && code.toInt() > 0)
            codes << code;
    }
    QStringList listed;
    for (int r = 0; r < w.List()->rowCount(); ++r)
        listed << w.List()->Row(r).Code;
    EXPECT_EQ(codes, listed);
    // A missing value prints as 0; the rates print without decimals, 100 as 100.
    const QStringList first = text.section(QStringLiteral("精白粒"), 1, 1).section(QLatin1Char('\n'), 0, 0).split(
        QLatin1Char(' '), Qt::SkipEmptyParts);
    // The text between the name and the end of its line is split into values. If the name were not
    // found the list would be empty and first() would be invalid.
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.first(), QStringLiteral("0"));
    EXPECT_TRUE(SheetText(file, pages).contains(QStringLiteral("廃棄率")));
    // The name column is repeated on the second page, so the same cut finds the rest of this
    // ingredient's values there.
    const QStringList last = SheetText(file, pages).section(QStringLiteral("精白粒"), 1, 1).section(QLatin1Char('\n'), 0, 0).split(
        QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(last.size(), 2);
    // The two rates close the line: Ref 12.6 is rounded to 13 and Wca stays 100.
    EXPECT_EQ(last.mid(last.size() - 2), QStringList({QStringLiteral("13"), QStringLiteral("100")}));
}

TEST(ZaiPrint, OnlyVisibleNutrientsGetAColumn)
{
    FoodInstallation f([](FoodInstallation& f) {
        f.ExecIn(QStringLiteral("ZMSTF.mdb"), QStringLiteral("UPDATE ColName SET Visible = CASE Col WHEN 'Wat' THEN 1 "
                                                             "WHEN 'Ene' THEN 1 ELSE 0 END"));
    });
    ASSERT_TRUE(f.ok());
    TZaiFilter filter;
    filter.Name = QStringLiteral("アマランサス");
    FakeViewer viewer;
    TCalcFlags flags;
    // A main title given in the flags takes the place of 材料一覧表, which is checked to be absent
    // below.
    flags.MainTitle = QStringLiteral("雑穀の材料");
    flags.Title1 = QStringLiteral("見出し");
    flags.PageSize = int(TQXPageSize::psA4yoko);
    TZaiPrint sheet;
    ASSERT_TRUE(sheet.PrintMain(flags, filter));
    EXPECT_EQ(sheet.RecCount(), 1);
    ASSERT_EQ(viewer.opened.size(), 1);
    const QString text = SheetText(viewer.opened.first());
    EXPECT_TRUE(text.contains(QStringLiteral("雑穀の材料")));
    EXPECT_FALSE(text.contains(QStringLiteral("材料一覧表"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("水分")));
    EXPECT_TRUE(text.contains(QStringLiteral("エネルギ"))); // shortened to its column
    EXPECT_FALSE(text.contains(QStringLiteral("たんぱく質")));
    // Two visible nutrients and the two rates make exactly four values. Comparing the whole list
    // shows that a hidden nutrient leaves neither a value nor a placeholder.
    const QString line = text.section(QStringLiteral("玄穀"), 1, 1).section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(line.split(QLatin1Char(' '), Qt::SkipEmptyParts),
              QStringList({QStringLiteral("343"), QStringLiteral("13.5"), QStringLiteral("0"), QStringLiteral("0")}));
}

TEST(ZaiPrint, NoSheetWhenTheIngredientsCannotBeRead)
{
    // A nutrient column that the master lacks.
    FoodInstallation f([](FoodInstallation& f) {
        // Visible is 1, so the sheet asks zmst for a column Xyz and the reading fails.
        f.ExecIn(QStringLiteral("ZMSTF.mdb"), QStringLiteral("INSERT INTO ColName (No, Col, Name, Format, Digit, Visible) "
                                                             "VALUES (99, 'Xyz', 'なし', '0', 0, 1)"));
    });
    ASSERT_TRUE(f.ok());
    FakeViewer viewer;
    PrintZaiSheet(TZaiFilter{}, QString());
    EXPECT_TRUE(viewer.opened.isEmpty());
    // The user gets one message; the log line names the step that failed.
    EXPECT_EQ(f.messages, QStringList(QStringLiteral("材料一覧表を作成できませんでした。")));
    EXPECT_TRUE(f.LogLines().contains(QStringLiteral("TZaiPrint.GetData-ADODataSet[Zmst]Reading ERR!")));
}
