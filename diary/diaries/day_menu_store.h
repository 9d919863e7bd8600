#pragma once

// The day menus of one diary: a store over D_Ko with the diary's rows, under the root
// "献立ダイアリー", every one a TDiKoFile. The diary window makes it, hands it to the diary's
// save and frees it with its day menus. A new day menu waits in the pending list until it is
// marked for the save (PreSave); a deleted one stays in the list, without a date, until the
// store is made again.

#include "diary/diaries/day_menu.h"
#include "food/menus/menu_store.h"

#include <functional>
#include <vector>

class TDiKoFiles : public TKoFiles {
public:
    // Over the read view `Tbl` and the write table `InfoTbl` ("D_Ko" both) for the day menus of
    // `Diary` (not owned); empty until Load.
    TDiKoFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl, TDiFile* Diary);

    TDiFile* ParentDiary() const { return FParentDiary; }
    // The document at `index` as a day menu (none at the places of freed documents).
    TDiKoFile* DiKo(int index) { return static_cast<TDiKoFile*>(Items().File(index)); }

    // Reads only the rows of this diary, whatever else `filter` asks.
    db::Status LoadItems(TSVFile* root, const QString& filter = {}, const QVariantList& params = {}) override;
    // A day menu from a row of D_Ko: its code, date, date of saving, kind and parent; not its name.
    std::unique_ptr<TSVFile> ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template) override;
    // None: day menus are made for a date (CreateNewDiKoItem).
    TSVFile* CreateNewItem(TSVFile* parent) override;
    // A day menu of the diary over the diary's tables.
    std::unique_ptr<TSVFile> CreateItem(const TFileInfo& info) override;

    // A new pending day menu for `Date` inside `Parent` (the root when none).
    TDiKoFile* CreateNewDiKoItem(TSVFile* Parent, const QDate& Date);
    // Takes a new day menu that was never marked out of the pending list and frees it; nothing
    // for a day that is not pending.
    void DiscardNewDay(TDiKoFile* day);
    // Applies `change` to the day menu of every date of `dates`, making a new one for a date
    // without one, in one transaction of the work rows. The dates whose change failed are the
    // answer (a day made for one is discarded). When the transaction fails nothing is changed:
    // the days keep their marks, the new ones are deleted and every date is in the answer.
    std::vector<QDate> ChangeDays(const std::vector<QDate>& dates, const std::function<bool(TDiKoFile&)>& change);
    // The day menu of that date: the last in list order when two have it; none for a date
    // without one (a deleted day has none).
    TDiKoFile* SerchDateItem(const QDate& Date);
    // Pastes a copied menu or day menu onto `Date` as a new day menu, marked for the diary's save.
    // A day pasted onto its own date does nothing. Another day on that date is replaced only when
    // the user agrees ("…には、既にデータが存在します。上書きしますか?") and it can be deleted
    // (not while it is open in its editor): never two day menus on one date. None when nothing
    // was pasted.
    using TSVFiles::Receive;
    TDiKoFile* Receive(TSVFile* RecFolder, const ClipRecord* RecData, const QDate& Date);

private:
    TDiFile* FParentDiary;
};
