#include "app/program_stores.h"

#include "core/document_store.h"
#include "core/program_objects.h"
#include "core/messages.h"
#include "core/start_error.h"
#include "core/start_recovery.h"
#include "diary/diary_store.h"
#include "food/dishes/dish_editor.h"
#include "food/dishes/dish_store.h"
#include "food/menus/menu_editor.h"
#include "food/menus/menu_store.h"
#include "provision/order_store.h"
#include "provision/provided_meal_store.h"

#include <memory>

namespace {

std::unique_ptr<TDiFiles> FDiFiles;

// A store whose read view cannot be read fails the start.
void Require(const db::Status& s, const QString& view)
{
    if (!s)
        throw TStartError(msg::TableUnreadable.arg(view, DatabaseFailureCause(s)));
}

// Loads a store into its program-wide place.
template <class Store>
void LoadStore(std::unique_ptr<Store>& owner, Store*& global, std::unique_ptr<Store> store)
{
    Require(store->Load(), store->readTbl());
    owner = std::move(store);
    global = owner.get();
}

// Frees a store and clears its global reference first.
template <class Store>
void Release(std::unique_ptr<Store>& owner, Store*& global)
{
    global = nullptr;
    owner.reset();
}

} // namespace

void AddProgramStores(TProgramObjects& objects)
{
    objects.AddStore({QStringLiteral("Loading RyFiles...."),
                      [](const QString& db) {
                          Require(RyouriStore.Create(db), QStringLiteral("Ry_LibTree"));
                          // Its dishes open in the dish editor.
                          InstallRyouriEditor();
                      },
                      [] { RyouriStore.Free(); }});
    objects.AddStore({QStringLiteral("Loading KoFiles...."),
                      [](const QString& db) {
                          Require(KoStore.Create(db), QStringLiteral("Ko_LibTree"));
                          // Its menus open in the menu editor.
                          InstallKoEditor();
                      },
                      [] { KoStore.Free(); }});
    objects.AddStore({QStringLiteral("Loading DiFiles...."),
                      [](const QString& db) {
                          LoadStore(FDiFiles, DiFiles,
                                    std::make_unique<TDiFiles>(db, QStringLiteral("Diary"), QStringLiteral("Diary")));
                      },
                      [] { Release(FDiFiles, DiFiles); }});
    objects.AddStore({QStringLiteral("Loading PFiles...."),
                      [](const QString& db) { Require(PMStore.Create(db), QStringLiteral("ProvideMeal")); },
                      [] { PMStore.Free(); }});
    objects.AddStore({QStringLiteral("Loading OFiles...."),
                      [](const QString& db) { Require(OrderStore.Create(db), QStringLiteral("OrderFile")); },
                      [] { OrderStore.Free(); }});
}
