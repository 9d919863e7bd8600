/*
 * Keeps the rows of ComboZmst in memory for lookups by PecNo. Reload compares the stored
 * generation with the current one to decide whether to query again, and swaps in the new rows once
 * reading has ended.
 */
#include "food/ingredients/ingredient_lite_list.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "food/ingredients/master_changes.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"

#include <algorithm>

bool TZaiLiteList::Reload(bool force)
{
    if (!force && FGeneration == ZmstGeneration() && !FRows.empty())
        return false;
    FGeneration = ZmstGeneration();
    std::vector<TZaiLiteRow> rows;
    db::Connection* con = ReadConnection();
    const auto read = [&](const db::Statement& st) {
        rows.push_back({st.ColumnInt(0), st.ColumnText(1), st.ColumnText(2), st.ColumnText(3), st.ColumnDouble(4),
                        st.ColumnDouble(5)});
    };
    if (!con || !db::ReadRows(*con, QStringLiteral("SELECT PecNo, Code, name, ComboTxt, ref, Wca FROM ComboZmst ORDER BY Code"), {},
                              read)) {
        SVLog(QStringLiteral("TFindZaiLite.ComboZmst-DBOpenErr!!"));
        // Rows read before the failure are dropped; the empty list makes the next Reload try
        // again.
        rows.clear();
    }
    FRows = std::move(rows);
    return true;
}

// The pointer refers into FRows and is good until Reload next replaces the rows.
const TZaiLiteRow* TZaiLiteList::Find(int PecNo) const
{
    const auto it = std::find_if(FRows.begin(), FRows.end(), [PecNo](const TZaiLiteRow& row) { return row.PecNo == PecNo; });
    return it != FRows.end() ? &*it : nullptr;
}
