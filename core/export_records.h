#pragma once

// The frame of every export file: a 7-byte header and a sequence of records, each one tag byte
// and a block whose size the tag gives; no trailer, no count. The ingredient record TZaiRecord
// and the unit record TtanRecord travel in every file that holds ingredient lines.

#include "core/types.h"
#include "platform/db/status.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <array>
#include <functional>
#include <cstdint>

class QIODevice;
namespace db {
class Connection;
}

constexpr int kExportHeaderSize = 7;
constexpr int kZaiRecordSize = 824;
constexpr int kTanRecordSize = 56;
constexpr int kZaiNutritionCount = 62;

// Header: program code (3 bytes), major, minor and revision number, document kind.
struct TExportHeader {
    QByteArray ProgramCode;
    uint8_t Maj = 0;
    uint8_t Min = 0;
    uint8_t Rev = 0;
    uint8_t FileType = 0;

    QByteArray Encode() const;
    // False when the bytes are shorter than a header.
    static bool Decode(const QByteArray& bytes, TExportHeader& header);
};

// One ingredient of the ingredient master.
struct TZaiRecord {
    QString ZCode;        // 0, 12 bytes
    int32_t PecNo = 0;    // 12
    QString Name;         // 16, 256 bytes
    double DS = 0;        // 272
    double tou_cd = 0;    // 280
    double zin_cd = 0;    // 288
    double syou_cd = 0;   // 296
    std::array<double, kZaiNutritionCount> Nutrition{}; // 304, in the order of the nutrient columns
    double ref = 0;       // 800
    double wca = 0;       // 808
    double Mancd = 0;     // 816

    QByteArray Encode() const;
    static TZaiRecord Decode(const QByteArray& block);
};

// One unit of use of an ingredient.
struct TtanRecord {
    QString ZCode;        // 0, 12 bytes
    int32_t PecNo = 0;    // 12
    int32_t TanCd = 0;    // 16
    int32_t jun = 0;      // 20
    QString Name;         // 24, 24 bytes
    double jyuuryou = 0;  // 48

    QByteArray Encode() const;
    static TtanRecord Decode(const QByteArray& block);
};

// Appends one record: the tag byte and the block.
db::Status WriteExportRecord(QIODevice& stream, uint8_t tag, const QByteArray& block);

// The texts of an export file are CP932. A text that holds characters CP932 cannot hold is not
// written with them left out: the export stops with a failure, and `refusal` names the text
// (`what`, as the user knows it: 料理名, 料理メモ …) and lists those characters.
db::Status CheckExportText(const QString& what, const QString& text, QString& refusal);

// Appends, for every row of `sql` on `con`, the tag byte and the record. The query names its
// columns as the ingredient master does (Code, PecNo, ManCD, Name, D_S, tou_cd, zin_cd, syou_cd,
// the nutrient columns, ref, Wca), or as the units of use do (Z_Code, PecNo, tan_cd, tan, jun,
// jyuuryou). A missing column or a write error ends the step with a failure; NULL reads as 0.
db::Status ExportZaiRecords(QIODevice& stream, uint8_t tag, const QString& sql, db::Connection& con,
                            const QVariantList& params = {});
db::Status ExportTanRecords(QIODevice& stream, uint8_t tag, const QString& sql, db::Connection& con,
                            const QVariantList& params = {});

// A record as read: its tag and its block, without the zero bytes at the block's end.
struct TExportRecord {
    uint8_t Tag = 0;
    QByteArray Block;
};

// A read export file: the header and the records in file order.
struct TExportFile {
    QByteArray Header;
    QVector<TExportRecord> Records;
    // The reading ended at a tag the reader does not know, before the end of the file.
    bool StoppedAtUnknownTag = false;

    QVector<QByteArray> Blocks(uint8_t tag) const;
};

// The most ingredient lines a document's export file carries: their sort numbers have 16 bits.
// Each line names one ingredient, and an ingredient has a few units of use (g, kg and the
// kitchen's own); kMaxUnitsPerIngredient is far more than any has.
constexpr qint64 kMaxExportLines = 32768;
constexpr qint64 kMaxUnitsPerIngredient = 16;
// A record that a file holds once may stand in it a few times (a reader takes the last, or refuses
// with a message of its own): this many are read.
constexpr qint64 kMaxSingleRecords = 16;
// The largest export file read where its kind gives no size of its own.
constexpr qint64 kMaxExportFileSize = 64 * 1024 * 1024;
// The most bytes of records a reading keeps. A record is kept without the zero bytes that end
// its block (its fields read as zero there), so what a file costs in memory is what its fields
// hold, not the room its fixed-size blocks leave: the memo fields of the dishes are most of a
// file and mostly empty.
constexpr qint64 kMaxKeptExportBytes = 256 * 1024 * 1024;

// What the export file of a kind may hold: the block size of every tag the kind knows, the most
// records of each tag, the size of the largest file the kind can make, and the check of one
// record as it is read (its texts ended, its numbers finite).
struct TExportLayout {
    using TRecordCheck = std::function<bool(const TExportRecord& record, QString& reason)>;

    TExportLayout(const QHash<uint8_t, int>& blockSizes, qint64 maxSize = kMaxExportFileSize)
        : BlockSizes(blockSizes), MaxSize(maxSize)
    {
    }
    // A kind that gives the most records of each of its tags; its largest file follows from them.
    TExportLayout(const QHash<uint8_t, int>& blockSizes, const QHash<uint8_t, qint64>& maxCounts,
                  TRecordCheck check = {});
    QHash<uint8_t, int> BlockSizes;
    qint64 MaxSize;
    QHash<uint8_t, qint64> MaxCounts; // a tag without a count is bounded by MaxSize alone
    TRecordCheck CheckRecord;
};
// The size of a file of the header and `counts[tag]` records of each tag.
qint64 ExportFileSize(const QHash<uint8_t, int>& blockSizes, const QHash<uint8_t, qint64>& counts);

// Why an export file was not read.
enum class TExportReadFault {
    None,
    CannotOpen, // missing or not readable
    NotAFile,   // a folder, a device, a pipe: nothing a program exported
    NoHeader,   // shorter than the export header
    TooLarge,   // larger than the kind's largest file, or more than a reading keeps
    TooMany,    // more records of a tag than the kind holds
    Unsound,    // a record that its check refuses (the reason for the user: Reason())
    Cut,        // ends inside a record
};

// Reads an export file in two steps, so that its header is looked at before anything else of it
// is read: Open takes only a regular file (a device or a pipe may never end, and opening a pipe
// would wait for a writer) and reads the header; ReadRecords then reads the records, after
// refusing a file larger than the layout allows, one at a time: each is counted against its
// tag's most and checked before the next is read, so a file is refused at its first record too
// many or unsound, and memory holds what the records kept so far hold. Reading stops at the
// first tag the layout does not know.
class TExportFileReader {
public:
    TExportFileReader() = default;
    TExportFileReader(const TExportFileReader&) = delete;
    TExportFileReader& operator=(const TExportFileReader&) = delete;

    TExportReadFault Open(const QString& path, QByteArray& header);
    TExportReadFault ReadRecords(const TExportLayout& layout, TExportFile& file);
    // What went wrong, for the log.
    QString ErrorString() const { return FError; }
    // Why a record check refused the file, for the user (TExportReadFault::Unsound).
    QString Reason() const { return FReason; }

private:
    TExportReadFault Fail(TExportReadFault fault, const QString& error);

    QFile FFile;
    QByteArray FHeader;
    QString FError;
    QString FReason;
};

// Both steps at once: the header and the records of a file of `layout`. Refused, with the reason
// for the log in `error`, as TExportFileReader refuses.
bool ReadExportFile(const QString& path, const TExportLayout& layout, TExportFile& file, QString& error);

// Where a record kind keeps its texts and its doubles, for the checks of a read file.
struct TRecordShape {
    struct TField {
        int Offset;
        int Size;
    };
    QVector<TField> Texts; // each must hold its terminating zero byte
    TField Doubles;        // consecutive doubles: from Offset, Size of them, each finite
};
// The shapes of the ingredient and unit records.
TRecordShape ZaiRecordShape();
TRecordShape TanRecordShape();

// What the first faulty record of a read file holds: a text without its terminating zero, a
// text whose bytes are not CP932, a double that is not a finite number.
enum class TRecordFault { None, TextNotEnded, TextNotCp932, NotFinite };
// Checks one record, when its tag has a shape in `shapes`; a block kept without its last zero
// bytes reads as the whole block.
TRecordFault CheckRecord(const TExportRecord& record, const QHash<uint8_t, TRecordShape>& shapes);
// Checks every record of `file` whose tag has a shape in `shapes`.
TRecordFault CheckRecords(const TExportFile& file, const QHash<uint8_t, TRecordShape>& shapes);
// The same, with the reason for the user of the first fault in `reason`; true when there is none.
bool CheckRecords(const TExportFile& file, const QHash<uint8_t, TRecordShape>& shapes, QString& reason);
// The reason for the user of a fault in `reason`; true for none.
bool RecordFaultReason(TRecordFault fault, QString& reason);
// The check of a layout that reads each record against `shapes`.
TExportLayout::TRecordCheck ShapeCheck(const QHash<uint8_t, TRecordShape>& shapes);
