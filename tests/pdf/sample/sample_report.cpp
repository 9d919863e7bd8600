/*
 * Builds two sample PDF reports that between them use the grids, charts, text boxes, fonts and
 * alignments of the report layout. The first lays out several items on one document, prints them,
 * then adds a page and prints a wide table into the same file. The second uses the document with
 * one built-in grid and prints that grid twice with different rows. Both set up titles and items
 * first, call Print, then show the PDF and return its path.
 */
#include "sample_report.h"

#include "pdf/report/report_document.h"
#include "pdf/report/single_grid_report.h"

namespace {

struct Nutrient {
    const char* Name;
    const char* Unit;
    double Intake;
    TValType Kind;
    // Zero means that there is no such value. A zero RDA prints as "-" and can't turn the intake
    // red, as no intake here is below 0.
    double EAR, RDA, AI, DG, GUL, UL;
};

const Nutrient kNutrients[] = {
    {"エネルギー", "kcal", 1850, TValType::Equal, 0, 0, 0, 2000, 0, 0},
    {"たんぱく質", "g", 72.5, TValType::Between, 50, 60, 0, 65, 100, 0},
    {"脂質", "%E", 27, TValType::Between, 0, 0, 0, 20, 30, 0},
    {"炭水化物", "%E", 55, TValType::Between, 0, 0, 0, 50, 65, 0},
    {"食物繊維", "g", 14, TValType::Over, 0, 0, 0, 21, 0, 0},
    {"ビタミンA", "μgRAE", 650, TValType::Equal, 600, 850, 0, 0, 0, 2700},
    {"ビタミンD", "μg", 9.5, TValType::Equal, 0, 0, 8.5, 0, 0, 100},
    {"ビタミンC", "mg", 120, TValType::Equal, 85, 100, 0, 0, 0, 0},
    {"カルシウム", "mg", 520, TValType::Equal, 600, 750, 0, 0, 0, 2500},
    {"鉄", "mg", 7.8, TValType::Equal, 6.5, 7.5, 0, 0, 0, 50},
    {"食塩相当量", "g", 9.2, TValType::Under, 0, 0, 0, 7.5, 0, 0},
    {"カリウム", "mg", 2600, TValType::Over, 0, 0, 2500, 3000, 0, 0},
    {"亜鉛", "mg", 45, TValType::Equal, 8, 10, 0, 0, 0, 40},
};

// The intake grid: two merged title rows, a graph column, fills, indents, alignments and the
// Latin fonts, long enough to continue on a second page.
void BuildIntakeGrid(TQXGridEx& grid)
{
    const int nutrients = int(std::size(kNutrients));
    grid.SetColCount(5);
    grid.TitleRows = 2;
    // Two title rows, one row for each nutrient and one more for the second day of the first: 2 +
    // 13 + 1 = 16. The loop below runs its row counter up to exactly this count, so a change to
    // one needs the other.
    grid.SetRowCount(2 + nutrients + 1);
    grid.SetGraphCol(4);
    grid.SetDefaultFontSize(10);
    // The widths add up to 758 points, the width between the 42-point margins of A4 landscape.
    // Anything wider would continue the grid on a page across.
    const float widths[] = {150, 90, 70, 90, 358};
    for (int c = 0; c < 5; ++c)
        grid.Col(c)->SetWidth(widths[c]);
    grid.Col(1)->SetAlign(TQXAlign::alRight);
    grid.Col(3)->SetAlign(TQXAlign::alRight);
    grid.Col(4)->SetRLineWrite(true);
    for (int r = 0; r < 2; ++r) {
        grid.Row(r)->SetFill(true);
        grid.Row(r)->SetAlign(TQXAlign::alCenter);
    }
    grid.Row(1)->SetBLineWrite(true);
    grid.Row(grid.RowCount() - 1)->SetBLineWrite(true);
    grid.Cells(0, 0)->Value = QStringLiteral("栄養素");
    // SetMarge takes the column and row of the last cell to be merged, not a number of cells. Here
    // (0, 1) joins the two title rows of column 0, below (3, 0) joins columns 1 to 3 of row 0, and
    // (4, 1) joins column 4 downwards.
    grid.Cells(0, 0)->SetMarge(0, 1);
    grid.Cells(1, 0)->Value = QStringLiteral("摂取量と基準");
    grid.Cells(1, 0)->SetMarge(3, 0);
    grid.Cells(1, 1)->Value = QStringLiteral("摂取量");
    grid.Cells(2, 1)->Value = QStringLiteral("単位");
    grid.Cells(3, 1)->Value = QStringLiteral("推奨量");
    grid.Cells(4, 0)->Value = QStringLiteral("グラフ");
    grid.Cells(4, 0)->SetMarge(4, 1);
    const TPDFFontID latin[] = {TPDFFontID::fiCentury, TPDFFontID::fiCenturyBold, TPDFFontID::fiArial,
                                TPDFFontID::fiArialBold, TPDFFontID::fiCourier, TPDFFontID::fiCourierBold};
    int row = 2;
    for (int i = 0; i < nutrients; ++i) {
        // The first nutrient carries a second, indented day.
        for (int day = 0; day < (i == 0 ? 2 : 1); ++day, ++row) {
            const Nutrient& n = kNutrients[i];
            // The second day is 10 percent higher: 1850 becomes 2035.
            const double intake = n.Intake * (1 + 0.1 * day);
            grid.Row(row)->SetHeight(24);
            grid.Cells(0, row)->Value = QString::fromUtf8(n.Name) + (day == 0 ? QString() : QStringLiteral("（2日目）"));
            grid.Cells(0, row)->Indent = day;
            grid.Cells(1, row)->Value = QString::number(intake);
            grid.Cells(2, row)->Value = QString::fromUtf8(n.Unit);
            // Units that start with an ASCII character, such as kcal or %E, go through the six
            // Latin fonts in turn; those starting with μ keep the default font. The unit must not
            // be empty, because front() needs a first character.
            if (grid.Cells(2, row)->Value.front().unicode() < 0x80)
                grid.Cells(2, row)->Font = latin[i % 6];
            grid.Cells(3, row)->Value = n.RDA > 0 ? QString::number(n.RDA) : QStringLiteral("-");
            // The colour has red in its low byte, so 0x0000FF is the red that the remark in the
            // report speaks of. It marks vitamin A (650 against 850) and calcium (520 against
            // 750).
            if (intake < n.RDA)
                grid.Cells(1, row)->FontColor = 0x0000FF;
            TQXISCell* graph = grid.GraphCell(4, row);
            graph->PValType = n.Kind;
            graph->PIntake = intake;
            graph->PEAR = n.EAR;
            graph->PRDA = n.RDA;
            graph->PAI = n.AI;
            graph->PDG = n.DG;
            graph->PGUL = n.GUL;
            graph->PUL = n.UL;
        }
    }
}

// A table wider and longer than the page, with title rows and columns.
void BuildWideGrid(TQXGridEx& grid)
{
    grid.SetColCount(16);
    grid.SetRowCount(70);
    grid.TitleRows = 1;
    grid.TitleCols = 1;
    // The columns need 80 + 15 * 52 = 860 points, but A4 landscape has 758. Columns 0 to 13 take
    // 756, and the last two continue on a page across, after the repeated title column.
    grid.Col(0)->SetWidth(80);
    for (int c = 1; c < grid.ColCount(); ++c) {
        grid.Col(c)->SetWidth(52);
        grid.Col(c)->SetAlign(TQXAlign::alRight);
    }
    grid.Col(grid.ColCount() - 1)->SetRLineWrite(true);
    grid.Row(0)->SetFill(true);
    grid.Row(0)->SetBLineWrite(true);
    grid.Row(grid.RowCount() - 1)->SetBLineWrite(true);
    grid.Cells(0, 0)->Value = QStringLiteral("食品名");
    for (int c = 1; c < grid.ColCount(); ++c)
        grid.Cells(c, 0)->Value = QStringLiteral("成分%1").arg(c);
    for (int r = 1; r < grid.RowCount(); ++r) {
        // Mixes full-width and half-width characters in one cell.
        grid.Cells(0, r)->Value = QStringLiteral("食品%1 ｶﾀｶﾅ").arg(r);
        for (int c = 1; c < grid.ColCount(); ++c)
            grid.Cells(c, r)->Value = QString::number(r * c * 1.25, 'f', 2);
    }
}

} // namespace

QString WriteSampleReport()
{
    TMVTPdfEx pdf(TQXPageSize::psA4yoko);
    pdf.Title.Value = sample::Title;
    pdf.SetSubTitleRows(3);
    pdf.SubTitle(0).Value = QStringLiteral("期間：2024/04/01～2024/04/07　対象：給食利用者");
    pdf.SubTitle(1).Value = sample::LatinText;
    pdf.SubTitle(1).Font = TPDFFontID::fiArial;
    pdf.SubTitle(1).Align = TQXAlign::alRight;
    pdf.SubTitle(2).Value = sample::MinchoText;
    pdf.SubTitle(2).Font = TPDFFontID::fiMincyo;
    pdf.SubTitle(2).Align = TQXAlign::alCenter;

    auto* head = pdf.PrintItemAs<TQXPrintText>(pdf.AddTextBox());
    head->PrintType = TPrintItemType::gtDocHead;
    head->SetPrintItemRect(-18, 0, 18, 6);
    head->SetDefaultFontSize(8);
    head->Value = QStringLiteral("見本施設 給食管理室");

    BuildIntakeGrid(*pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid()));
    // Item 1 is the grid, as the head text was added first as item 0; an item added before it
    // would shift the index. The height of 57 percent leaves room for the items that start at 58
    // and makes the grid run on to a second page.
    pdf.PrintItem(1)->SetPrintItemRect(0, 0, 100, 57);

    auto* rader = pdf.PrintItemAs<TQXPrintRader>(pdf.AddRader());
    rader->SetPrintItemRect(58, 0, 30, 100);
    // The value is worked out from the number of items before the new one is added, so the six run
    // 40, 65, 90 and so on up to 165.
    for (const char* name : {"エネルギー", "たんぱく質", "ビタミンA", "カルシウム", "鉄", "食塩"})
        rader->AddItem(QString::fromUtf8(name), 40 + 25 * double(rader->Items().size()));

    auto* remark = pdf.PrintItemAs<TQXPrintText>(pdf.AddTextBox());
    remark->SetPrintItemRect(58, 58, 42, 20);
    // Holds a line break, and parentheses and a backslash, which have a meaning of their own in
    // PDF strings and must come out as plain text.
    remark->Value = QStringLiteral("備考：推奨量に満たない摂取量は赤字で示します。\r\n"
                                   "Literal text (a) \\ $5 ~ also prints as itself; long lines wrap inside the box.");

    auto* pfc = pdf.PrintItemAs<TQXPrintPFC>(pdf.AddPFC());
    pfc->SetPrintItemRect(58, 32, 56, 42);
    // The first values of the three calls add up to 100, and so do the second ones: 15 + 30 + 55
    // and 15 + 25 + 60.
    pfc->SetP(15, 15);
    pfc->SetF(30, 25);
    pfc->SetC(55, 60);

    auto* lgraph = pdf.PrintItemAs<TQXPrintLGraph>(pdf.AddLGraph());
    // Depends on the intake grid reaching a second page; if that grid ended on the first, this
    // graph would not be drawn.
    lgraph->PrintOutPage = 2;
    lgraph->SetPrintItemRect(58, 0, 100, 100);
    lgraph->GraphName = QStringLiteral("エネルギー摂取量の推移（kcal）");
    for (int day = 0; day < 7; ++day) {
        // The factor (day * 3) % 5 makes the line go up and down: 1800, 1980, 1860, 2040 and so
        // on, against a level second series of 2000.
        lgraph->AddItem1(QStringLiteral("%1日").arg(day + 1), 1800 + 60 * ((day * 3) % 5), day);
        lgraph->AddItem2(QStringLiteral("%1日").arg(day + 1), 2000, day);
    }

    auto* foot = pdf.PrintItemAs<TQXPrintText>(pdf.AddTextBox());
    foot->PrintType = TPrintItemType::gtDocFoot;
    foot->SetPrintItemRect(82, 58, 42, 16);
    foot->Value = QStringLiteral("作成者：管理栄養士　見本　花子");

    pdf.Print();
    // The second Print draws on this new page and takes only the items not yet finished, so the
    // wide table follows without the intake grid. The title is changed after the first Print, for
    // the new pages.
    pdf.AddNewPage();
    pdf.Title.Value = sample::GridTitle;
    BuildWideGrid(*pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid()));
    pdf.Print();
    pdf.ShowPDF();
    return pdf.FilePath();
}

QString WriteSampleGridReport()
{
    TMVTPdf pdf(TQXPageSize::psA4yoko);
    pdf.Title.Value = sample::GridTitle;
    // Comes before the subtitle texts because this document clears them when the number of rows is
    // set.
    pdf.SetSubTitleRows(2);
    pdf.SubTitle(0).Value = QStringLiteral("献立：春の行事食");
    pdf.SubTitle(1).Value = sample::LatinText;
    pdf.SubTitle(1).Font = TPDFFontID::fiCourier;
    TQXGrid& grid = *pdf.Grid();
    grid.SetColCount(6);
    grid.SetRowCount(60);
    grid.TitleRows = 1;
    grid.Row(0)->SetFill(true);
    grid.Row(0)->SetBLineWrite(true);
    grid.Col(5)->SetRLineWrite(true);
    const char* heads[] = {"料理名", "食品名", "純使用量", "エネルギー", "たんぱく質", "食塩相当量"};
    for (int c = 0; c < 6; ++c) {
        // Two columns of 170 and four of 90 make 700 points, so this grid continues downwards
        // only.
        grid.Col(c)->SetWidth(c < 2 ? 170 : 90);
        grid.Cells(c, 0)->Value = QString::fromUtf8(heads[c]);
        if (c >= 2)
            grid.Col(c)->SetAlign(TQXAlign::alRight);
    }
    for (int r = 1; r < grid.RowCount(); ++r) {
        // A dish name stands on the first of every four rows: row 1 gets number 1, row 5 number 2,
        // and the rows between stay blank.
        grid.Cells(0, r)->Value = r % 4 == 1 ? QStringLiteral("ちらし寿司%1").arg(r / 4 + 1) : QString();
        grid.Cells(1, r)->Value = QStringLiteral("食品%1（とても長い名前の食品で列幅を超えます）").arg(r);
        // The name is wider than its 170-point column, so it wraps and the row grows to hold the
        // extra lines.
        grid.Cells(1, r)->WrapText = true;
        grid.Cells(1, r)->GrowRow = true;
        grid.Cells(2, r)->Value = QString::number(r * 2.5, 'f', 1);
        grid.Cells(3, r)->Value = QString::number(r * 11);
        grid.Cells(4, r)->Value = QString::number(r * 0.4, 'f', 1);
        grid.Cells(5, r)->Value = QString::number(r * 0.05, 'f', 2);
    }
    grid.SetDefaultFontSize(11);
    pdf.Print();
    // The same grid cut back to its title row and filled again starts on a new page.
    grid.SetRowCount(6);
    // Writes column 1 of rows 1 to 5 only; row 0 stays the title row.
    for (int r = 1; r < 6; ++r)
        grid.Cells(1, r)->Value = QStringLiteral("合計%1").arg(r);
    pdf.Print();
    pdf.ShowPDF();
    return pdf.FilePath();
}
