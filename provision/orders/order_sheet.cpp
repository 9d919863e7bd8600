/*
 * Builds the order sheets as one PDF with a page started for each addressee. PrintOrder has
 * LoadDealer fill FDealers, then for each entry SetSheetHead writes the heading and the two title
 * rows, LoadOrderLines appends the lines below them and the page is printed. These steps are
 * virtual, so the by-meal class changes only the view it reads and the first column. Address must
 * be filled before PrintOrder, because SetSheetHead copies it onto each sheet. A failed read is
 * logged and printing goes on.
 */
#include "provision/orders/order_sheet.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "pdf/report/report_document.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/numbers.h"

#include <QLocale>

namespace {

// Day or meal, name, three quantities, unit, delivery day and remarks.
constexpr int kColumns = 8;
// The captions, and below them the split of the quantity.
constexpr int kTitleRows = 2;
const QString kQuantity = QStringLiteral("0.0");

// The grid's text size on each page size.
float GridFontSize(TQXPageSize size)
{
    // The 10 after the switch serves a value that has no case of its own.
    switch (size) {
    case TQXPageSize::psA4tate: return 10;
    case TQXPageSize::psA4yoko:
    case TQXPageSize::psA3tate: return 13;
    case TQXPageSize::psA3yoko: return 16;
    case TQXPageSize::psB4tate: return 11;
    case TQXPageSize::psB4yoko: return 14;
    }
    return 10;
}

} // namespace

// Starts with one default dealer, code -1, which LoadDealers clears away.
TOrderPrint::TOrderPrint(const TOrderFile* orderFile) : FOrderFile(orderFile), FDealers(1)
{
}

QString TOrderPrint::SheetDay(const QDate& day)
{
    // The locale is named here so that the weekday comes out in Japanese whatever the system is
    // set to.
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(day, QStringLiteral("yyyy年M月d日(ddd)"));
}

void TOrderPrint::LoadDealers(const QString& view, const QString& method, const QDate& start, const QDate& end, int blanks)
{
    FDealers.clear();
    db::Connection* con = ReportConnection();
    if (!con) {
        SVLog(QStringLiteral("%1.LoadDealer-DBConnection-Error").arg(method));
    } else {
        db::DataSet ds;
        // The view name is put into the text because a table name cannot be bound; the values are
        // bound. EXISTS yields a dealer once however many lines he has, and the code settles the
        // order of dealers with equal names. Quantities are not looked at, so a dealer whose lines
        // are all 0 gets a sheet without lines.
        const QString sql = QStringLiteral("SELECT d.Code, d.name, d.t_name, d.yuubin, d.add1, d.add2, d.tel, d.fax FROM Dealers AS d "
                                           "WHERE EXISTS (SELECT 1 FROM %1 AS q WHERE q.Dealer = d.Code AND q.OrderFile = ? "
                                           "AND q.KDay >= ? AND q.KDay <= ?) ORDER BY d.name, d.Code")
                                .arg(view);
        if (!ds.Open(*con, sql, {FOrderFile->FileCode(), start, end})) {
            SVLog(QStringLiteral("%1.LoadDealer--ADODataSet[Dealers]Open ERR!").arg(method));
        } else {
            for (; !ds.Eof(); ds.Next()) {
                TDealer dealer;
                dealer.Code = ds.FieldAt(0).AsInteger();
                dealer.DName = ds.FieldAt(1).AsString();
                dealer.TName = ds.FieldAt(2).AsString();
                dealer.Zip = ds.FieldAt(3).AsString();
                dealer.Add1 = ds.FieldAt(4).AsString();
                dealer.Add2 = ds.FieldAt(5).AsString();
                // Only NULL becomes spaces; an empty text stays empty.
                dealer.Tel = ds.FieldAt(6).IsNull() ? QString(17, QLatin1Char(' ')) : ds.FieldAt(6).AsString();
                dealer.fax = ds.FieldAt(7).IsNull() ? QString(17, QLatin1Char(' ')) : ds.FieldAt(7).AsString();
                FDealers.push_back(dealer);
            }
        }
    }
    // The sheet of the lines without a dealer.
    TDealer none;
    // Code 0 is what LoadOrderLines looks for to find lines without a dealer. This entry is added
    // after a failed read too, so at least one sheet is printed.
    none.Code = 0;
    none.Tel = QString(blanks, QLatin1Char(' '));
    none.fax = none.Tel;
    FDealers.push_back(none);
}

void TOrderPrint::LoadDealer(const QDate& start, const QDate& end)
{
    LoadDealers(QStringLiteral("Q_Load_w_OrderData"), QStringLiteral("TOrderPrint"), start, end, 19);
}

void TOrderPrintM::LoadDealer(const QDate& start, const QDate& end)
{
    LoadDealers(QStringLiteral("Q_Load_w_OrderDataM"), QStringLiteral("TOrderPrintM"), start, end, 18);
}

void TOrderPrint::SetSheetHead(TMVTPdfEx& pdf, const TDealer& dealer, TQXGridEx& grid)
{
    pdf.Title.Value = QStringLiteral("発注書");
    pdf.SetSubTitleRows(10);
    // The forms of address are added only to a name that is there, so the sheet without a dealer
    // shows none standing alone.
    pdf.SubTitle(0).Value = dealer.DName.isEmpty() ? QString() : dealer.DName + QStringLiteral(" 御中");
    pdf.SubTitle(1).Value = dealer.TName.isEmpty() ? QString() : dealer.TName + QStringLiteral(" 様");
    pdf.SubTitle(2).Value = QStringLiteral("TEL: ") + dealer.Tel;
    pdf.SubTitle(3).Value = QStringLiteral("FAX: ") + dealer.fax;
    pdf.SubTitle(4).Value = Address.InstName;
    pdf.SubTitle(5).Value = Address.T_Name;
    pdf.SubTitle(6).Value = Address.Zip + QLatin1Char(' ') + Address.Add;
    pdf.SubTitle(7).Value = QStringLiteral("TEL: ") + Address.Tel;
    pdf.SubTitle(8).Value = QStringLiteral("FAX: ") + Address.Fax;
    pdf.SubTitle(9).Value.clear();
    // Rows 4 to 8 hold the delivery address and go to the right; the dealer's rows and the blank
    // last one stay left.
    for (int r = 0; r < 10; ++r)
        pdf.SubTitle(r).Align = r >= 4 && r <= 8 ? TQXAlign::alRight : TQXAlign::alLeft;

    grid.SetColCount(kColumns);
    // Only the title rows exist at this point; AppendLine adds one row for each order line.
    grid.SetRowCount(kTitleRows);
    grid.TitleRows = kTitleRows;
    const int widths[kColumns] = {10, 20, 5, 5, 5, 5, 7, 11};
    for (int c = 0; c < kColumns; ++c)
        grid.Col(c)->SetWidthOfStrLen(widths[c]);
    // No line between total and unit, so that they read as one entry.
    grid.Col(5)->SetLLineWrite(false);
    grid.Col(7)->SetRLineWrite(true);
    for (int r = 0; r < kTitleRows; ++r)
        grid.Row(r)->SetAlign(TQXAlign::alCenter);

    grid.Cells(0, 0)->Value = QStringLiteral("使用日");
    grid.Cells(1, 0)->Value = QStringLiteral("品　名");
    grid.Cells(2, 0)->Value = QStringLiteral("数　量");
    // The caption covers the three quantities and the unit, columns 2 to 5; the total's caption
    // below covers columns 4 and 5 in the same way.
    grid.Cells(2, 0)->SetMarge(5, 0);
    grid.Cells(6, 0)->Value = QStringLiteral("納品日");
    grid.Cells(7, 0)->Value = QStringLiteral("備考");
    grid.Cells(3, 0)->LeftLineWrite = false;
    grid.Cells(4, 0)->LeftLineWrite = false;

    // These columns have no split, so without the line between the title rows both rows read as
    // one cell.
    for (const int c : {0, 1, 6, 7})
        grid.Cells(c, 1)->TopLineWrite = false;
    // The caption of the recipients' quantity is a program setting and stays blank when there is
    // no Sorvane.
    grid.Cells(2, 1)->Value = Sorvane ? Sorvane->CallingUser : QString();
    grid.Cells(3, 1)->Value = QStringLiteral("職 員");
    grid.Cells(4, 1)->Value = QStringLiteral("合 計");
    grid.Cells(4, 1)->SetMarge(5, 1);
}

int TOrderPrint::AppendLine(TQXGridEx& grid, double user, double staff, const QString& unit)
{
    // The old row count is the index of the new row: with only the titles there, the first line
    // goes to row 2.
    const int r = grid.RowCount();
    grid.SetRowCount(r + 1);
    // The sum is taken before rounding, so 1.04 and 1.04 print as 1.0 and 1.0 beside a total of
    // 2.1.
    grid.Cells(2, r)->Value = FormatFloat(kQuantity, user);
    grid.Cells(3, r)->Value = FormatFloat(kQuantity, staff);
    // The total of the quantities, formatted once like each of them.
    grid.Cells(4, r)->Value = FormatFloat(kQuantity, user + staff);
    for (const int c : {2, 3, 4})
        grid.Cells(c, r)->Align = TQXAlign::alRight;
    grid.Cells(5, r)->Value = unit;
    // A long name takes as many lines as it needs: a dealer must read which food it is.
    grid.Cells(1, r)->WrapText = true;
    grid.Cells(1, r)->GrowRow = true;
    return r;
}

void TOrderPrint::LoadOrderLines(TMVTPdfEx&, const TDealer& dealer, const QDate& start, const QDate& end, TQXGridEx& grid)
{
    db::Connection* con = ReportConnection();
    db::DataSet ds;
    // One quantity above 0 is enough for a line to be printed, so staff-only lines appear as well.
    // PecNo comes last to keep a fixed order among equal names on one day.
    const QString sql = QStringLiteral("SELECT KDay, OrderName, UserOrder, StaffOrder, tan FROM Q_Load_w_OrderData "
                                       "WHERE OrderFile = ? AND Dealer = ? AND KDay >= ? AND KDay <= ? "
                                       "AND (UserOrder > 0 OR StaffOrder > 0) ORDER BY KDay, OrderName, PecNo");
    // The connection is tested first because Open is given a reference to it.
    if (!con || !ds.Open(*con, sql, {FOrderFile->FileCode(), dealer.Code, start, end})) {
        SVLog(QStringLiteral("TOrderPrint.LoadOrderLines--ADODataSet[Q_Load_w_OrderData]Open ERR!"));
    } else {
        for (; !ds.Eof(); ds.Next()) {
            const int r = AppendLine(grid, ds.FieldAt(2).AsFloat(), ds.FieldAt(3).AsFloat(), ds.FieldAt(4).AsString());
            grid.Cells(0, r)->Value = SheetDay(ds.FieldAt(0).AsDate());
            grid.Cells(1, r)->Value = ds.FieldAt(1).AsString();
        }
    }
    // The last row closes the table. Without any lines this is the second title row, so the row
    // index is valid on an empty sheet too.
    grid.Row(grid.RowCount() - 1)->SetBLineWrite(true);
}

void TOrderPrintM::LoadOrderLines(TMVTPdfEx&, const TDealer& dealer, const QDate& start, const QDate& end, TQXGridEx& grid)
{
    // The rows name the meal in the first column, so the day stands once under its caption. The
    // cell exists because PrintOrder calls SetSheetHead before this method.
    grid.Cells(0, 1)->Value = SheetDay(start);
    db::Connection* con = ReportConnection();
    db::DataSet ds;
    // Sorted by the meal code, not by the printed meal name.
    const QString sql = QStringLiteral("SELECT MealName, OrderName, UserOrder, StaffOrder, tan FROM Q_Load_w_OrderDataM "
                                       "WHERE OrderFile = ? AND Dealer = ? AND KDay >= ? AND KDay <= ? "
                                       "AND (UserOrder > 0 OR StaffOrder > 0) ORDER BY KDay, Meal, OrderName, PecNo");
    if (!con || !ds.Open(*con, sql, {FOrderFile->FileCode(), dealer.Code, start, end})) {
        SVLog(QStringLiteral("TOrderPrintM.LoadOrderLines--ADODataSet[Q_Load_w_OrderDataM]Open ERR!"));
    } else {
        for (; !ds.Eof(); ds.Next()) {
            const int r = AppendLine(grid, ds.FieldAt(2).AsFloat(), ds.FieldAt(3).AsFloat(), ds.FieldAt(4).AsString());
            grid.Cells(0, r)->Value = ds.FieldAt(0).AsString();
            grid.Cells(0, r)->Align = TQXAlign::alCenter;
            grid.Cells(1, r)->Value = ds.FieldAt(1).AsString();
        }
    }
    grid.Row(grid.RowCount() - 1)->SetBLineWrite(true);
}

void TOrderPrint::PrintOrder(const QDate& start, const QDate& end, TQXPageSize size)
{
    TMVTPdfEx pdf(size);
    // The virtual call picks the view, and it must come before the loop, which runs over the
    // dealers it finds.
    LoadDealer(start, end);
    const float fontSize = GridFontSize(size);
    // The heading is sized in whole points from the grid's size: 13 gives 23 for the title, 18 for
    // the names of the dealer, the contact and the institution, and 13 for the other rows.
    const int whole = int(fontSize);
    for (size_t i = 0; i < FDealers.size(); ++i) {
        // The first sheet uses the page the document begins with, so three addressees need two new
        // pages.
        if (i > 0)
            pdf.AddNewPage();
        auto* grid = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        // Size and font first: they are copied into the rows and cells that exist.
        grid->SetDefoltFont(TPDFFontID::fiMincyo, fontSize);
        SetSheetHead(pdf, FDealers[i], *grid);
        LoadOrderLines(pdf, FDealers[i], start, end, *grid);
        grid->SetPrintItemRect(0, 0, 100, 100);
        pdf.Title.FontSize = whole + 10;
        pdf.Title.Font = TPDFFontID::fiMincyo;
        for (int r = 0; r < pdf.SubTitleRows(); ++r) {
            pdf.SubTitle(r).FontSize = r == 0 || r == 1 || r == 4 ? whole + 5 : whole;
            pdf.SubTitle(r).Font = TPDFFontID::fiMincyo;
        }
        pdf.PrintDate = false;
        pdf.PrintVelmora = false;
        pdf.Print();
    }
    // Called once after the last sheet, so that all of them open as one document.
    pdf.ShowPDF();
}
