#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Writes small Access database files for the tests and the benchmarks (never shipped): Jet 4
// (4 KiB pages, texts in UCS-2) or Jet 3 (2 KiB pages, texts in CP932, header code page 932),
// laid out as mdbtools reads them:
//   page 0     the database header; its block from 0x18 masked with RC4 as Access masks it
//   page 1     the usage maps, one row (map type 0) per table, the catalogue's first
//   page 2     the definition of MSysObjects (Id, ParentId, Name, Type, Flags, LvProp)
//   page 3...  the catalogue's rows, one per table, whose Id is the table's definition page
//   then, per table, its definition page and its data pages.
// Memos are stored inside their row, so every row must fit in a page; there are no indexes.
class TJetWriter {
public:
    enum class Format { Jet3, Jet4 };
    enum class Type { Bool, Byte, Int, Long, Single, Double, DateTime, Text, Memo };

    struct Column {
        QString name;
        Type type = Type::Text;
        int length = 50; // characters of a text column
    };

    // A row holds one value per column: an integer, a double, a QDateTime (or QDate), a
    // QString, a bool. A null QVariant stores NULL; a Boolean has no NULL in Jet and reads as 0.
    struct Table {
        QString name;
        QList<Column> columns;
        QList<QVariantList> rows;
        // The row count that the definition page records; -1 records the rows written.
        qint64 storedRowCount = -1;
    };

    explicit TJetWriter(Format format) : format_(format) {}

    void AddTable(Table table) { tables_.append(std::move(table)); }

    // Writes the file. False, with the reason in `error`, when something cannot be stored: a
    // text without a CP932 form (Jet 3), a value of the wrong kind, a row or a definition that
    // does not fit in a page.
    bool Write(const QString& path, QString* error = nullptr) const;

private:
    Format format_;
    QList<Table> tables_;
};
