#pragma once

// The internal clipboard: cut, copy and paste of documents between folders and libraries. A
// document describes itself as a clip record of SQL select lists; pasting hands each record to
// the target store, whose new document copies the rows with INSERT ... SELECT.

#include "core/types.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

class TSVFile;
class TSVFiles;
namespace db {
class Connection;
}

enum class TCutCopyFlag { ccCut = 0, ccCopy = 1 };

// One cut or copied document. Each level is a select list with its FROM and WHERE parts and an
// extra filter; the values of their placeholders ("?") stand in the level's Params, in order, so
// that no value is ever part of the SQL text.
struct ClipRecord {
    int Code1 = 0; // the source document's code
    int Code2 = 0;
    int Code3 = 0;
    int Code4 = 0;
    int FolderCode = 0;
    QString Info;
    QString InfoFilter;
    QVariantList InfoParams;
    QString Data;
    QString DataFilter;
    QVariantList DataParams;
    QString Data_s;
    QString Data_sFilter;
    QVariantList Data_sParams;
    QString Data_ss;
    QString Data_ssFilter;
    QVariantList Data_ssParams;
    TSVFile* SVFile = nullptr; // the source; none once it is destroyed
    bool PastEnd = false;
    TSVFileType FileType = TSVFileType::ftRoot;

    // Whether the rows the record selects as the information row are still there.
    bool SourceExists(db::Connection& con) const;
};
using pClipRecord = ClipRecord*;

class TSVClipBord {
public:
    TSVClipBord() = default;
    ~TSVClipBord() = default;
    TSVClipBord(const TSVClipBord&) = delete;
    TSVClipBord& operator=(const TSVClipBord&) = delete;

    // The clipboard owns the record from now on.
    void AddItem(std::unique_ptr<ClipRecord> rec);
    // An empty entry: a day without a menu in a copied range of days keeps its place. Every
    // routine of the clipboard passes over empty entries.
    void AddEmpty();
    // The record at an index, or none beyond the end or at an empty entry.
    ClipRecord* Get(int index) const;
    // Frees the first record of that document (while a paste runs, only forgets the document).
    void DeleteItem(const TSVFile* file);
    void Clear();
    int Count() const { return int(FTClipRecord.size()); }
    // A document is destroyed: the records that name it keep their select lists only.
    void DocumentGone(const TSVFile* file);

    // Pastes every record into `folder` of `target`, in order, passing over empty entries. After a cut the sources are
    // deleted and the clipboard is emptied; after a copy the records stay. Records whose source
    // rows are gone are refused with one message; a cut is not pasted into a source or inside
    // one (its delete would take the pasted copy with it), and nothing is pasted then. Returns
    // the documents made.
    QList<TSVFile*> Paste(TSVFiles& target, TSVFile* folder);

    TSVFileType FileType = TSVFileType::ftRoot;
    TCutCopyFlag CCFlag = TCutCopyFlag::ccCopy;

private:
    std::vector<std::unique_ptr<ClipRecord>> FTClipRecord;
    bool FPasting = false;
};

// The program's clipboard, or none before the main window made it.
extern TSVClipBord* SVClipBord;
