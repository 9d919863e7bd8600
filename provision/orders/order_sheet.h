#pragma once

// The order sheets "発注書": one sheet per dealer that has work lines of the order document in the
// period, by dealer name, addressed to the dealer and naming the delivery address, listing the
// ordered lines with the quantities for the recipients, for the staff, their total and the unit;
// then one last sheet for the lines without a dealer. TOrderPrint prints the lines by day,
// TOrderPrintM those by meal of one day. Both read the work lines (the editor writes its grid back
// just before), on the reports' read-only connection, and open the PDF file.

#include "pdf/report/layout_types.h"
#include "provision/orders/order_file.h"

#include <QDate>

#include <vector>

class TMVTPdfEx;
class TQXGridEx;

// One addressee.
struct TDealer {
    int Code = -1;
    QString DName;
    QString TName;
    QString Zip;
    QString Add1;
    QString Add2;
    QString Tel;
    QString fax;
};

class TOrderPrint {
public:
    explicit TOrderPrint(const TOrderFile* orderFile);
    virtual ~TOrderPrint() = default;
    TOrderPrint(const TOrderPrint&) = delete;
    TOrderPrint& operator=(const TOrderPrint&) = delete;

    // The delivery address that every sheet prints.
    TDeliveryAddress Address;

    // Prints every sheet of `start` to `end` on pages of `size` and opens the file. Raises
    // TPDFError when the file cannot be written; read failures are logged and leave the sheets
    // with what was read.
    void PrintOrder(const QDate& start, const QDate& end, TQXPageSize size);
    // The addressees of the last print, in print order (the sheet without a dealer last).
    const std::vector<TDealer>& Dealers() const { return FDealers; }

protected:
    virtual void LoadDealer(const QDate& start, const QDate& end);
    virtual void SetSheetHead(TMVTPdfEx& pdf, const TDealer& dealer, TQXGridEx& grid);
    virtual void LoadOrderLines(TMVTPdfEx& pdf, const TDealer& dealer, const QDate& start, const QDate& end, TQXGridEx& grid);

    // The dealers with lines in the view `view` of the period, then the sheet without a dealer,
    // whose telephone and fax print `blanks` spaces.
    void LoadDealers(const QString& view, const QString& method, const QDate& start, const QDate& end, int blanks);
    // Appends a line row to the grid; its cells 2 to 5 are the quantities and the unit.
    int AppendLine(TQXGridEx& grid, double user, double staff, const QString& unit);
    // "2024年4月1日(月)".
    static QString SheetDay(const QDate& day);

    const TOrderFile* FOrderFile;
    std::vector<TDealer> FDealers;
};

class TOrderPrintM : public TOrderPrint {
public:
    using TOrderPrint::TOrderPrint;

protected:
    void LoadDealer(const QDate& start, const QDate& end) override;
    void LoadOrderLines(TMVTPdfEx& pdf, const TDealer& dealer, const QDate& start, const QDate& end, TQXGridEx& grid) override;
};
