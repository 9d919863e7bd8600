#pragma once

// The statements of an import's steps, on the import's own connection: each one advances the
// progress bar, and a failure writes the step's line to the error log, "TConvFrm.<step>-<label>
// ExecuteErr!!" ("…Err!!" for a loop), which are the lines the error log has always carried.
// Rows that a step leaves out or takes in altered are counted by reason: each reason writes its
// log line and a Japanese note for the end message, so that an import never reports a plain
// success over data it did not take as it was.

#include "import/work_tables.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <limits>

namespace db {
class Connection;
}

// The highest code a document or dealer can have: every table keeps its codes in 32 bits.
constexpr qint64 kMaxImportCode = std::numeric_limits<int32_t>::max();

class TImportStatements {
public:
    // The notes of the rows left out or altered, one line per reason with its count, in the
    // order they were found; empty when every row arrived as it was.
    const QStringList& Notes() const { return FNotes; }
    // Why the import refused its data, for the user; empty when it did not refuse or the
    // failure was told already (the log has the details).
    const QString& Refusal() const { return FRefusal; }

protected:
    explicit TImportStatements(IImportProgress& progress) : FProgress(progress) {}

    // Steps the progress and runs one statement; a failure writes the step's log line.
    bool Exec(const QString& op, const QString& label, const QString& sql, const QVariantList& params = {});
    // Writes "TConvFrm.<op>-<label><end>"; false.
    bool Log(const QString& op, const QString& label, const QString& end = QStringLiteral("ExecuteErr!!"));
    // A food number of another file as SQL: the master writes five digits, so a number of fewer
    // digits (or one the file stored as a number) is zero-padded; anything else stays as it is.
    static QString FoodNumber(const QString& expression);
    // Counts the rows of `countSql` (a SELECT count); when there are any, logs
    // "TConvFrm.<op>-<what> <n>" and notes "<note>：<n> 件". False when the count fails.
    bool Note(const QString& op, const QString& what, const QString& note, const QString& countSql);
    // The same for `n` rows counted by the caller.
    void NoteCount(const QString& op, const QString& what, const QString& note, qint64 n);
    // A name as a document keeps it (its first kDocumentNameLength characters), of the text
    // `expression` (NULL is the empty name).
    static QString KeptName(const QString& expression);
    // Notes the rows of the work table `table` that meet `written` (all when empty) whose name in
    // `column` is longer than a document keeps; `kind` names them in the note.
    bool NoteCutNames(const QString& op, const QString& table, const QString& column, const QString& kind,
                      const QString& written = {});
    // Deletes the rows of the work table `table` that meet `condition`, counted under `what`
    // (log) and `note` (the end message).
    bool LeaveOut(const QString& op, const QString& table, const QString& what, const QString& note, const QString& condition);
    // Notes the ingredients of the work table `table` still to be created (Matched = 0) whose
    // food group (in `foodGroup`) or exchange table groups (tou_cd, zin_cd) the lists do not
    // have, or that have none: they arrive, and fall in no group of the summaries.
    bool NoteUnknownGroups(const QString& op, const QString& table, const QString& foodGroup);
    // Notes one altered or left-out row by itself (the log line is the caller's).
    void NoteRow(const QString& note) { FNotes << note; }
    // Refuses the import with `reason` for the user, logged as "TConvFrm.<op>-<reason>"; false.
    bool Refuse(const QString& op, const QString& reason);
    // The highest code of `table` plus 1, or `empty` when it has none.
    bool FirstCode(const QString& op, const QString& table, qint64 empty, qint64& first);
    // Gives the rows of the work table `table`, taken in `order`, the codes `first`, `first` + 1,
    // … in `column`; `next` (when given) receives the code after the last. Refused when a code
    // would pass kMaxImportCode. A failure logs "TConvFrm.<op>-<label>Err!!".
    bool NumberRows(const QString& op, const QString& label, const QString& table, const QString& column,
                    const QString& order, qint64 first, qint64* next = nullptr);

    IImportProgress& FProgress;
    db::Connection* FCon = nullptr;
    QStringList FNotes;
    QString FRefusal;
};
