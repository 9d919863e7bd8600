#pragma once

// A dish of a menu: the dish document redirected to the menu's work rows. Its row is the row of
// the menu's work dish table with the menu's key (Ko = the menu's code; TKoFile::WorkRowKey) and
// Code = the dish's code (unique within the menu); its lines are the rows of the work line table
// with the menu's key and Ry = the dish's code. Its folder is its meal, and SortNo its place
// within the meal. Every change of a work row marks the menu as edited (MenuChanged); the menu's
// Save copies the work rows back. The dishes of the day menus of the diaries derive from it.

#include "food/dishes/dish.h"

class TKoFile;

class TKoRyouriFile : public TRyouriFile {
public:
    // A document of the dishes of `ko`, over the info's tables: the write table holds the dish
    // rows, the data table their lines. Its place in the meal comes from the info's SortNo.
    TKoRyouriFile(const TFileInfo& info, TKoFile* ko);

    TKoFile* Ko() const { return FKo; }
    int SortNo() const { return Sort; }
    // Writes the dish's place in its meal and marks the menu as edited; a dish whose row is not
    // in the work rows yet changes in memory only. False, with the old number kept, when the row
    // cannot be written.
    virtual bool SetSortNo(int value);

    // The menu editor's caption, " > ", then "料理作成:" and the name, or "新規料理".
    QString EditWindowCaption() const override;
    // Select lists like those of a dish of the library, so a dish of a menu pastes into the dish
    // library and into any menu.
    std::unique_ptr<ClipRecord> SendData() const override;
    // Deletes the dish's row and lines from the work rows in one transaction.
    bool DeleteFromDB() override;
    // Only into another meal of the same menu.
    bool CanMoveTo(const TSVFile* target) const override;
    // Renames the dish's row; the name changes in memory even while the dish has no row yet.
    bool SetFileName(const QString& value) override;
    // Moves the dish with its lines into another meal, as the last of that meal, in one
    // transaction; while the dish has no folder yet, only records it.
    bool SetFolder(TSVFile* value) override;
    // Replaces the dish's row and lines in the work rows with `content` in one transaction.
    using TRyouriFile::Save;
    bool Save(const TRyouriContent& content) override;
    // Pastes `recData` (a dish of the library or of any menu) as this new dish into its meal:
    // name, servings, memo and the lines with their food numbers, sort numbers, amounts and units.
    // Once the rows are committed the paste has succeeded: a failing read-back is only logged.
    bool ReceiveDB(TSVFile* recFolder, const ClipRecord* recData) override;
    // Rereads servings, memo, place and nutrient totals from the read view.
    void RefreshNutrition() override;
    // The dish's work lines in their order.
    db::Status LoadLines(QVector<RyDataRecord>& lines) const override;

protected:
    TExportLineSource ExportLines() const override;
    // The class name that begins the log lines.
    virtual QString LogClass() const;
    // A work row of the dish changed (not its place: SetSortNo marks the menu itself). The menu
    // is edited now; a day menu waits for its editor's save instead.
    virtual void MenuChanged();

private:
    friend class TKo_RyouriFiles;

    TKoFile* FKo;
    int Sort = 0;
};
