#pragma once

// The shared calculation table w_CalcData of the work database: the one input of every
// evaluation. One row per ingredient line and day, amounts in grams per person:
//
//   DCode, DName    the diary the line comes from (0 and " " for a menu or a dish)
//   KCode, KName    the menu (0 for a dish); KName is always " "
//   KDay            the day of a diary line (date); for a menu or a dish the time of filling
//   Meal, MealName  the meal (row of Meal) and its name; empty for dish lines
//   RSort_no        the dish's place in its meal (0 for dish lines); RCode, RName the dish
//   ZSort_no        the ingredient's place in its dish; Z_Code, PecNo the ingredient
//   Syoumi, Junbi   net and prepared grams per person
//   TanSyoumi, TanJunbi, Tanni   the same amounts per person in the line's own unit, and the unit
//
// Only one evaluation exists at a time: a writer empties the table and fills it in one
// transaction (TCalcDataWriter), then opens the summary window or a report. Readers rely on
// Syoumi being grams per person, on KDay telling the days of a period apart and on PecNo
// joining the ingredient master.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace db {
class Connection;
class Statement;
class TransGuard;
struct Status;
} // namespace db

// One row of w_CalcData. Optional columns that are not set stay NULL.
struct TCalcDataRow {
    int DCode = 0;
    QString DName = QStringLiteral(" ");
    int KCode = 0;
    QString KName = QStringLiteral(" ");
    // The day of a diary line; when not valid the row gets the writer's time of filling.
    QDate Day;
    std::optional<int> Meal;
    std::optional<QString> MealName;
    int RSort_no = 0;
    int RCode = 0;
    std::optional<QString> RName;
    int ZSort_no = 0;
    QString Z_Code;
    int PecNo = 0;
    double Syoumi = 0;
    std::optional<double> Junbi;
    std::optional<double> TanSyoumi;
    std::optional<double> TanJunbi;
    std::optional<int> Tanni;
};

// The row of one ingredient line of a dish as the dish editor writes it: diary and menu 0, the
// names a blank, meal and dish name empty, the line's index (from 0) as ZSort_no and the net
// grams per serving as Syoumi.
TCalcDataRow DishCalcRow(int RCode, const QString& Z_Code, int PecNo, int ZSort_no, double Syoumi);

// Empties w_CalcData and fills it, all in one transaction on the given connection (the shared
// read-write one):
//
//   TCalcDataWriter w(*Sorvane->RWCon());
//   if (!w.Begin()) ...            // begins the transaction and empties the table
//   for (...) if (!w.Append(row)) ...
//   if (!w.Commit()) ...
//
// A writer that is destroyed before Commit rolls back, so a failure leaves the table as it was.
// BeginAppend instead of Begin adds rows to what the table holds: inside a transaction of the
// caller (one that fills a whole period, say) it is a savepoint, and a failure takes back only
// the rows of this writer. AppendSelect adds the rows of a query in one statement.
// After a failure the writer does nothing more; FailedStage() tells the caller which step
// failed, for its log line, and LastError() the database's reason. A row whose amounts are not
// finite numbers is refused (stage Write) rather than stored.
class TCalcDataWriter {
public:
    enum class TStage { None, Clear, Write, Commit };

    explicit TCalcDataWriter(db::Connection& con);
    ~TCalcDataWriter();
    TCalcDataWriter(const TCalcDataWriter&) = delete;
    TCalcDataWriter& operator=(const TCalcDataWriter&) = delete;

    bool Begin();
    bool BeginAppend();
    bool Append(const TCalcDataRow& row);
    // `select` gives the columns of the table in their order (DCode, DName, KCode, KName, KDay,
    // Meal, MealName, RSort_no, RCode, RName, ZSort_no, Z_Code, PecNo, Syoumi, Junbi, TanSyoumi,
    // TanJunbi, Tanni), `params` the values of its placeholders.
    bool AppendSelect(const QString& select, const QVariantList& params = {});
    bool Commit();

    TStage FailedStage() const { return FFailed; }
    QString LastError() const { return FError; }
    int RowsWritten() const { return FRows; }

private:
    bool Fail(TStage stage, const db::Status& status);

    db::Connection& FCon;
    std::unique_ptr<db::TransGuard> FTrans;
    std::unique_ptr<db::Statement> FInsert; // the insert of a row, prepared at the first
    QDateTime FStamp;
    TStage FFailed = TStage::None;
    QString FError;
    int FRows = 0;
};
