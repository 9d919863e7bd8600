/*
 * Builds a Jet 3 or Jet 4 database file in memory and writes it out in one go. Write passes the
 * tables to a FileBuilder, whose Build encodes the rows, packs them into pages, numbers the pages
 * and then appends them in that same order: header, usage maps, and for the catalogue and each
 * table a definition page followed by its data pages. Page numbers are nothing but positions in
 * the file, so numbering and appending must stay in step. A step that fails leaves its reason in
 * the builder's error and returns false up to Write.
 */
#include "support/jet_writer.h"

#include "platform/cp932.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <cstring>

namespace {

// Column type codes of the definition page.
enum : quint8 { kBool = 0x01, kByte = 0x02, kInt = 0x03, kLong = 0x04, kSingle = 0x06, kDouble = 0x07,
                kDateTime = 0x08, kText = 0x0A, kOle = 0x0B, kMemo = 0x0C };

// A column as the definition page describes it and as rows store it.
struct ColumnDef {
    QString name;
    quint8 code = kText;
    int length = 0;       // the declared length (bytes of a text column)
    bool fixed = false;
    int size = 0;         // bytes in the fixed area
    int fixedOffset = 0;  // from the end of the row's column count
    int varIndex = 0;     // place among the variable-length columns
};

// Stores the low 16 bits, low byte first, whatever the host's byte order: 0x0411 becomes 11 04.
// Negative numbers passed as unsigned keep their two's complement form. The two bytes must already
// exist in the buffer.
void Put16(QByteArray& b, int at, quint32 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

void Put32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

void Append16(QByteArray& b, quint32 v)
{
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

// The RC4 key stream with which Access masks the block of the header page.
QByteArray HeaderMask(int length)
{
    const quint8 key[] = {0xC7, 0xDA, 0x39, 0x6B};
    quint8 s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = quint8(i);
    // The key schedule: the key bytes, repeated, decide how the 256 entries are shuffled. The loop
    // further down goes on swapping entries as it draws the stream, so a byte depends on all those
    // before it.
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    QByteArray stream(length, '\0');
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        stream[n] = char(s[(s[i] + s[j]) & 0xFF]);
    }
    return stream;
}

// Days since 1899-12-30 with the time as fraction; before that day the fraction counts away
// from zero, as Access stores it.
double JetDate(const QDateTime& value)
{
    // 1899-12-31 06:00 gives 1.25, and 1899-12-29 06:00 gives -1.25, not -0.75.
    const qint64 days = QDate(1899, 12, 30).daysTo(value.date());
    const double fraction = value.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

// Lays out one file in the format given at construction. The format decides the page size, the
// place of the row count in a data page, the text encoding and the width of the row's offsets.
class FileBuilder {
public:
    explicit FileBuilder(TJetWriter::Format format)
        : jet3_(format == TJetWriter::Format::Jet3),
          pageSize_(jet3_ ? 2048 : 4096),
          rowCountOffset_(jet3_ ? 0x08 : 0x0C)
    {
    }

    bool Build(const QList<TJetWriter::Table>& tables, QByteArray& file);
    QString error;

private:
    // A table between encoding and writing: its rows are already bytes, split into pages, while
    // definitionPage stays 0 until Build numbers the pages.
    struct Laid {
        QList<ColumnDef> columns;
        QList<QList<QByteArray>> pages; // rows per data page
        qint64 rowCount = 0;
        quint32 definitionPage = 0;
        bool system = false;
    };

    QList<ColumnDef> Define(const QList<TJetWriter::Column>& columns);
    QList<ColumnDef> CatalogueColumns();
    bool EncodeText(const QString& text, QByteArray& out);
    bool EncodeRow(const QList<ColumnDef>& columns, const QVariantList& values, QByteArray& row);
    bool FinishRow(QByteArray& row, const QList<int>& varOffsets, const QByteArray& mask);
    void Pack(const QList<QByteArray>& rows, QList<QList<QByteArray>>& pages) const;
    QByteArray DataPage(const QList<QByteArray>& rows, quint32 owner) const;
    bool DefinitionPage(const Laid& table, quint32 mapPointer, QByteArray& page);
    QByteArray HeaderPage() const;
    // Returns false so that a caller can write "return Fail(...)". A later call replaces the text,
    // which Build uses to put the table's name in front of a row's error.
    bool Fail(const QString& why)
    {
        error = why;
        return false;
    }

    // Declared before the other two because their initialisers read it.
    bool jet3_;
    int pageSize_;
    int rowCountOffset_;
};

// Gives each column its place in a row. Fixed columns take consecutive offsets and the others
// consecutive indexes, each counted on its own: Long, Text, Int gives offset 0, index 0, offset 4.
QList<ColumnDef> FileBuilder::Define(const QList<TJetWriter::Column>& columns)
{
    QList<ColumnDef> defs;
    int fixedOffset = 0;
    int varIndex = 0;
    for (const TJetWriter::Column& c : columns) {
        ColumnDef d;
        d.name = c.name;
        switch (c.type) {
        // A Bool takes no bytes in the fixed area, as its value is its bit in the row's mask. Its
        // length is set here because the size of 0 could not supply it below.
        case TJetWriter::Type::Bool: d.code = kBool; d.size = 0; d.length = 1; break;
        case TJetWriter::Type::Byte: d.code = kByte; d.size = 1; break;
        case TJetWriter::Type::Int: d.code = kInt; d.size = 2; break;
        case TJetWriter::Type::Long: d.code = kLong; d.size = 4; break;
        case TJetWriter::Type::Single: d.code = kSingle; d.size = 4; break;
        case TJetWriter::Type::Double: d.code = kDouble; d.size = 8; break;
        case TJetWriter::Type::DateTime: d.code = kDateTime; d.size = 8; break;
        // Lengths are given in characters and stored in bytes, so 255 characters become 510 in Jet
        // 4.
        case TJetWriter::Type::Text: d.code = kText; d.length = c.length * (jet3_ ? 1 : 2); break;
        case TJetWriter::Type::Memo: d.code = kMemo; break;
        }
        d.fixed = d.code != kText && d.code != kMemo;
        if (d.fixed) {
            if (d.length == 0)
                d.length = d.size;
            d.fixedOffset = fixedOffset;
            fixedOffset += d.size;
        } else {
            d.varIndex = varIndex++;
        }
        defs.append(d);
    }
    return defs;
}

QList<ColumnDef> FileBuilder::CatalogueColumns()
{
    using T = TJetWriter::Type;
    // The order of these columns must match the values that catalogueRows in Build lists for a
    // row.
    QList<ColumnDef> defs = Define({{QStringLiteral("Id"), T::Long, 0}, {QStringLiteral("ParentId"), T::Long, 0},
                                    {QStringLiteral("Name"), T::Text, 255}, {QStringLiteral("Type"), T::Int, 0},
                                    {QStringLiteral("Flags"), T::Long, 0}, {QStringLiteral("LvProp"), T::Memo, 0}});
    // Changed after Define, which has no type for this code; going through Memo has already made
    // the column a variable-length one.
    defs.last().code = kOle; // a long binary; every row leaves it NULL
    return defs;
}

// Jet 3 text is CP932 and fails on a character without such a form. Jet 4 text is UTF-16 with the
// low byte first, copied unit by unit, so a surrogate pair takes four bytes and nothing can fail.
bool FileBuilder::EncodeText(const QString& text, QByteArray& out)
{
    if (jet3_) {
        bool ok = true;
        out = platform::cp932::Encode(text, &ok);
        return ok || Fail(QStringLiteral("no CP932 form of \"%1\"").arg(text));
    }
    out.resize(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i)
        Put16(out, int(i * 2), text.at(i).unicode());
    return true;
}

// Encodes one row: the column count, the fixed area, the variable-length data and then the tail
// from FinishRow. The values must be in column order, one for each column, with a null QVariant
// for NULL.
bool FileBuilder::EncodeRow(const QList<ColumnDef>& columns, const QVariantList& values, QByteArray& row)
{
    if (values.size() != columns.size())
        return Fail(QStringLiteral("a row of %1 values for %2 columns").arg(values.size()).arg(columns.size()));
    const int countSize = jet3_ ? 1 : 2;
    int fixedSize = 0;
    for (const ColumnDef& c : columns)
        fixedSize += c.fixed ? c.size : 0;
    // Zero-filled, so a NULL in a fixed column keeps its bytes and later columns keep their
    // offsets.
    row = QByteArray(countSize + fixedSize, '\0');
    if (jet3_)
        row[0] = char(columns.size());
    else
        Put16(row, 0, quint32(columns.size()));

    // One bit per column, the first column in the lowest bit, rounded up to whole bytes: 9 columns
    // need 2. A set bit means that a value is present.
    QByteArray mask((columns.size() + 7) / 8, '\0');
    QList<int> varOffsets;
    for (int i = 0; i < columns.size(); ++i) {
        const ColumnDef& c = columns[i];
        const QVariant& v = values[i];
        bool present = !v.isNull();
        bool ok = true;
        if (!c.fixed) {
            // Taken before anything is appended and also for a NULL, which thus starts where the
            // next column starts and has length 0.
            varOffsets.append(int(row.size()));
            if (present && c.code != kOle) {
                QByteArray bytes;
                if (!EncodeText(v.toString(), bytes))
                    return false;
                if (c.code == kMemo) {
                    // The head's first four bytes hold the length of the text without the head,
                    // joined with the flag; the other eight stay 0. "abc" in Jet 4 gives
                    // 0x80000006 and 18 bytes in all.
                    QByteArray head(12, '\0');
                    Put32(head, 0, quint32(bytes.size()) | 0x80000000u); // stored inline
                    bytes.prepend(head);
                }
                row.append(bytes);
            }
        } else if (c.code == kBool) {
            // The mask bit is the value itself, so NULL and false are stored alike.
            present = v.toBool();
        } else if (present) {
            // Offsets count from behind the column count: the second of two Long columns stands at
            // 2 + 4 = 6 in Jet 4 and at 1 + 4 = 5 in Jet 3.
            const int at = countSize + c.fixedOffset;
            switch (c.code) {
            case kByte: row[at] = char(v.toUInt(&ok) & 0xFF); break;
            case kInt: Put16(row, at, quint32(v.toInt(&ok))); break;
            case kLong: Put32(row, at, quint32(v.toInt(&ok))); break;
            case kSingle: {
                const float f = float(v.toDouble(&ok));
                quint32 bits;
                std::memcpy(&bits, &f, 4);
                Put32(row, at, bits);
                break;
            }
            case kDouble:
            case kDateTime: {
                double d = 0;
                if (c.code == kDouble)
                    d = v.toDouble(&ok);
                else if (v.canConvert<QDateTime>() && v.toDateTime().isValid())
                    d = JetDate(v.toDateTime());
                else
                    ok = false;
                quint64 bits;
                std::memcpy(&bits, &d, 8);
                Put32(row, at, quint32(bits));
                Put32(row, at + 4, quint32(bits >> 32));
                break;
            }
            }
        }
        // Checked once for all types: the conversions above clear ok when the value has no numeric
        // form.
        if (!ok)
            return Fail(QStringLiteral("column %1: value of the wrong kind").arg(c.name));
        if (present)
            mask[i / 8] = char(quint8(mask[i / 8]) | (1 << (i % 8)));
    }
    return FinishRow(row, varOffsets, mask);
}

// Adds the tail after the variable-length data: the end of the data, the offsets of the
// columns (last first), in Jet 3 the jump table, the number of such columns and the null mask.
bool FileBuilder::FinishRow(QByteArray& row, const QList<int>& varOffsets, const QByteArray& mask)
{
    const int varCount = int(varOffsets.size());
    // Without variable-length columns the tail is just the mask. With a Long and the Text "ab" in
    // Jet 4 the data ends at 2 + 4 + 4 = 10, and the tail is 10, 6 and 1 as 16-bit numbers plus
    // one mask byte: 17 bytes.
    if (varCount > 0) {
        const int eod = int(row.size());
        if (jet3_) {
            // Offsets are single bytes; the jump table says from which entry on (the end of
            // the data counting as the last entry) a further 256 is added. Its length follows
            // from the row's length, which it is part of.
            const int base = eod + 1 + varCount + 1 + int(mask.size());
            int jumps = 0;
            // Repeated because the jump bytes themselves can push the row into another segment. A
            // base of 512 gives 1 at first; with that byte the row has 513, which gives 2, and
            // there it settles.
            while ((base + jumps - 1) / 256 != jumps)
                jumps = (base + jumps - 1) / 256;
            QList<int> entries = varOffsets;
            entries.append(eod);
            row.append(char(eod & 0xFF));
            for (int i = varCount - 1; i >= 0; --i)
                row.append(char(varOffsets[i] & 0xFF));
            // Nearest the row's end first, so the entry of the first segment is written last.
            for (int k = jumps - 1; k >= 0; --k) {
                int first = 0xFF; // a segment that no entry reaches
                for (int i = 0; i < entries.size(); ++i) {
                    // Offsets do not decrease, so the first entry at or past the limit stands for
                    // all after it. With offsets 10 and 300 and the end at 400, the first
                    // segment's jump is 1: column 1 and the end get 256 added.
                    if (entries[i] >= 256 * (k + 1)) {
                        first = i;
                        break;
                    }
                }
                row.append(char(first));
            }
            row.append(char(varCount));
        } else {
            Append16(row, quint32(eod));
            for (int i = varCount - 1; i >= 0; --i)
                Append16(row, quint32(varOffsets[i]));
            Append16(row, quint32(varCount));
        }
    }
    row.append(mask);
    // What an empty page offers one row after the row count and the row's own offset: 2036 bytes
    // in Jet 3, 4080 in Jet 4. Pack relies on this check, as it puts a row on a fresh page without
    // testing again.
    const int room = pageSize_ - rowCountOffset_ - 4;
    if (row.size() > room)
        return Fail(QStringLiteral("a row of %1 bytes does not fit in a page").arg(row.size()));
    return true;
}

// Fills pages in row order and does not go back to an earlier page with room left. No rows give no
// pages, so an empty table consists of its definition page alone.
void FileBuilder::Pack(const QList<QByteArray>& rows, QList<QList<QByteArray>>& pages) const
{
    pages.clear();
    int free = 0;
    for (const QByteArray& row : rows) {
        // Each row costs two more bytes for its offset. The row limit keeps row numbers within one
        // byte, as in the map pointers that Build makes.
        if (pages.isEmpty() || free < row.size() + 2 || pages.last().size() >= 255) {
            pages.append(QList<QByteArray>());
            free = pageSize_ - rowCountOffset_ - 2;
        }
        pages.last().append(row);
        free -= int(row.size()) + 2;
    }
}

// A data page: header, row offsets, rows from the end of the page towards its start.
QByteArray FileBuilder::DataPage(const QList<QByteArray>& rows, quint32 owner) const
{
    QByteArray page(pageSize_, '\0');
    page[0] = 0x01;
    page[1] = 0x01;
    Put32(page, 4, owner);
    Put16(page, rowCountOffset_, quint32(rows.size()));
    // Each row ends where the one before it starts. In Jet 4 rows of 17 and 10 bytes start at 4079
    // and 4069, and the free space stored below is 4069 - 18 = 4051.
    int end = pageSize_;
    for (int i = 0; i < rows.size(); ++i) {
        end -= int(rows[i].size());
        std::memcpy(page.data() + end, rows[i].constData(), size_t(rows[i].size()));
        Put16(page, rowCountOffset_ + 2 + 2 * i, quint32(end));
    }
    Put16(page, 2, quint32(end - (rowCountOffset_ + 2 + 2 * int(rows.size()))));
    return page;
}

// Fills the single page that describes a table: the table's fields, one entry of fixed size per
// column, then the names and an end mark. The names come after the last entry, so they are
// gathered apart while the entries are written.
bool FileBuilder::DefinitionPage(const Laid& table, quint32 mapPointer, QByteArray& page)
{
    const int entrySize = jet3_ ? 18 : 25;
    const int start = jet3_ ? 43 : 63;
    page = QByteArray(pageSize_, '\0');
    page[0] = 0x02;
    page[1] = 0x01;
    if (jet3_) {
        page[2] = 'V';
        page[3] = 'C';
    }
    int varColumns = 0;
    for (const ColumnDef& c : table.columns)
        varColumns += c.fixed ? 0 : 1;
    const int columnCount = int(table.columns.size());
    const int rowsAt = jet3_ ? 12 : 16;
    Put32(page, rowsAt, quint32(table.rowCount));
    const int typeAt = jet3_ ? 20 : 40;
    page[typeAt] = char(table.system ? 0x53 : 0x4E);
    Put16(page, typeAt + 1, quint32(columnCount)); // most columns a row has
    Put16(page, typeAt + 3, quint32(varColumns));
    Put16(page, typeAt + 5, quint32(columnCount));
    // Both pointers name the same map, so the table's data pages are listed as in use and as
    // having free space.
    Put32(page, typeAt + 15, mapPointer); // pages in use
    Put32(page, typeAt + 19, mapPointer); // pages with free space

    QByteArray names;
    for (int i = 0; i < columnCount; ++i) {
        const ColumnDef& c = table.columns[i];
        const int at = start + i * entrySize;
        page[at] = char(c.code);
        const bool text = c.code == kText || c.code == kMemo;
        if (jet3_) {
            Put16(page, at + 1, quint32(i));
            Put16(page, at + 3, quint32(c.varIndex));
            Put16(page, at + 5, quint32(i));
            if (text) {
                Put16(page, at + 9, 0x0411); // Japanese sort order
                Put16(page, at + 11, 932);   // code page
            }
            page[at + 13] = char(c.fixed ? 0x03 : 0x02);
            Put16(page, at + 14, quint32(c.fixedOffset));
            Put16(page, at + 16, quint32(c.length));
        } else {
            Put16(page, at + 5, quint32(i));
            Put16(page, at + 7, quint32(c.varIndex));
            Put16(page, at + 9, quint32(i));
            if (text)
                Put16(page, at + 11, 0x0411);
            page[at + 15] = char(c.fixed ? 0x03 : 0x02);
            Put16(page, at + 21, quint32(c.fixedOffset));
            Put16(page, at + 23, quint32(c.length));
        }
        QByteArray name;
        if (!EncodeText(c.name, name))
            return false;
        // The length counts bytes, not characters: "Id" is stored as 2 in Jet 3 and as 4 in Jet 4.
        if (jet3_)
            names.append(char(name.size()));
        else
            Append16(names, quint32(name.size()));
        names.append(name);
    }
    Append16(names, 0xFFFF); // no usage maps of variable-length columns
    const int end = start + columnCount * entrySize + int(names.size());
    // Tested before the copy below, which would otherwise write past the page.
    if (end > pageSize_)
        return Fail(QStringLiteral("the definition of %1 columns does not fit in a page").arg(columnCount));
    std::memcpy(page.data() + start + columnCount * entrySize, names.constData(), size_t(names.size()));
    Put32(page, 8, quint32(end - 8));
    // Jet 3 keeps the two letters set above in these bytes.
    if (!jet3_)
        Put16(page, 2, quint32(pageSize_ - end - 8));
    return true;
}

QByteArray FileBuilder::HeaderPage() const
{
    QByteArray page(pageSize_, '\0');
    page[1] = 0x01;
    std::memcpy(page.data() + 4, "Standard Jet DB", 15);
    Put32(page, 0x14, jet3_ ? 0 : 1);
    const int blockLength = jet3_ ? 126 : 128;
    QByteArray block(blockLength, '\0');
    if (jet3_)
        Put16(block, 0x3C - 0x18, 932);
    // The database key at 0x3E stays 0: the pages are not encrypted.
    const QByteArray mask = HeaderMask(blockLength);
    // XOR with the same stream restores the block, so a reader undoes the mask with the step that
    // made it. The fields have to be in the block before this.
    for (int i = 0; i < blockLength; ++i)
        page[0x18 + i] = char(block[i] ^ mask[i]);
    return page;
}

bool FileBuilder::Build(const QList<TJetWriter::Table>& tables, QByteArray& file)
{
    // The catalogue is laid out like any table; the tables follow it.
    QList<Laid> laid;
    Laid catalogue;
    catalogue.columns = CatalogueColumns();
    catalogue.system = true;
    // The catalogue has one row per table passed in and none for itself.
    catalogue.rowCount = tables.size();
    laid.append(catalogue);
    for (const TJetWriter::Table& t : tables) {
        Laid l;
        l.columns = Define(t.columns);
        QList<QByteArray> rows;
        for (const QVariantList& values : t.rows) {
            QByteArray row;
            if (!EncodeRow(l.columns, values, row))
                return Fail(t.name + QStringLiteral(": ") + error);
            rows.append(row);
        }
        Pack(rows, l.pages);
        // A stored count of 0 or more replaces the real one in the definition page, so a file can
        // state a number that differs from its rows.
        l.rowCount = t.storedRowCount >= 0 ? t.storedRowCount : t.rows.size();
        laid.append(l);
    }

    // Pages: the header, the usage maps, the catalogue's definition and rows, then the tables.
    // A catalogue row's size does not depend on its Id, so its pages are counted first.
    auto catalogueRows = [&](QList<QByteArray>& rows) {
        rows.clear();
        for (int i = 0; i < tables.size(); ++i) {
            QByteArray row;
            // Entry 0 of laid is the catalogue, so table i is entry i + 1. On the first run the
            // page numbers are still 0.
            if (!EncodeRow(laid[0].columns, {qint64(laid[i + 1].definitionPage), 0x0F000001, tables[i].name, 1, 0, QVariant()}, row))
                return false;
            rows.append(row);
        }
        return true;
    };
    QList<QByteArray> rows;
    if (!catalogueRows(rows))
        return false;
    Pack(rows, laid[0].pages);
    // Page 0 is the header and page 1 holds the usage maps.
    laid[0].definitionPage = 2;
    // With one catalogue page the first table's definition is page 4; if it has two data pages,
    // they are 5 and 6 and the next definition is 7.
    quint32 next = 3 + quint32(laid[0].pages.size());
    for (int i = 1; i < laid.size(); ++i) {
        laid[i].definitionPage = next;
        next += 1 + quint32(laid[i].pages.size());
    }
    // Encoded again now that the Ids are known. The rows keep their sizes, so packing them gives
    // the same number of pages and the numbering holds.
    if (!catalogueRows(rows))
        return false;
    Pack(rows, laid[0].pages);

    QList<QByteArray> maps;
    for (const Laid& l : laid) {
        const quint32 first = l.definitionPage == 2 ? 3 : l.definitionPage + 1;
        // By now next is the number of pages in the file, so the bits reach past the last page.
        // Page 13 is bit 5 of the second byte behind the five leading ones.
        QByteArray map(5 + int(next / 8) + 1, '\0'); // type 0, from page 0
        for (quint32 p = first; p < first + quint32(l.pages.size()); ++p)
            map[5 + int(p / 8)] = char(quint8(map[5 + int(p / 8)]) | (1 << (p % 8)));
        maps.append(map);
    }
    QList<QList<QByteArray>> mapPages;
    Pack(maps, mapPages);
    // The map pointers have page 1 built in, so a second page of maps could not be reached.
    if (mapPages.size() > 1)
        return Fail(QStringLiteral("the usage maps do not fit in one page"));

    file = HeaderPage();
    file.append(DataPage(maps, 0));
    for (int i = 0; i < laid.size(); ++i) {
        QByteArray definition;
        // The pointer holds the page above the low byte and the row in it: entry 3 gets 0x103. The
        // maps were added in the order of laid, so row i is the map of entry i.
        if (!DefinitionPage(laid[i], (1u << 8) | quint32(i), definition))
            return false;
        file.append(definition);
        for (const QList<QByteArray>& pageRows : laid[i].pages)
            file.append(DataPage(pageRows, laid[i].definitionPage));
    }
    return true;
}

} // namespace

// The file is opened after the build has succeeded, so a failed build leaves an existing file as
// it was. The caller's error text is set on failure alone, and the pointer may be null.
bool TJetWriter::Write(const QString& path, QString* error) const
{
    FileBuilder builder(format_);
    QByteArray bytes;
    bool ok = builder.Build(tables_, bytes);
    QString why = builder.error;
    if (ok) {
        QFile f(path);
        ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
        if (!ok)
            why = QStringLiteral("cannot write %1").arg(path);
    }
    if (!ok && error)
        *error = why;
    return ok;
}
