#pragma once

#include <QString>

namespace db {

// The outcome of a database step. Failures carry SQLite's result code (or -1 for our own
// checks) and a message for the caller's log line; nothing is thrown.
struct Status {
    int code = 0;
    QString message;

    bool ok() const { return code == 0; }
    explicit operator bool() const { return ok(); }

    static Status success() { return {}; }
    static Status failure(const QString& message, int code = -1) { return {code == 0 ? -1 : code, message}; }
};

} // namespace db
