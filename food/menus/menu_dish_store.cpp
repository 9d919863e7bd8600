/*
 * Narrows the general dish store to the work rows of one menu and keeps its dishes in order within
 * their meals. Loading adds the menu's key to whatever filter is asked, and a row read becomes a
 * meal folder or a dish, built through CreateItem so that it points at the menu's work tables. New
 * dishes go behind the last of their meal and stay pending. Moves and renumbering write the places
 * in one transaction on the shared connection and return false without it.
 */
#include "food/menus/menu_dish_store.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "food/menus/menu.h"
#include "food/menus/menu_messages.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <algorithm>

TKo_RyouriFiles::TKo_RyouriFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl, TKoFile* KoFile)
    : TRyouriFiles(DB, Tbl, InfoTbl), FParentKo(KoFile)
{
    RootName = msg::MealsRootName;
    SetIcons(0, 4, 8);
}

db::Status TKo_RyouriFiles::LoadItems(TSVFile* root, const QString& filter, const QVariantList& params)
{
    // The read view holds the dishes of every menu being edited, and the meals with a key of 0.
    const TWorkRowKey key = FParentKo->WorkRowKey();
    // For key columns A and B this gives ((A = 0 AND B = 0) OR (key condition)); the outer
    // brackets keep the OR from taking in a filter joined on with AND.
    QStringList meals;
    for (const QString& column : key.Columns)
        meals << column + QStringLiteral(" = 0");
    const QString menu = QStringLiteral("((%1) OR (%2))").arg(meals.join(QStringLiteral(" AND ")), key.Where());
    // The key's values go before the caller's, because the menu condition stands first in the text
    // and the values must follow the same order.
    return TRyouriFiles::LoadItems(root, filter.isEmpty() ? menu : menu + QStringLiteral(" AND (") + filter + QLatin1Char(')'),
                                   key.Values + params);
}

std::unique_ptr<TSVFile> TKo_RyouriFiles::ReadRowData(const db::DataSet& dataSet, const TFileInfo& Template)
{
    TFileInfo info = Template;
    // One missing column is enough to give up the row: no document is made and the entry below is
    // logged.
    bool ok = true;
    for (const char* column : {"Code", "Name", "Meal", "sort_no", "Rymemo"})
        ok = ok && dataSet.FieldByName(QLatin1String(column)).Exists();
    if (ok) {
        info.Code = dataSet.FieldByName(QStringLiteral("Code")).AsInteger();
        info.Name = dataSet.FieldByName(QStringLiteral("Name")).AsString();
        const db::Field date = dataSet.FieldByName(QStringLiteral("Mk_Date"));
        if (!date.IsNull())
            info.Date = date.AsDateTime();
        const int meal = dataSet.FieldByName(QStringLiteral("Meal")).AsInteger();
        info.FileType = meal != 0 ? TSVFileType::ftCook : TSVFileType::ftMeal;
        info.ParentCode = meal;
        info.SortNo = dataSet.FieldByName(QStringLiteral("sort_no")).AsInteger();
        info.Memo = dataSet.FieldByName(QStringLiteral("Rymemo")).AsString();
    }
    std::unique_ptr<TSVFile> doc = ok ? CreateItem(info) : nullptr;
    // The cast holds because CreateItem makes a TKoRyouriFile. A dish whose values cannot be read
    // is dropped whole.
    if (doc && doc->FileType() == TSVFileType::ftCook && !static_cast<TKoRyouriFile*>(doc.get())->ReadValues(dataSet))
        doc.reset();
    if (!doc)
        SVLog(QStringLiteral("TKo_RyouriFiles.ReadRowData-") + dataSet.FieldByName(QStringLiteral("name")).AsString()
              + QStringLiteral("エラー"));
    return doc;
}

TSVFile* TKo_RyouriFiles::CreateNewItem(TSVFile* parent)
{
    TFileInfo info = StoreInfo();
    info.Code = GetNewCode();
    info.FileType = TSVFileType::ftCook;
    info.ObjParent = parent;
    info.ParentCode = parent ? parent->FileCode() : 0;
    info.SortNo = GetNewSortNo(parent);
    return AddPending(CreateItem(info));
}

std::unique_ptr<TSVFile> TKo_RyouriFiles::CreateItem(const TFileInfo& info)
{
    TFileInfo dish = info;
    dish.InfoTbl = FParentKo->WorkTbl();
    dish.DataTbl = FParentKo->WorkTbl_s();
    return std::make_unique<TKoRyouriFile>(dish, FParentKo);
}

int TKo_RyouriFiles::GetNewSortNo(const TSVFile* folder)
{
    const int meal = folder ? folder->FileCode() : 0;
    int highest = 0;
    // Pending dishes count too, so a second new dish made before the first is stored gets its own
    // place: 1 and 2 stored with 3 pending gives 4.
    for (TSVFileList* list : {&Item, &tmpItem}) {
        for (int i = 0; i < list->Count(); ++i) {
            const auto* dish = static_cast<const TKoRyouriFile*>(list->File(i));
            if (dish && !IsFolderKind(dish->FileType()) && dish->FolderCode() == meal)
                highest = std::max(highest, dish->SortNo());
        }
    }
    return highest + 1;
}

TKoRyouriFile* TKo_RyouriFiles::Neighbour(const TKoRyouriFile* dish, bool up)
{
    TKoRyouriFile* best = nullptr;
    for (int i = 0; i < Item.Count(); ++i) {
        TKoRyouriFile* other = KoRyouri(i);
        if (!other || IsFolderKind(other->FileType()) || other->FolderCode() != dish->FolderCode())
            continue;
        // With places 1, 3 and 5, a move up from 5 may meet 1 first, but 3 then replaces it as the
        // nearer. The strict comparison also rules out the dish itself.
        const bool beyond = up ? other->SortNo() < dish->SortNo() : other->SortNo() > dish->SortNo();
        const bool nearer = !best || (up ? other->SortNo() > best->SortNo() : other->SortNo() < best->SortNo());
        if (beyond && nearer)
            best = other;
    }
    return best;
}

bool TKo_RyouriFiles::SortNoUp(TKoRyouriFile* dish)
{
    TKoRyouriFile* other = dish ? Neighbour(dish, true) : nullptr;
    return other && SortNoSwap(dish, other);
}

bool TKo_RyouriFiles::SortNoDown(TKoRyouriFile* dish)
{
    TKoRyouriFile* other = dish ? Neighbour(dish, false) : nullptr;
    return other && SortNoSwap(dish, other);
}

bool TKo_RyouriFiles::SetSortNos(const std::vector<QList<TSVFile*>>& runs)
{
    db::Connection* con = SharedConnection();
    if (!con)
        return false;
    db::TransGuard tx(*con);
    bool ok = tx.ok();
    for (const QList<TSVFile*>& run : runs) {
        // The first failed write ends the loop and keeps the commit from being reached. The cast
        // is unchecked, so the runs may hold nothing but dishes of this menu.
        for (int k = 0; ok && k < run.size(); ++k)
            ok = static_cast<TKoRyouriFile*>(run[k])->SetSortNo(k + 1);
    }
    return ok && tx.Commit();
}

bool TKo_RyouriFiles::SortNoSwap(TKoRyouriFile* a, TKoRyouriFile* b)
{
    if (!a || !b || a == b)
        return false;
    db::Connection* con = SharedConnection();
    if (!con)
        return false;
    // Both places are read before the first write, which would otherwise overwrite the value the
    // second one needs.
    const int sortA = a->SortNo();
    const int sortB = b->SortNo();
    db::TransGuard tx(*con);
    if (tx.ok() && a->SetSortNo(sortB) && b->SetSortNo(sortA) && tx.Commit())
        return true;
    // The transaction covers the database only; the places held in memory have to be put back
    // here.
    a->Sort = sortA;
    b->Sort = sortB;
    return false;
}
