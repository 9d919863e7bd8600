#pragma once

// The day menu: the menu of one date in one diary. It is the menu document over the diary's
// tables: its row in D_Ko, its dishes in D_Ry and their lines in D_Ry_s, all with the diary's
// code, and while it changes, its rows in the work tables w_D_Ry and w_D_Ry_s (told apart from
// the other days by Diary and Ko).
//
// While a day is not Edited the stored rows are the truth and whatever needs the work rows
// loads them again first; once Edited the work rows are the truth, are never reloaded, and the
// diary's save writes them back (TDiFile::Save). A deleted day stays in its store, marked and
// without a date, until that save removes its rows.

#include "food/menus/menu.h"

#include <QDate>

class TDiFile;
class TRyouriFile;

class TDiKoFile : public TKoFile {
public:
    // The day menu of `info` (its Day the date) in `Diary` (not owned), over the work tables
    // w_D_Ry and w_D_Ry_s; clean and not deleted.
    TDiKoFile(const TFileInfo& info, TDiFile* Diary);

    QDate Date() const { return Day; }
    // A new date: the day is edited.
    void SetDate(const QDate& value);
    // Deleted: its rows go at the diary's save, and no date finds it.
    bool PreDeleted() const { return preDeleted; }
    TDiFile* ParentDiary() const { return FParentDiary; }
    // The date as "2024年4月1日".
    QString DayText() const;

    // A day menu is marked for its diary's save (PreSave) by its editor.
    TSaveKind SaveKind() const override;
    // Diary and Ko: the diary's code and the day's.
    TWorkRowKey WorkRowKey() const override;
    // The diary window's caption, " > ", "献立作成:" and the date.
    QString EditWindowCaption() const override;
    // The dishes and lines of the day (the work rows while Edited, else the stored ones) in the
    // shape of a menu's, so a day pastes into another day and into the menu library; named by
    // the first 10 characters of the diary's name and the date (the locale's short date while
    // Edited, else "yyyy-mm-dd").
    std::unique_ptr<ClipRecord> SendData() const override;
    // Removes the day's row, dishes and lines from the stored tables in one transaction.
    bool DeleteFromDB() override;
    // Loads the work rows unless the day is Edited, marks it as being edited and opens its
    // editor: the day-menu editor of its diary's kind (a person's day takes the plain one). An editor
    // that is not part of the program yet is not available, and the day stays closed.
    void Open(QWidget* owner) override;
    // WriteDay, and the day is clean when it was written.
    bool Save() override;
    // Writes the day from its work rows into the stored tables (its row dated now, its dishes and
    // the lines whose dish is there), or removes its rows when it is deleted, in one transaction
    // (a savepoint inside the caller's). The flags stay as they are; false (logged) on failure.
    bool WriteDay();
    // The deferred delete: refused with a message while the day is open in its editor;
    // otherwise the day loses its date and its clip record, and is deleted and Edited.
    bool Delete() override;
    bool KeptAfterDelete() const override { return true; }
    // Adds the dishes and lines of `recData` (a menu or a day) to the work rows in one
    // transaction; the day is Edited.
    bool ReceiveDB(TSVFile* recFolder, const ClipRecord* recData) override;
    // A day menu has no export file of its own.
    bool FileExport(const QString& expDir) override;
    // Empties w_CalcData and fills it with this day in one transaction (the evaluation of one
    // day): from the work rows while the day is Edited or open in its editor, else from the
    // stored rows; net grams per person (a dish of 0 servings counts as one).
    bool InsertCalcTable() override;
    // Appends this day to w_CalcData (the evaluation of a period, whose caller empties the table
    // once): from the work rows only while Edited; the diary's name ("新規給食対象" without one),
    // net and prepared grams per person and the amounts per person in the line's unit. Lines
    // whose meal, unit or ingredient is gone give no row. Inside a transaction of the caller it
    // is a savepoint: a failure takes back this day's rows alone.
    bool InsertCalcTableofDiary();
    // The dishes of the day over its work rows, loaded first unless it is open or Edited.
    std::unique_ptr<TKo_RyouriFiles> GetRyourifiles() override;

    // Scales the lines of one meal to `Parcent` percent, in one transaction with loading the
    // work rows: the net amount by the percentage, the prepared amount from the new net amount,
    // the refuse and the weight-change rate; a line whose refuse rate is 100 or more has no
    // prepared amount to compute, so it is scaled by the same percentage. Lines of an ingredient
    // that is gone keep their amounts. The day is Edited afterwards.
    bool ChangeTheQuantity(int Parcent, int Meal);
    // Adds a copy of the library dish `InjectRy` to `Meal`, as its last dish under a new code
    // (15 and up), in one transaction with loading the work rows. The day is Edited afterwards.
    bool Injection(TRyouriFile* InjectRy, int Meal);

    // The day's work rows: deleted, and loaded from the stored rows (the lines whose dish is
    // there); both without a transaction of their own, and neither while the day is Edited.
    bool DeleteForWorks() override;
    bool LoadForWorks() override;

private:
    // The select of the day's lines for w_CalcData from the work rows or the stored ones, with
    // the values of its placeholders.
    QString CalcSelect(bool fromWork, bool period, const QString& diaryName, QVariantList& params) const;
    // The date as the clip record and the log lines show it.
    QString ShortDay() const;
    QString DiaryName() const;
    int DiaryCode() const;

    QDate Day;
    bool preDeleted = false;
    TDiFile* FParentDiary;
};
