#pragma once

// The person document (an analysis subject): one row of Parson, which names the person's own
// diary (a diary of the kind ftPsnlCallender in the diary store, 0 while it has none). Under the
// person's code stand the basic data (ParsonalData), the intake standard (NutritionIB) and the
// intake goals (NutritionIS). The document copies, deletes and exports its diary together with
// itself.

#include "core/nutrition_values.h"
#include "diary/diaries/diary_owner_file.h"
#include "core/types.h"

class QIODevice;

class TPDataFile : public TDiaryOwnerFile {
public:
    // The document of `info`, whose ExtData is the code of its diary.
    explicit TPDataFile(const TFileInfo& info);

    // "栄養分析 > " and the name, or "新規対象" for a person without one.
    QString EditWindowCaption() const override;
    // The name (bound, over the stored row, so that a copy whose row was deleted is refused), the
    // basic data, the standard and the goals as select lists.
    std::unique_ptr<ClipRecord> SendData() const override;
    // Deletes the row and, for a person, its basic data, standard and goals in one transaction.
    bool DeleteFromDB() override;
    // Opens the person in its editor (made once); the editor shows it.
    void Open(QWidget* owner) override;
    // Pastes `recData` as this new person under the diary code it was given: its row (the
    // source's name, the time of the paste), the basic data, standard and goals, in one
    // transaction. False, with nothing written, on failure.
    bool ReceiveDB(TSVFile* recFolder, const ClipRecord* recData) override;
    // Writes the personal-data file into `expDir`, whole or not at all; a failure is told.
    bool FileExport(const QString& expDir) override;
    // The records of the file after its header: the person, the basic data, the standard and
    // goal rows and the diary's records.
    db::Status WriteExportRecords(QIODevice& out, QString& refusal) const;

    // Save() does nothing: the editor saves through the overload below.
    using TDiaryOwnerFile::Save;

    // Fills `ParsonalData` (the defaults when the person has no basic data: age 1, level 1,
    // 100 %) and appends to each list one entry per intake-standard definition, in definition
    // order: the stored values, or zeros for a nutrient without a row. IBEmpty tells that no
    // standard row matched a definition; ISEmpty is always true (the goals are written with the
    // standard). A failed read is logged; false then.
    bool Load(PData& ParsonalData, TIBNutrition& IBN, TISNutrition& ISN, bool& IBEmpty, bool& ISEmpty);
    // Writes the person's row (named `ParsonalData.FileName`, saved now, naming diary
    // `diaryCD`), the basic data, the standard and the goals in one transaction. Only once it is
    // committed does the document take the name, date and diary code. False, with the stored
    // rows as they were, when anything fails (logged).
    bool Save(const PData& ParsonalData, TIBNutrition& IBN, TISNutrition& ISN, int diaryCD);

private:
    bool LoadPData(PData& ParsonalData);
    bool LoadIB(TIBNutrition& IBN, bool& IBEmpty);
    bool LoadIS(TISNutrition& ISN);
};
