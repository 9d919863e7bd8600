#include "app/global_objects.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/document_store.h"
#include "core/master_lists.h"
#include "core/messages.h"
#include "core/nutrient_properties.h"
#include "core/start_error.h"
#include "diary/diary_store.h"
#include "food/dishes/dish_editor.h"
#include "food/dishes/dish_store.h"
#include "provision/order_store.h"
#include "provision/provided_meal_store.h"

#include <memory>

TSVFiles* KoFiles = nullptr;

namespace {

// The objects behind the global references, owned here for the main window.
std::unique_ptr<TNutritionPropertys> FNutritionPropertys;
std::unique_ptr<TIBNutritionPropertys> FIBNutritionPropertys;
std::unique_ptr<TGunList> FGunList;
std::unique_ptr<TTouList> FTouList;
std::unique_ptr<TZinList> FZinList;
std::unique_ptr<TSVClipBord> FClipBord;
std::unique_ptr<TSVFiles> FKoFiles;
std::unique_ptr<TDiFiles> FDiFiles;

// Replaces the owned table or list, loaded from the shared connection, and points its global
// reference at the new one.
template <class T>
void Renew(std::unique_ptr<T>& owner, T*& global)
{
    global = nullptr;
    owner = std::make_unique<T>(Sorvane ? Sorvane->ROCon() : nullptr);
    global = owner.get();
}

// A store whose read view cannot be read fails the start.
void Require(const db::Status& s, const QString& view)
{
    if (!s)
        throw TStartError(QStringLiteral("%1: %2").arg(view, s.message));
}

// Loads a store into its program-wide place.
template <class Store>
void LoadStore(std::unique_ptr<Store>& owner, Store*& global, std::unique_ptr<Store> store)
{
    Require(store->Load(), store->readTbl());
    owner = std::move(store);
    global = owner.get();
}

// Frees an object and clears its global reference first.
template <class T>
void Release(std::unique_ptr<T>& owner, T*& global)
{
    global = nullptr;
    owner.reset();
}

} // namespace

void CreateNutritionPropertys()
{
    Renew(FNutritionPropertys, NutritionPropertys);
}

void CreateIBNutritionPropertys()
{
    Renew(FIBNutritionPropertys, IBNutritionPropertys);
}

void CreateMasterLists()
{
    Renew(FGunList, GunList);
    Renew(FTouList, TouList);
    Renew(FZinList, ZinList);
}

void CreateClipBord()
{
    FClipBord = std::make_unique<TSVClipBord>();
    SVClipBord = FClipBord.get();
}

void CreateRyouriFiles(const QString& db)
{
    Require(RyouriStore.Create(db), QStringLiteral("Ry_LibTree"));
    // Its dishes open in the dish editor.
    InstallRyouriEditor();
}

// Menus are a plain store over their tables until their documents are built.
void CreateKoFiles(const QString& db)
{
    auto store = std::make_unique<TSVFiles>(db, QStringLiteral("Ko_LibTree"), QStringLiteral("Ko_Lib"));
    store->RootName = QStringLiteral("献立ライブラリ");
    store->SetIcons(1, 5, 9);
    LoadStore(FKoFiles, KoFiles, std::move(store));
}

void CreateDiFiles(const QString& db)
{
    LoadStore(FDiFiles, DiFiles, std::make_unique<TDiFiles>(db, QStringLiteral("Diary"), QStringLiteral("Diary")));
}

void CreatePMFiles(const QString& db)
{
    Require(PMStore.Create(db), QStringLiteral("ProvideMeal"));
}

void CreateOrderFiles(const QString& db)
{
    Require(OrderStore.Create(db), QStringLiteral("OrderFile"));
}

void FreeGlobalObjects()
{
    // The reverse of the start: orders, provided meals, dishes, menus, diaries, the master
    // lists, the clipboard and the property tables.
    OrderStore.Free();
    PMStore.Free();
    RyouriStore.Free();
    Release(FKoFiles, KoFiles);
    Release(FDiFiles, DiFiles);
    Release(FGunList, GunList);
    Release(FTouList, TouList);
    Release(FZinList, ZinList);
    Release(FClipBord, SVClipBord);
    Release(FIBNutritionPropertys, IBNutritionPropertys);
    Release(FNutritionPropertys, NutritionPropertys);
}

void ShowNotAvailable(const QString& function)
{
    ShowInfo(msg::NotAvailableYet.arg(function));
}

bool BackupWriterAvailable()
{
    return false;
}

bool CreateBackUp(const QString&)
{
    return false;
}
