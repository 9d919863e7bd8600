#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QList>

// Comma-separated values as RFC 4180 writes them: fields in double quotes may hold commas,
// quotes (doubled) and line breaks. Text is UTF-8; a byte-order mark is skipped.
struct CsvTable {
    QStringList header;
    QList<QStringList> rows;
};

// False with `error` set when the text is not well-formed (an unclosed quote, a row whose
// number of fields differs from the header's).
bool ParseCsv(const QByteArray& text, CsvTable& table, QString& error);
bool ReadCsvFile(const QString& path, CsvTable& table, QString& error);
