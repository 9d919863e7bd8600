#pragma once

// The diary document: a calendar of dated menus. It is one row of the table Diary; its day menus
// stand in D_Ko, their dishes in D_Ry and the ingredient lines in D_Ry_s, every row carrying the
// diary's code, and all four are created, copied and deleted together. Three kinds are diaries:
// ftCallender (an ordinary diary), ftPsnlCallender (the diary of one person) and ftPMCallender
// (the menu calendar of one provided meal).
//
// The diary does not hold its day menus: the window that shows it makes their store
// (TDiKoFiles) over D_Ko and hands it to Save, which writes the diary's row and every edited day.

#include "core/document.h"
#include "platform/db/status.h"

#include <QDate>

#include <memory>

class QIODevice;
class TDiKoFiles;

class TDiFile : public TSVFile {
public:
    // The document of `info`, with the selected day of its SctDay.
    explicit TDiFile(const TFileInfo& info);

    // The calendar day that was selected when the diary was last saved; the diary window starts
    // on it and sets it.
    QDate DefaultDay() const { return SelectDay; }
    QDate SelectedDay() const { return SelectDay; }
    void SetSelectedDay(const QDate& day) { SelectDay = day; }

    // The name and "ダイアリー" ("新規ダイアリー" without a name); an ordinary diary puts
    // "ダイアリー > ダイアリー作成：" in front.
    QString EditWindowCaption() const override;
    // The diary's name, and its day menus, dishes and lines as select lists that put the diary's
    // code first; the paste gives them the new diary's code.
    std::unique_ptr<ClipRecord> SendData() const override;
    // Removes the diary's row and the rows of its day menus, dishes and lines in one transaction.
    bool DeleteFromDB() override;
    // Marks the diary as being edited and opens its window: the diary window for an ordinary
    // diary (shown), the provided meal's diary window for its menu calendar (which the
    // provided-meal editor shows), none for a person's diary. A window that is not part of the
    // program yet is not available, and the diary stays closed.
    void Open(QWidget* owner) override;
    // Pastes `recData` as this new diary: its row (the source's kind and name, today selected)
    // and the day menus, dishes and lines under this diary's code, in one transaction. A
    // read-back that fails after the commit is only logged.
    bool ReceiveDB(TSVFile* recFolder, const ClipRecord* recData) override;

    // A diary alone is not exported; a person's file carries its diary through this: the records
    // of the diary, its day menus, dishes, lines (in grams), ingredients and their units, appended
    // to `ExFile`. A line whose ingredient or unit is gone is left out. A sort number that does
    // not fit a line record ends the export, with the reason for the user in `refusal`.
    using TSVFile::FileExport;
    db::Status FileExport(QIODevice& ExFile, QString& refusal) const;

    // Writes the diary's row (saved now, with its selected day) and then every edited day menu of
    // `DiKoFiles`, in one transaction with a savepoint for each day, while a progress window
    // counts the days. A day that fails stays edited and the others are written; a failure of the
    // diary's row or of the commit writes nothing. The days are clean only once everything is
    // committed, and a pending diary then joins its store. True when everything was written.
    using TSVFile::Save;
    bool Save(TDiKoFiles& DiKoFiles);

private:
    QDate SelectDay;
};
