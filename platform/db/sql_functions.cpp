/*
 * Gives SQL statements the program's clock and number rules, so a query rounds and prints figures
 * as the C++ code does. RegisterSqlFunctions installs a table of callbacks on one connection;
 * SQLite then calls them with raw values, and they hand the work to the shared rounding and
 * formatting code. A NULL number gives NULL.
 */
#include "platform/db/sql_functions.h"

#include "platform/numbers.h"

#include <sqlite3.h>

#include <QDateTime>

#include <cmath>

namespace db {

namespace {

void ResultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text before returning; the bytes are a local that
    // dies with this function.
    sqlite3_result_text(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void Now(sqlite3_context* ctx, int, sqlite3_value**)
{
    ResultText(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void DateNow(sqlite3_context* ctx, int, sqlite3_value**)
{
    ResultText(ctx, QDate::currentDate().toString(Qt::ISODate));
}

void RoundHalfUpFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The one-argument form rounds to a whole number, as n is then 0.
    const int n = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    sqlite3_result_double(ctx, RoundHalfUp(sqlite3_value_double(argv[0]), n));
}

void RoundEvenFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const int n = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    // Scaling turns decimal places into whole numbers for Round: 0.125 with n = 2 becomes 12.5,
    // rounds to the even 12 and returns 0.12. A negative n counts as 0.
    const double scale = std::pow(10.0, n < 0 ? 0 : n);
    sqlite3_result_double(ctx, double(Round(sqlite3_value_double(argv[0]) * scale)) / scale);
}

void FormatFloatFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    ResultText(ctx, FormatFloat(pattern, sqlite3_value_double(argv[1])));
}

} // namespace

Status RegisterSqlFunctions(sqlite3* handle)
{
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    const Fn fns[] = {
        {"now", 0, Now, false},
        {"date_now", 0, DateNow, false},
        {"RoundHalfUp", 1, RoundHalfUpFn, true},
        {"RoundHalfUp", 2, RoundHalfUpFn, true},
        {"RoundEven", 1, RoundEvenFn, true},
        {"RoundEven", 2, RoundEvenFn, true},
        {"FormatFloat", 2, FormatFloatFn, true},
    };
    for (const Fn& f : fns) {
        // The clock functions stay unflagged because SQLite may reuse a deterministic result for
        // equal arguments.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function_v2(handle, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return Status::failure(QString::fromUtf8(sqlite3_errmsg(handle)), rc);
    }
    return Status::success();
}

} // namespace db
