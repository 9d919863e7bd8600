/*
 * Keeps the unit rows in memory in display order, with Jun as the sort key and Code as the
 * identity that moving does not touch. Load or SetDefaults fills them, and the index-based methods
 * then change them. Moving works by exchanging Jun values, so the rows need distinct ones.
 */
#include "food/ingredients/unit_rows.h"

#include "core/error_log.h"
#include "platform/db/dataset.h"

#include <QSet>

#include <algorithm>

void TUnitRows::SetDefaults()
{
    FRows = {{1, QStringLiteral("g"), 1.0, 1}, {2, QStringLiteral("kg"), 1000.0, 2}};
}

db::Status TUnitRows::Load(db::Connection& con, int PecNo)
{
    db::DataSet set;
    if (db::Status s = set.Open(con, QStringLiteral("Select tan_m.* From tan_m Where PecNo = ? Order By jun, tan_cd"),
                                {PecNo});
        !s) {
        SVLog(QStringLiteral("TFrmZaiEdit.LoadTan-DBOpenErr!!"));
        return s;
    }
    if (set.IsEmpty()) {
        SetDefaults();
        return db::Status::success();
    }
    // Cleared only after a successful read: on failure the former rows stay.
    FRows.clear();
    QSet<int> orders;
    bool shared = false;
    for (set.First(); !set.Eof(); set.Next()) {
        const TUnitRow row{set.FieldByName(QStringLiteral("tan_cd")).AsInteger(),
                           set.FieldByName(QStringLiteral("tan")).AsString(),
                           set.FieldByName(QStringLiteral("jyuuryou")).AsFloat(),
                           set.FieldByName(QStringLiteral("jun")).AsInteger()};
        shared = shared || orders.contains(row.Jun);
        orders.insert(row.Jun);
        FRows.push_back(row);
    }
    // Exchanging equal numbers would move nothing, so orders such as 1, 1, 2 become 1, 2, 3.
    if (shared) {
        for (int i = 0; i < Count(); ++i)
            FRows[size_t(i)].Jun = i + 1;
    }
    return db::Status::success();
}

int TUnitRows::NewCode() const
{
    // Starts at 2 so that codes 1 and 2 stay reserved; a list with codes 1, 2 and 7 gives 8.
    int code = 2;
    for (const TUnitRow& row : FRows)
        code = std::max(code, row.Code);
    return code + 1;
}

int TUnitRows::NewJun() const
{
    // With two rows numbered 1 and 2 the new unit gets 4.
    return Count() + 2;
}

bool TUnitRows::CanDelete(int index) const
{
    return index >= 0 && index < Count() && At(index).Code > 2;
}

void TUnitRows::Delete(int index)
{
    if (!CanDelete(index))
        return;
    FRows.erase(FRows.begin() + index);
    for (int i = 0; i < Count(); ++i)
        FRows[size_t(i)].Jun = i;
}

bool TUnitRows::Swap(int index, int other)
{
    if (index < 0 || other < 0 || index >= Count() || other >= Count())
        return false;
    std::swap(FRows[size_t(index)].Jun, FRows[size_t(other)].Jun);
    // Moving the last row up in orders 1, 2, 4 makes them 1, 4, 2; sorting restores 1, 2, 4 with
    // the two rows exchanged.
    std::stable_sort(FRows.begin(), FRows.end(), [](const TUnitRow& a, const TUnitRow& b) { return a.Jun < b.Jun; });
    return true;
}

bool TUnitRows::MoveUp(int index)
{
    return Swap(index, index - 1);
}

bool TUnitRows::MoveDown(int index)
{
    return Swap(index, index + 1);
}
