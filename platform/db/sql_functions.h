#pragma once

#include "platform/db/status.h"

struct sqlite3;

namespace db {

// Registers the program's SQL functions on a connection:
//   now()                 local date and time as 'YYYY-MM-DD HH:MM:SS'
//   date_now()            local date as 'YYYY-MM-DD'
//   RoundHalfUp(x, n)     half away from zero on the decimal value
//   RoundEven(x [, n])    half to even
//   FormatFloat(fmt, x)   the number as the program prints it ("0.0", "#,##0", ...)
Status RegisterSqlFunctions(sqlite3* handle);

} // namespace db
