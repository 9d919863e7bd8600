/*
 * Turns CSV bytes into a header and rows in one pass over the text, with one flag for being inside
 * quotes and one for a field that has begun. ReadCsvFile only loads the file, hands its bytes to
 * ParseCsv and puts the path before any error. The table gets its rows only after every row has
 * been measured against the header.
 */
#include "data/builder/csv_reader.h"

#include <QFile>

bool ParseCsv(const QByteArray& bytes, CsvTable& table, QString& error)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    // Also set by an opening quote, so a quote inside a field already begun, as in a"b, is kept as
    // plain text.
    bool fieldStarted = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
            fieldStarted = false;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF ends one record, not two.
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            record << field;
            records << record;
            record.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        error = QStringLiteral("unclosed quote");
        return false;
    }
    // The last record may lack a line break; "a," at the end still yields two fields, the second
    // empty.
    if (fieldStarted || !record.isEmpty()) {
        record << field;
        records << record;
    }
    // Blank lines carry nothing.
    records.removeIf([](const QStringList& r) { return r.size() == 1 && r.first().isEmpty(); });
    if (records.isEmpty()) {
        error = QStringLiteral("no header");
        return false;
    }
    table.header = records.takeFirst();
    for (qsizetype r = 0; r < records.size(); ++r) {
        if (records[r].size() != table.header.size()) {
            // The header counts as row 1, so index 0 is reported as row 2; blank lines are already
            // gone and not counted.
            error = QStringLiteral("row %1 has %2 fields, the header %3").arg(r + 2).arg(records[r].size()).arg(table.header.size());
            return false;
        }
    }
    table.rows = records;
    return true;
}

bool ReadCsvFile(const QString& path, CsvTable& table, QString& error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    if (!ParseCsv(f.readAll(), table, error)) {
        error = path + QStringLiteral(": ") + error;
        return false;
    }
    return true;
}
