#pragma once

// Readable failure messages for Qt texts in the tests of the food area.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
