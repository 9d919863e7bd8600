#pragma once

// The dish document: one row of the dish table (name, servings, memo, place in the folder tree)
// with its ingredient lines, and the nutrient totals that the library lists. Dishes inside menus
// and diary days derive from it and put their own tables in place of the library's.

#include "core/document.h"
#include "core/nutrition_values.h"
#include "food/dishes/dish_content.h"
#include "food/dishes/dish_export_lines.h"
#include "platform/db/status.h"

#include <QVector>

namespace db {
class DataSet;
}

// One value per nutrient definition, in the order of the nutrient property table.
class TNutrition {
public:
    int Count() const { return int(FItems.size()); }
    // The entry at `index`, or none outside 0 .. Count() - 1.
    PNutritions Get(int index) { return index >= 0 && index < Count() ? &FItems[index] : nullptr; }
    const Nutritions* Get(int index) const { return index >= 0 && index < Count() ? &FItems[index] : nullptr; }
    void Add(const Nutritions& entry) { FItems.push_back(entry); }

private:
    QVector<Nutritions> FItems;
};

class TRyouriFile : public TSVFile {
public:
    // A document of the store; its memo comes from the info's Memo, its nutrient values start at 0.
    explicit TRyouriFile(const TFileInfo& info);

    int RyNinzu() const { return Ninzu; }
    void SetRyNinzu(int value) { Ninzu = value; }
    QString Rymemo() const { return memo; }
    void SetRymemo(const QString& value) { memo = value; }

    // Nutrient values by field name (exact comparison): Get gives 0 and Put changes nothing for a
    // name the dish does not hold.
    void AddNutrition(const Nutritions& entry) { Nuts.Add(entry); }
    double Get(const QString& fieldName) const;
    void Put(const QString& fieldName, double value);
    // Takes servings, memo and every nutrient total from a row of the read view; a NULL total
    // reads as 0. False, with the values read so far kept, when a column is missing.
    bool ReadValues(const db::DataSet& row);

    // "料理ライブラリ > 料理作成:" and the name, or "料理ライブラリ > 新規料理" for a dish without one.
    QString EditWindowCaption() const override;
    std::unique_ptr<ClipRecord> SendData() const override;
    // Deletes the lines and the dish row in one transaction.
    bool DeleteFromDB() override;
    // Opens the dish in its editor (made once, through the editor factory) with its stored lines.
    void Open(QWidget* owner) override;
    // Replaces the stored dish with `content` in one transaction: the dish row (name cut to 20
    // characters, the time of the save) and the lines numbered 0, 1, 2 ... in their order. The
    // document takes the new values only when everything was written; false, with the stored dish
    // and the document as they were, otherwise. Dishes of menus store themselves elsewhere.
    virtual bool Save(const TRyouriContent& content);
    // Writes the dish again as it is stored.
    bool Save() override;
    // Pastes `recData` as this new dish inside `recFolder`: its name, servings, memo and lines
    // under this document's code, folder and kind.
    bool ReceiveDB(TSVFile* recFolder, const ClipRecord* recData) override;
    // Writes the ".SVR" file into `expDir`; a failure is logged and shown.
    bool FileExport(const QString& expDir) override;
    // Rereads servings, memo and nutrient totals from the read view.
    virtual void RefreshNutrition();

    // The stored lines in their order, with what the editor shows of their ingredients and units;
    // a failure is logged.
    virtual db::Status LoadLines(QVector<RyDataRecord>& lines) const;

protected:
    // What a save may write: servings of at most two digits, amounts that are numbers.
    static bool Storable(const TRyouriContent& content);
    // A line from a row of a line query ("Load_" and the line table): the dish's code in Code.
    static RyDataRecord LineOfRow(const db::DataSet& row);
    // After a save: the document takes the saved values and rereads its totals, and the store
    // shows it.
    void TakeSaved(const TRyouriContent& content, const QDateTime& saved);
    // The lines the export file writes.
    virtual TExportLineSource ExportLines() const;

    int Ninzu = 0;
    TNutrition Nuts;
    QString memo;

private:
    // The body of the export file after its header.
    db::Status WriteExportBody(QIODevice& out, QString& refusal) const;
};
