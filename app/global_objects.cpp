#include "app/global_objects.h"

#include "app/main_window.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/messages.h"
#include "core/start_error.h"
#include "core/sv_files.h"
#include "diary/di_files.h"
#include "provision/order_files.h"
#include "provision/pm_files.h"

#include <memory>

TSVFiles* RyouriFiles = nullptr;
TSVFiles* KoFiles = nullptr;

namespace {

std::unique_ptr<TSVClipBord> TheClipBord;
std::unique_ptr<TSVFiles> TheRyouriFiles;
std::unique_ptr<TSVFiles> TheKoFiles;
std::unique_ptr<TDiFiles> TheDiFiles;
std::unique_ptr<TPMFiles> ThePMFiles;
std::unique_ptr<TOrderFiles> TheOrderFiles;

// Loads a store into its program-wide place. A read view that cannot be read fails the start.
template <class Store>
void LoadStore(std::unique_ptr<Store>& holder, Store*& global, std::unique_ptr<Store> store)
{
    const db::Status s = store->Load();
    if (!s)
        throw TStartError(QStringLiteral("%1: %2").arg(store->readTbl(), s.message));
    holder = std::move(store);
    global = holder.get();
}

// Frees a store and clears its program-wide place.
template <class Store>
void FreeStore(std::unique_ptr<Store>& holder, Store*& global)
{
    global = nullptr;
    holder.reset();
}

} // namespace

void CreateNutritionPropertys() {}
void CreateIBNutritionPropertys() {}
void CreateMasterLists() {}

void CreateClipBord()
{
    TheClipBord = std::make_unique<TSVClipBord>();
    SVClipBord = TheClipBord.get();
}

// Dishes and menus are plain stores over their tables until their documents are built.
void CreateRyouriFiles(const QString& db)
{
    auto store = std::make_unique<TSVFiles>(db, QStringLiteral("Ry_LibTree"), QStringLiteral("Ry_Lib"));
    store->RootName = QStringLiteral("料理ライブラリ");
    store->SetIcons(0, 4, 8);
    LoadStore(TheRyouriFiles, RyouriFiles, std::move(store));
}

void CreateKoFiles(const QString& db)
{
    auto store = std::make_unique<TSVFiles>(db, QStringLiteral("Ko_LibTree"), QStringLiteral("Ko_Lib"));
    store->RootName = QStringLiteral("献立ライブラリ");
    store->SetIcons(1, 5, 9);
    LoadStore(TheKoFiles, KoFiles, std::move(store));
}

void CreateDiFiles(const QString& db)
{
    LoadStore(TheDiFiles, DiFiles, std::make_unique<TDiFiles>(db, QStringLiteral("Diary"), QStringLiteral("Diary")));
}

void CreatePMFiles(const QString& db)
{
    LoadStore(ThePMFiles, PMFiles,
              std::make_unique<TPMFiles>(db, QStringLiteral("ProvideMeal"), QStringLiteral("ProvideMeal")));
}

void CreateOrderFiles(const QString& db)
{
    LoadStore(TheOrderFiles, OrderFiles,
              std::make_unique<TOrderFiles>(db, QStringLiteral("OrderFile"), QStringLiteral("OrderFile")));
}

void FreeGlobalObjects()
{
    // The reverse of the start: orders, provided meals, dishes, menus, diaries, then the clipboard.
    FreeStore(TheOrderFiles, OrderFiles);
    FreeStore(ThePMFiles, PMFiles);
    FreeStore(TheRyouriFiles, RyouriFiles);
    FreeStore(TheKoFiles, KoFiles);
    FreeStore(TheDiFiles, DiFiles);
    SVClipBord = nullptr;
    TheClipBord.reset();
}

void ShowNotAvailable(const QString& function)
{
    ShowInfo(msg::NotAvailableYet.arg(function));
}

void ShowMainMenu(TMainFrm*) {}

void ShowBackupWindow(TMainFrm*)
{
    ShowNotAvailable(QStringLiteral("バックアップ"));
}

void ShowConfigWindow(TMainFrm* frame)
{
    ShowNotAvailable(QStringLiteral("設定"));
    frame->MainMenuShow();
}

bool IsIngredientSelectionOpen()
{
    return false;
}

bool BackupWriterAvailable()
{
    return false;
}

bool CreateBackUp(const QString&)
{
    return false;
}
