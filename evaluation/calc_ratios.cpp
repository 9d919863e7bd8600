/*
 * Reads the first row of a query and hands it back as a typed value. The readers share one path:
 * clear the output, run the SQL through ReadFirstRow and let its callback fill the output. Since
 * the output is cleared first, a failed or empty query cannot leave the figures of an earlier
 * evaluation in it; the returned status tells these two cases apart.
 */
#include "evaluation/calc_ratios.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"

namespace {

// The first row of `sql` handed to `read`; nothing when there is none.
db::Status ReadFirstRow(db::Connection& con, const QString& sql, const std::function<void(const db::Statement&)>& read)
{
    bool first = true;
    // The callback returns nothing, so it does not end the reading itself: the flag makes it
    // ignore the rows after the first.
    return db::ReadRows(con, sql, {}, [&](const db::Statement& row) {
        if (first)
            read(row);
        first = false;
    });
}

} // namespace

db::Status HasCalcData(db::Connection& con, bool& any)
{
    any = false;
    return ReadFirstRow(con, QStringLiteral("SELECT 1 FROM w_CalcData LIMIT 1"), [&](const db::Statement&) { any = true; });
}

db::Status ReadPFCEnergy(db::Connection& con, std::optional<TPFCEnergy>& energy)
{
    energy.reset();
    return ReadFirstRow(con, QStringLiteral("SELECT Ene, ProEne, LipEne, CarEne FROM W_CalcPFC"), [&](const db::Statement& r) {
        // Columns are taken by position, so the SELECT list and the fields of the struct must keep
        // the same order.
        energy = TPFCEnergy{r.ColumnDouble(0), r.ColumnDouble(1), r.ColumnDouble(2), r.ColumnDouble(3)};
    });
}

db::Status ReadPFCShares(db::Connection& con, std::optional<TPFCShares>& shares)
{
    shares.reset();
    return ReadFirstRow(con, QStringLiteral("SELECT P, F, C, ProRate FROM W_EasyCalc"), [&](const db::Statement& r) {
        shares = TPFCShares{r.ColumnDouble(0), r.ColumnDouble(1), r.ColumnDouble(2), r.ColumnDouble(3)};
    });
}

db::Status ReadAnimalProteinRate(db::Connection& con, std::optional<double>& rate)
{
    rate.reset();
    return ReadFirstRow(con, QStringLiteral("SELECT ProRate FROM ProRate"), [&](const db::Statement& r) {
        if (!r.ColumnIsNull(0))
            rate = r.ColumnDouble(0);
    });
}

db::Status ReadFattyAcids(db::Connection& con, std::optional<TFattyAcids>& acids)
{
    acids.reset();
    return ReadFirstRow(con, QStringLiteral("SELECT Sat, Mon, Pol, Pn6, Pn3 FROM SMPP63"), [&](const db::Statement& r) {
        acids = TFattyAcids{r.ColumnDouble(0), r.ColumnDouble(1), r.ColumnDouble(2), r.ColumnDouble(3), r.ColumnDouble(4)};
    });
}
