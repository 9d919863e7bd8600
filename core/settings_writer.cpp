/*
 * Writes settings to their tables and then to the copies in memory. Each save follows the same
 * path: check the pointers, begin a transaction, resolve the table and its columns, write, commit,
 * and only then change the objects the running program uses. The two visibility saves share one
 * template and differ only in property table, database table and log lines.
 */
#include "core/settings_writer.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <algorithm>

namespace {

// The table as the connection reaches it, when it has every one of `columns`.
db::TableRef OpenTable(db::Connection& con, const QString& table, const QStringList& columns)
{
    const db::TableRef ref = con.Resolve(table);
    if (!ref.valid())
        return {};
    const QStringList present = con.Columns(ref);
    // Column names are compared without case, as SQLite does, so "visible" satisfies "Visible".
    // One missing column gives an invalid reference, which the callers treat like a table that
    // does not open.
    const bool complete = std::all_of(columns.begin(), columns.end(),
                                      [&present](const QString& c) { return present.contains(c, Qt::CaseInsensitive); });
    return complete ? ref : db::TableRef{};
}

// The Visible column of `table` for the definitions of `props`, in one transaction.
template <class Table>
bool SaveVisibility(db::Connection* con, Table* props, const QList<bool>& visible, const QString& table,
                    const QString& openError, const QString& writeError)
{
    if (!con || !props) {
        SVLog(openError);
        return false;
    }
    db::TransGuard tx(*con, {table});
    // Looked up only once the transaction has begun; a guard that did not start ends in the same
    // branch as a missing table or column.
    const db::TableRef ref = tx.ok() ? OpenTable(*con, table, {QStringLiteral("Col"), QStringLiteral("Visible")})
                                     : db::TableRef{};
    if (!ref.valid()) {
        SVLog(openError);
        return false;
    }
    const QString update = QStringLiteral("UPDATE %1.%2 SET Visible = ? WHERE Col = ?")
                               .arg(db::QuoteId(ref.schema), db::QuoteId(ref.table));
    // The two lists are paired by index and the shorter one sets the end: with 40 definitions and
    // 38 flags, the last two definitions keep their visibility in both places.
    const int count = std::min(int(props->Count()), int(visible.size()));
    for (int i = 0; i < count; ++i) {
        if (!con->Execute(update, {visible[i] ? 1 : 0, props->Get(i)->FieldName})) {
            SVLog(writeError);
            return false;
        }
    }
    if (!tx.Commit()) {
        SVLog(writeError);
        return false;
    }
    for (int i = 0; i < count; ++i)
        props->Get(i)->Visible = visible[i];
    return true;
}

} // namespace

bool TConfigWriter::SaveNutrientVisibility(const QList<bool>& visible)
{
    return SaveVisibility(FCon, NutritionPropertys, visible, QStringLiteral("ColName"),
                          QStringLiteral("TConfigForm.Save-TableOpen-Error"), QStringLiteral("TConfigForm.Save-WriteError"));
}

bool TConfigWriter::SaveIntakeVisibility(const QList<bool>& visible)
{
    return SaveVisibility(FCon, IBNutritionPropertys, visible, QStringLiteral("IBColName"),
                          QStringLiteral("TConfigForm.Save-IBTableOpen-Error"), QStringLiteral("TConfigForm.SaveIB-WriteError"));
}

bool TConfigWriter::SaveStampNames(const TStampNames& names)
{
    const QString openError = QStringLiteral("TRVKConfigForm.Save-TableOpen-Error");
    const QString writeError = QStringLiteral("TRVKConfigForm.Save-WriteError");
    // Cut once, before any use, so that table and context get the same text: "ABCDEFG" becomes
    // "ABCDE" in both, and a shorter name stays whole.
    const TStampNames cut{names.CallingUser.left(kStampNameLength), names.Stamp1.left(kStampNameLength),
                          names.Stamp2.left(kStampNameLength), names.Stamp3.left(kStampNameLength)};
    const QStringList columns{QStringLiteral("CallingUser"), QStringLiteral("Stamp1"), QStringLiteral("Stamp2"),
                              QStringLiteral("Stamp3")};
    // In the order of the columns above and of the INSERT's placeholders; the loop below pairs the
    // two lists by index.
    const QVariantList values{cut.CallingUser, cut.Stamp1, cut.Stamp2, cut.Stamp3};
    if (!FCon || !Sorvane) {
        SVLog(openError);
        return false;
    }
    db::TransGuard tx(*FCon, {QStringLiteral("StampName")});
    db::DataSet set;
    const db::TableRef ref = tx.ok() ? OpenTable(*FCon, QStringLiteral("StampName"), columns) : db::TableRef{};
    if (!ref.valid() || !set.OpenTable(*FCon, QStringLiteral("StampName"))) {
        SVLog(openError);
        return false;
    }
    db::Status s;
    if (set.IsEmpty()) {
        // The names live in the first row: a table without one gets it.
        s = FCon->Execute(QStringLiteral("INSERT INTO %1.%2 (CallingUser, Stamp1, Stamp2, Stamp3) VALUES (?, ?, ?, ?)")
                              .arg(db::QuoteId(ref.schema), db::QuoteId(ref.table)),
                          values);
    } else {
        set.First();
        s = set.Edit();
        for (int i = 0; s && i < columns.size(); ++i)
            set.SetValue(columns[i], values[i]);
        if (s)
            s = set.Post();
    }
    // A failed INSERT, Edit or Post skips the commit and ends in the one error branch below,
    // before the context is touched.
    if (s)
        s = tx.Commit();
    if (!s) {
        SVLog(writeError);
        return false;
    }
    Sorvane->CallingUser = cut.CallingUser;
    Sorvane->Stamp1 = cut.Stamp1;
    Sorvane->Stamp2 = cut.Stamp2;
    Sorvane->Stamp3 = cut.Stamp3;
    return true;
}
