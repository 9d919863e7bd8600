/*
 * Turns query rows into fixed-size records, and reads export files back under limits on size and
 * count. Writing goes from a row through the record's Encode to WriteExportRecord, which puts the
 * tag in front. Reading needs Open to succeed before ReadRecords, which uses the open file and the
 * header bytes that Open left. Encode, Decode and the shape functions each spell out the same byte
 * offsets, so a change to a record's layout must be made in all of them.
 */
#include "core/export_records.h"

#include "core/document_messages.h"
#include "core/nutrient_columns.h"
#include "core/record_bytes.h"
#include "platform/cp932.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <cerrno>
#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArray TExportHeader::Encode() const
{
    QByteArray bytes = ProgramCode.left(3);
    // Cutting to 3 bytes first keeps this count from going negative. A shorter code is filled up
    // with zero bytes, so the numbers after it keep their places.
    bytes.append(3 - bytes.size(), '\0');
    bytes.append(char(Maj));
    bytes.append(char(Min));
    bytes.append(char(Rev));
    bytes.append(char(FileType));
    return bytes;
}

bool TExportHeader::Decode(const QByteArray& bytes, TExportHeader& header)
{
    // Longer input is accepted and only its first seven bytes count. On false, `header` is left as
    // it was.
    if (bytes.size() < kExportHeaderSize)
        return false;
    header.ProgramCode = bytes.left(3);
    header.Maj = uint8_t(bytes[3]);
    header.Min = uint8_t(bytes[4]);
    header.Rev = uint8_t(bytes[5]);
    header.FileType = uint8_t(bytes[6]);
    return true;
}

QByteArray TZaiRecord::Encode() const
{
    TRecordWriter w(kZaiRecordSize);
    w.PutText(0, 12, ZCode);
    w.PutInt32(12, PecNo);
    w.PutText(16, 256, Name);
    w.PutDouble(272, DS);
    w.PutDouble(280, tou_cd);
    w.PutDouble(288, zin_cd);
    w.PutDouble(296, syou_cd);
    // The 62 values of 8 bytes run from 304 to 800, exactly where `ref` begins. Another count
    // would move the last three fields and change the record size.
    for (int i = 0; i < kZaiNutritionCount; ++i)
        w.PutDouble(304 + 8 * i, Nutrition[size_t(i)]);
    w.PutDouble(800, ref);
    w.PutDouble(808, wca);
    w.PutDouble(816, Mancd);
    return w.Bytes();
}

TZaiRecord TZaiRecord::Decode(const QByteArray& block)
{
    const TRecordReader r(block);
    TZaiRecord z;
    z.ZCode = r.Text(0, 12);
    z.PecNo = r.Int32(12);
    z.Name = r.Text(16, 256);
    z.DS = r.Double(272);
    z.tou_cd = r.Double(280);
    z.zin_cd = r.Double(288);
    z.syou_cd = r.Double(296);
    for (int i = 0; i < kZaiNutritionCount; ++i)
        z.Nutrition[size_t(i)] = r.Double(304 + 8 * i);
    z.ref = r.Double(800);
    z.wca = r.Double(808);
    z.Mancd = r.Double(816);
    return z;
}

QByteArray TtanRecord::Encode() const
{
    TRecordWriter w(kTanRecordSize);
    w.PutText(0, 12, ZCode);
    w.PutInt32(12, PecNo);
    w.PutInt32(16, TanCd);
    w.PutInt32(20, jun);
    // The name fills bytes 24 to 48, and the double after it ends at 56, the record size.
    w.PutText(24, 24, Name);
    w.PutDouble(48, jyuuryou);
    return w.Bytes();
}

TtanRecord TtanRecord::Decode(const QByteArray& block)
{
    const TRecordReader r(block);
    TtanRecord t;
    t.ZCode = r.Text(0, 12);
    t.PecNo = r.Int32(12);
    t.TanCd = r.Int32(16);
    t.jun = r.Int32(20);
    t.Name = r.Text(24, 24);
    t.jyuuryou = r.Double(48);
    return t;
}

namespace {

// Opens the query and checks that every column the record needs is there.
db::Status OpenRecordQuery(db::DataSet& set, db::Connection& con, const QString& sql, const QVariantList& params,
                           const QStringList& columns)
{
    if (db::Status s = set.Open(con, sql, params); !s)
        return s;
    // Checked once before the first row, so a missing column fails before any record is written,
    // even when the query has no rows.
    for (const QString& c : columns) {
        if (set.FieldIndex(c) < 0)
            return db::Status::failure(QStringLiteral("column %1 missing from the export query").arg(c));
    }
    return db::Status::success();
}

} // namespace

db::Status WriteExportRecord(QIODevice& stream, uint8_t tag, const QByteArray& block)
{
    QByteArray bytes(1, char(tag));
    bytes += block;
    // Tag and block go out in one write, and a partial write counts as a failure. Bytes already
    // written are not taken back.
    if (stream.write(bytes) != bytes.size())
        return db::Status::failure(stream.errorString());
    return db::Status::success();
}

db::Status CheckExportText(const QString& what, const QString& text, QString& refusal)
{
    QString lost;
    // Going by code points keeps a character that takes two UTF-16 units whole, both for the test
    // and for the list shown to the user. Each lost character is listed once.
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        if (platform::cp932::EncodeChar(character).isEmpty() && !lost.contains(character))
            lost += character;
    }
    if (lost.isEmpty())
        return db::Status::success();
    refusal = msg::ExportTextNotCp932.arg(what, lost);
    return db::Status::failure(QStringLiteral("text outside CP932: ") + what);
}

db::Status ExportZaiRecords(QIODevice& stream, uint8_t tag, const QString& sql, db::Connection& con,
                            const QVariantList& params)
{
    // The order of these columns decides which slot of Nutrition a value goes to. With fewer than
    // 62 columns the remaining slots stay 0.
    QStringList nutrients = NutrientColumns();
    // The record has room for 62 nutrients; further definitions are not carried.
    if (nutrients.size() > kZaiNutritionCount)
        nutrients = nutrients.mid(0, kZaiNutritionCount);
    const QStringList fixed = {QStringLiteral("Code"),    QStringLiteral("PecNo"),  QStringLiteral("ManCD"),
                               QStringLiteral("Name"),    QStringLiteral("D_S"),    QStringLiteral("tou_cd"),
                               QStringLiteral("zin_cd"),  QStringLiteral("syou_cd"), QStringLiteral("ref"),
                               QStringLiteral("Wca")};
    db::DataSet set;
    if (db::Status s = OpenRecordQuery(set, con, sql, params, fixed + nutrients); !s)
        return s;
    for (set.First(); !set.Eof(); set.Next()) {
        TZaiRecord z;
        z.ZCode = set.FieldByName(QStringLiteral("Code")).AsString();
        z.PecNo = set.FieldByName(QStringLiteral("PecNo")).AsInteger();
        z.Mancd = set.FieldByName(QStringLiteral("ManCD")).AsFloat();
        z.Name = set.FieldByName(QStringLiteral("Name")).AsString();
        z.DS = set.FieldByName(QStringLiteral("D_S")).AsFloat();
        z.tou_cd = set.FieldByName(QStringLiteral("tou_cd")).AsFloat();
        z.zin_cd = set.FieldByName(QStringLiteral("zin_cd")).AsFloat();
        z.syou_cd = set.FieldByName(QStringLiteral("syou_cd")).AsFloat();
        for (qsizetype i = 0; i < nutrients.size(); ++i)
            z.Nutrition[size_t(i)] = set.FieldByName(nutrients[i]).AsFloat();
        z.ref = set.FieldByName(QStringLiteral("ref")).AsFloat();
        z.wca = set.FieldByName(QStringLiteral("Wca")).AsFloat();
        // Each row is written before the next is read, so a failure leaves the earlier records in
        // the stream.
        if (db::Status s = WriteExportRecord(stream, tag, z.Encode()); !s)
            return s;
    }
    return db::Status::success();
}

db::Status ExportTanRecords(QIODevice& stream, uint8_t tag, const QString& sql, db::Connection& con,
                            const QVariantList& params)
{
    db::DataSet set;
    if (db::Status s = OpenRecordQuery(set, con, sql, params,
                                       {QStringLiteral("Z_Code"), QStringLiteral("PecNo"), QStringLiteral("tan_cd"),
                                        QStringLiteral("tan"), QStringLiteral("jun"), QStringLiteral("jyuuryou")});
        !s)
        return s;
    for (set.First(); !set.Eof(); set.Next()) {
        TtanRecord t;
        t.ZCode = set.FieldByName(QStringLiteral("Z_Code")).AsString();
        t.PecNo = set.FieldByName(QStringLiteral("PecNo")).AsInteger();
        t.TanCd = set.FieldByName(QStringLiteral("tan_cd")).AsInteger();
        t.Name = set.FieldByName(QStringLiteral("tan")).AsString();
        t.jun = set.FieldByName(QStringLiteral("jun")).AsInteger();
        t.jyuuryou = set.FieldByName(QStringLiteral("jyuuryou")).AsFloat();
        if (db::Status s = WriteExportRecord(stream, tag, t.Encode()); !s)
            return s;
    }
    return db::Status::success();
}

QVector<QByteArray> TExportFile::Blocks(uint8_t tag) const
{
    // The blocks come in file order and as they are kept, so those of a read file may be shorter
    // than the record size.
    QVector<QByteArray> blocks;
    for (const TExportRecord& r : Records) {
        if (r.Tag == tag)
            blocks << r.Block;
    }
    return blocks;
}

qint64 ExportFileSize(const QHash<uint8_t, int>& blockSizes, const QHash<uint8_t, qint64>& counts)
{
    qint64 size = kExportHeaderSize;
    // Every record costs its tag byte and its block. One ingredient (824) and two units (56) give
    // 7 + 825 + 2 * 57 = 946 bytes.
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        size += it.value() * (1 + blockSizes.value(it.key()));
    return size;
}

// MaxSize is worked out from the parameters and not from the member MaxCounts, which is
// initialised after it. A tag with a block size but no count adds nothing to MaxSize.
TExportLayout::TExportLayout(const QHash<uint8_t, int>& blockSizes, const QHash<uint8_t, qint64>& maxCounts,
                             TRecordCheck check)
    : BlockSizes(blockSizes), MaxSize(ExportFileSize(blockSizes, maxCounts)), MaxCounts(maxCounts),
      CheckRecord(std::move(check))
{
}

// Returns the fault it is given, so that a caller can note the error and leave in one statement.
// The text stays until the next fault, so it has a meaning only after one.
TExportReadFault TExportFileReader::Fail(TExportReadFault fault, const QString& error)
{
    FError = error;
    return fault;
}

TExportReadFault TExportFileReader::Open(const QString& path, QByteArray& header)
{
    // Closing first lets one reader open several files in turn. With FHeader emptied, ReadRecords
    // refuses to run after an Open that failed early.
    FFile.close();
    FHeader.clear();
    FReason.clear();
    header.clear();
    // Opened without waiting (a pipe would wait for its writer) and looked at before any read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Fail(TExportReadFault::CannotOpen, qt_error_string(errno));
    struct stat st {};
    // The open descriptor is examined and not the path, so what is checked is the very file that
    // is read, even if the path is given to another meanwhile. Until FFile takes the descriptor
    // over, each way out must close it here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail(TExportReadFault::NotAFile, QStringLiteral("not a regular file"));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // AutoCloseHandle makes FFile the owner of the descriptor. If the open fails it has not taken
    // it, hence the close below.
    if (!FFile.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Fail(TExportReadFault::CannotOpen, FFile.errorString());
    }
    // Leaves the file position at the first tag, where ReadRecords goes on. A short header is
    // still handed to the caller along with the fault.
    FHeader = FFile.read(kExportHeaderSize);
    header = FHeader;
    if (FHeader.size() < kExportHeaderSize)
        return Fail(TExportReadFault::NoHeader, QStringLiteral("shorter than an export header"));
    return TExportReadFault::None;
}

// Goes on from the current file position and never seeks back, so each call needs an Open of its
// own. After a fault, `file` holds the records accepted before it.
TExportReadFault TExportFileReader::ReadRecords(const TExportLayout& layout, TExportFile& file)
{
    file = {};
    file.Header = FHeader;
    FReason.clear();
    if (!FFile.isOpen() || FHeader.size() < kExportHeaderSize)
        return Fail(TExportReadFault::NoHeader, QStringLiteral("no header was read"));
    if (FFile.size() > layout.MaxSize)
        return Fail(TExportReadFault::TooLarge, QStringLiteral("%1 bytes, at most %2 expected").arg(FFile.size()).arg(layout.MaxSize));
    // Bounded as the file was when looked at, should it grow while it is read.
    qint64 left = layout.MaxSize - kExportHeaderSize;
    // `left` counts down the bytes read from the file, tags included; `kept` adds up only what
    // stays in memory after the trailing zeros are cut.
    qint64 kept = 0;
    QHash<uint8_t, qint64> counts;
    char tag = 0;
    while (FFile.getChar(&tag)) {
        const uint8_t t = uint8_t(tag);
        const auto size = layout.BlockSizes.constFind(t);
        // The block size comes from the tag, so after an unknown one the start of the next record
        // cannot be found. This still returns None, and a caller that needs the whole file must
        // look at StoppedAtUnknownTag.
        if (size == layout.BlockSizes.constEnd()) {
            file.StoppedAtUnknownTag = true;
            break;
        }
        // Charged before the block is read. With a MaxSize of 946, `left` starts at 939; an
        // ingredient takes 825 and two units 57 each, which leaves exactly 0 and is still
        // accepted.
        left -= 1 + *size;
        if (left < 0)
            return Fail(TExportReadFault::TooLarge, QStringLiteral("grew beyond %1 bytes").arg(layout.MaxSize));
        // The count includes the record at hand, so with a most of 16 the sixteenth is accepted
        // and the seventeenth refused.
        const qint64 count = ++counts[t];
        if (const auto most = layout.MaxCounts.constFind(t); most != layout.MaxCounts.constEnd() && count > *most)
            return Fail(TExportReadFault::TooMany, QStringLiteral("more than %1 records of tag %2").arg(*most).arg(int(t)));
        TExportRecord r{t, FFile.read(*size)};
        if (r.Block.size() != *size)
            return Fail(TExportReadFault::Cut, QStringLiteral("a record of tag %1 is cut short").arg(int(t)));
        // Must run before the zeros are cut: on a whole block a text that fills its field without
        // a zero byte is found, while on a shortened one a missing zero can be taken as cut off. A
        // layout without a check skips this step.
        if (layout.CheckRecord && !layout.CheckRecord(r, FReason))
            return Fail(TExportReadFault::Unsound, QStringLiteral("record %1 of tag %2: %3").arg(count).arg(int(t)).arg(FReason));
        qsizetype end = r.Block.size();
        // The cut may fall inside a field. A block of nothing but zeros becomes empty, yet its
        // record is still added.
        while (end > 0 && r.Block[end - 1] == '\0')
            --end;
        r.Block.truncate(end);
        // Truncating alone would keep the memory of the full block allocated, and the limit on
        // `kept` would no longer reflect what the records cost.
        r.Block.squeeze();
        kept += end;
        if (kept > kMaxKeptExportBytes)
            return Fail(TExportReadFault::TooLarge, QStringLiteral("more than %1 bytes of records").arg(kMaxKeptExportBytes));
        file.Records << r;
    }
    return TExportReadFault::None;
}

// On failure `file` may still hold the header and the records read before the fault, so the result
// must be looked at first. The reader is new for each call, so `error` is empty on success.
bool ReadExportFile(const QString& path, const TExportLayout& layout, TExportFile& file, QString& error)
{
    file = {};
    TExportFileReader reader;
    TExportReadFault fault = reader.Open(path, file.Header);
    if (fault == TExportReadFault::None)
        fault = reader.ReadRecords(layout, file);
    error = reader.ErrorString();
    return fault == TExportReadFault::None;
}

TRecordShape ZaiRecordShape()
{
    // From 272 to the end the record is all doubles: (824 - 272) / 8 = 69, which is 4 codes, 62
    // nutrients and the 3 last fields.
    return {{{0, 12}, {16, 256}}, {272, (kZaiRecordSize - 272) / 8}};
}

TRecordShape TanRecordShape()
{
    return {{{0, 12}, {24, 24}}, {48, 1}};
}

TRecordFault CheckRecord(const TExportRecord& rec, const QHash<uint8_t, TRecordShape>& shapes)
{
    const auto shape = shapes.constFind(rec.Tag);
    // A tag without a shape passes unchecked.
    if (shape == shapes.constEnd())
        return TRecordFault::None;
    for (const TRecordShape::TField& f : shape->Texts) {
        const QByteArray field = rec.Block.mid(f.Offset, f.Size);
        // A field that runs past a block kept without its last zero bytes ends there.
        qsizetype end = field.indexOf('\0');
        // If a unit block was cut to 30 bytes, its name field at 24 yields 6 bytes and no zero; as
        // 24 + 24 is beyond 30, the text ends after those 6. In a whole block of 56 bytes the same
        // search without a zero is a fault.
        if (end < 0 && f.Offset + f.Size > rec.Block.size())
            end = field.size();
        if (end < 0)
            return TRecordFault::TextNotEnded;
        bool ok = true;
        // Only the bytes before the first zero are decoded; what follows it in the field has no
        // effect on the result.
        platform::cp932::Decode(field.left(end), &ok);
        if (!ok)
            return TRecordFault::TextNotCp932;
    }
    const TRecordReader r(rec.Block);
    for (int i = 0; i < shape->Doubles.Size; ++i) {
        // Refuses NaN and both infinities, which a double read from raw bytes can hold.
        if (!std::isfinite(r.Double(shape->Doubles.Offset + 8 * i)))
            return TRecordFault::NotFinite;
    }
    return TRecordFault::None;
}

TRecordFault CheckRecords(const TExportFile& file, const QHash<uint8_t, TRecordShape>& shapes)
{
    for (const TExportRecord& rec : file.Records) {
        if (const TRecordFault fault = CheckRecord(rec, shapes); fault != TRecordFault::None)
            return fault;
    }
    return TRecordFault::None;
}

bool RecordFaultReason(TRecordFault fault, QString& reason)
{
    // Both text faults give the user the same message. Without a fault, `reason` is left
    // unchanged.
    switch (fault) {
    case TRecordFault::TextNotEnded:
    case TRecordFault::TextNotCp932:
        reason = msg::ExportFileText;
        return false;
    case TRecordFault::NotFinite:
        reason = msg::ExportFileNotFinite;
        return false;
    case TRecordFault::None:
        break;
    }
    return true;
}

bool CheckRecords(const TExportFile& file, const QHash<uint8_t, TRecordShape>& shapes, QString& reason)
{
    return RecordFaultReason(CheckRecords(file, shapes), reason);
}

TExportLayout::TRecordCheck ShapeCheck(const QHash<uint8_t, TRecordShape>& shapes)
{
    // The shapes are captured by value, because the layout keeps this function and may call it
    // after the caller's table is gone.
    return [shapes](const TExportRecord& rec, QString& reason) { return RecordFaultReason(CheckRecord(rec, shapes), reason); };
}
