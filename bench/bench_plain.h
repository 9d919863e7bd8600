// The plain side of the benchmarks: statements stepped with the SQLite API alone, and the plain
// SQL of work that the program does through its own layers.
#pragma once

#include "core/nutrient_properties.h"
#include "platform/db/connection.h"

#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <QVariantList>

// Steps over every row of `sql` (integer parameters) and reads each of its columns.
inline bool PlainRead(db::Connection& con, const QString& sql, const QVariantList& params = {})
{
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(con.handle(), text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        return false;
    for (int i = 0; i < params.size(); ++i)
        sqlite3_bind_int64(st, i + 1, params[i].toLongLong());
    int rc;
    const int columns = sqlite3_column_count(st);
    double sink = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            sink += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes(st, c) : sqlite3_column_double(st, c);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE && sink == sink;
}

// The dishes of one day (parameters: diary, day menu) with every nutrient per serving, from the
// dishes and lines of the stored tables (or of the work tables named), units and master.
inline QString PlainDayDishesStatement(const QString& dishes = QStringLiteral("D_Ry"), const QString& lines = QStringLiteral("D_Ry_s"))
{
    QStringList sums;
    for (int i = 0; i < NutritionPropertys->Count(); ++i)
        sums << QStringLiteral("sum(s.Syoumi * t.jyuuryou * z.%1 / 100.0 / max(r.Ninzu, 1))")
                    .arg(db::QuoteId(NutritionPropertys->Get(i)->FieldName));
    return QStringLiteral("SELECT r.Code, r.Meal, r.Name, %1 FROM %2 AS r "
                          "JOIN %3 AS s ON s.Diary = r.Diary AND s.Ko = r.Ko AND s.Meal = r.Meal AND s.Ry = r.Code "
                          "JOIN tan_m AS t ON t.PecNo = s.PecNo AND t.tan_cd = s.Tanni JOIN zmst AS z ON z.PecNo = s.PecNo "
                          "WHERE r.Diary = ? AND r.Ko = ? GROUP BY r.Meal, r.Code ORDER BY r.Meal, r.sort_no")
        .arg(sums.join(QStringLiteral(", ")), db::QuoteId(dishes), db::QuoteId(lines));
}
