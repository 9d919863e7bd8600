#pragma once

// The provided-meal document: the meals one facility serves. It is one row of ProvideMeal, which
// names its menu calendar (a diary of the kind ftPMCallender in the diary store, 0 while it has
// none). Under the document's own code stand its eating groups (Groups), its group intake
// standard (GroupIB), its food-composition plan (Kousei) and base (BaseNutValue); under the code
// of its calendar stand the day menus and the meal counts (ParsonCount). The document renames,
// copies and deletes its calendar together with itself.

#include "diary/diaries/diary_owner_file.h"

class TGroupIBNutrition;
class TIBNutrition;
class TRecipient;

class TProvideMealFile : public TDiaryOwnerFile {
public:
    // The document of `info`, whose ExtData is the code of its calendar.
    explicit TProvideMealFile(const TFileInfo& info);

    // "給食データ > " and the name, or "新規対象" for a document without one.
    QString EditWindowCaption() const override;
    // The name (bound, over the stored row, so that a copy whose row was deleted is refused),
    // the groups, the group standard and the meal counts of the calendar as select lists.
    std::unique_ptr<ClipRecord> SendData() const override;
    // Deletes, in one transaction, the row and, for a document, its groups, group standard, its
    // calendar's meal counts, its composition plan and base, and the order groupings that name it
    // (codes are used again: a new document must not inherit an old order's grouping).
    bool DeleteFromDB() override;
    // Renames the document and its calendar in one transaction; false, both names kept, when
    // either cannot be written.
    bool SetFileName(const QString& value) override;
    // Opens the document in its editor, made once through the editor factory; without an editor
    // the user is told it is not available yet and the document stays closed.
    void Open(QWidget* owner) override;
    // Pastes `recData` as this new document, under the calendar code it was given: its row (the
    // source's name, the time of the paste, Parcent 100), the groups and the group standard, the
    // meal counts under the calendar (none without one), the composition plan and base, in one
    // transaction. The document takes the values written; false, with nothing written, on failure.
    bool ReceiveDB(TSVFile* recFolder, const ClipRecord* recData) override;

    // Save() does nothing: the editor saves through the overload below.
    using TDiaryOwnerFile::Save;

    // Appends the stored groups to RData (jun their position in it), then one entry per
    // intake-standard nutrient, in property order, to IBN: its stored values, or 0 for a
    // nutrient without a row. A failed read is logged; RData keeps the groups read, IBN gets
    // nothing; false then.
    virtual bool Load(TRecipient& RData, TGroupIBNutrition& IBN);
    // Writes the document's row (saved now), its groups (jun = their position) and its group
    // standard in one transaction. The meal counts, the composition plan and base are not
    // touched. False, with the stored rows as they were, when anything fails (logged).
    bool Save(const TRecipient& RData, TIBNutrition& IBN);

private:
    bool LoadRData(TRecipient& RData);
    bool LoadIB(TGroupIBNutrition& IBN);
};
