#pragma once

// The menu document: one row of the menu library (a folder or a menu), the dishes of the menu by
// meal and their ingredient lines. Every dish of a menu is a full copy with its own lines, so a
// menu changes amounts without touching the dish library.
//
// A menu is edited on its work rows: the work tables (WorkTbl, WorkTbl_s) hold the rows of every
// menu being worked on, told apart by Ko. Opening a menu copies its stored rows there, the dishes
// of the menu (TKo_RyouriFiles) change only them, Save puts them back and the evaluation reads
// them. The day menus of the diaries derive from it with their own tables.

#include "core/document.h"
#include "platform/db/status.h"

#include <QStringList>
#include <QVariantList>

#include <memory>

class TKo_RyouriFiles;
namespace db {
class Connection;
}

// The columns that tell the work rows of one menu apart from those of the other menus being
// edited, with their values: Ko for a menu of the library; a day menu of a diary adds its diary.
struct TWorkRowKey {
    QStringList Columns;
    QVariantList Values;

    // "Ko = ?" or "Diary = ? AND Ko = ?", each column after `alias` and a point when one is given.
    QString Where(const QString& alias = {}) const;
    // The columns joined by ", ", and as many placeholders.
    QString ColumnList() const;
    QString Placeholders() const;
    // "a.Ko = b.Ko" (and "a.Diary = b.Diary AND …"): the rows of two tables under one key.
    QString Matches(const QString& alias, const QString& other) const;
};

class TKoFile : public TSVFile {
public:
    // How an editor saves a menu.
    enum class TSaveKind {
        Named,    // the user names it in the name dialog, then Save writes it into its library
        ForOwner, // PreSave marks it for the document that owns it (a diary), which saves it
    };

    // A menu over the info's tables, with the work tables "w_Ko_Lib_Ry" and "w_Ko_Lib_Ry_s"
    // whatever the info names.
    explicit TKoFile(const TFileInfo& info);

    // Whether the work rows hold changes that are not saved.
    bool Edited() const { return pEdited; }
    void SetEdited(bool value) { pEdited = value; }
    // The work table of the dishes; WorkTbl_s() names that of their lines.
    QString WorkTbl() const { return WTblName; }
    // What picks this menu's rows out of the work tables: Ko and the menu's code.
    virtual TWorkRowKey WorkRowKey() const;

    // A menu of the library is named and saved by its editor; a day menu of a diary overrides it.
    virtual TSaveKind SaveKind() const;
    // For a menu saved by its owner: marks the work rows as changed and dates the menu now, and
    // the store's windows show it. Writes nothing.
    void PreSave();

    // "献立ライブラリ > 献立作成:" and the name, or "新規献立" for a menu without one.
    QString EditWindowCaption() const override;
    std::unique_ptr<ClipRecord> SendData() const override;
    // Deletes the menu's row and, unless it is a folder, its dishes and lines, in one
    // transaction. The work rows stay.
    bool DeleteFromDB() override;
    // Opens the menu in its editor (made once, through the editor factory) after its work rows
    // were made the stored menu again; when they cannot be, says so and opens nothing.
    void Open(QWidget* owner) override;
    // Replaces the stored menu with its work rows in one transaction: the menu's row (name cut to
    // 20 characters, the time of the save), the dishes and the lines whose dish is there. The
    // document takes the new name and date and is no longer edited only when everything was
    // written; false, with the stored menu and the document as they were, otherwise.
    bool Save() override;
    // Save under a new name: the document takes it only when everything was written.
    bool SaveNamed(const QString& newName);
    // Pastes `recData` as this new menu inside `recFolder`: its name, its dishes with their codes,
    // meals, sort numbers, names, servings, dates and memos, and their lines.
    bool ReceiveDB(TSVFile* recFolder, const ClipRecord* recData) override;
    // Writes the ".SVM" file of the stored menu into `expDir`; a failure is logged and shown.
    bool FileExport(const QString& expDir) override;
    // Fills w_CalcData from the work rows in one transaction: one row per line, with the net
    // grams per serving (a dish of 0 servings counts as one serving). Lines whose meal or unit is
    // missing give no row and are counted in the log.
    bool InsertCalcTable() override;

    // Copies the stored dishes and the lines whose dish row is there into the work rows, without a
    // transaction of its own.
    virtual bool LoadForWorks();
    // Deletes the menu's work rows, without a transaction of its own.
    virtual bool DeleteForWorks();
    // DeleteForWorks and LoadForWorks in one transaction: afterwards the work rows are the stored
    // menu, or as they were when that failed (false, logged).
    bool ReloadWorks();
    // The dishes of the menu over its work rows, loaded; the work rows are made the stored menu
    // again first when the menu is neither open nor edited. None (logged) when that fails.
    virtual std::unique_ptr<TKo_RyouriFiles> GetRyourifiles();

protected:
    // The columns of a menu's dishes and of their lines after the work-row key, the same in the
    // stored and the work tables of menus and day menus.
    static const QStringList DishColumns;
    static const QStringList LineColumns;
    // The step of CopyRows that failed.
    enum class TCopyStep { None, Dishes, Lines };
    // Copies the dishes under this menu's WorkRowKey from `fromDishes` into `toDishes`, then
    // their lines whose dish is there from `fromLines` into `toLines`; without a transaction of
    // its own.
    TCopyStep CopyRows(db::Connection& con, const QString& fromDishes, const QString& fromLines, const QString& toDishes,
                       const QString& toLines) const;

    bool pEdited = false;

private:
    // The body of the export file after its header.
    db::Status WriteExportBody(QIODevice& out, QString& refusal) const;
};
