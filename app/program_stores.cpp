#include "app/program_stores.h"

#include "core/document_store.h"
#include "core/program_objects.h"
#include "core/messages.h"
#include "core/start_error.h"
#include "core/start_recovery.h"
#include "diary/diaries/day_menu_editor.h"
#include "diary/diaries/diary_store.h"
#include "diary/diaries/diary_window.h"
#include "diary/persons/person_store.h"
#include "food/dishes/dish_editor.h"
#include "food/dishes/dish_store.h"
#include "food/menus/menu_editor.h"
#include "food/menus/menu_store.h"
#include "provision/meals/provided_meal_editor.h"
#include "provision/meals/provided_meal_store.h"
#include "provision/orders/order_editor.h"
#include "provision/orders/order_store.h"

namespace {

// A store whose read view cannot be read fails the start.
void Require(const db::Status& s, const QString& view)
{
    if (!s)
        throw TStartError(msg::TableUnreadable.arg(view, DatabaseFailureCause(s)));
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
                          Require(DiStore.Create(db), QStringLiteral("Diary"));
                          // Its ordinary diaries open in the diary window, their days in the
                          // day-menu editor.
                          InstallDiaryWindow();
                          InstallDayMenuEditor();
                      },
                      // The person store, made when first needed, goes with the diaries its
                      // persons name.
                      [] {
                          PDataStore.Free();
                          DiStore.Free();
                      }});
    objects.AddStore({QStringLiteral("Loading PFiles...."),
                      [](const QString& db) {
                          Require(PMStore.Create(db), QStringLiteral("ProvideMeal"));
                          // Its documents open in the provided-meal editor, their calendars in
                          // the provided-meal diary windows.
                          InstallProvideMealEditor();
                      },
                      [] { PMStore.Free(); }});
    objects.AddStore({QStringLiteral("Loading OFiles...."),
                      [](const QString& db) {
                          Require(OrderStore.Create(db), QStringLiteral("OrderFile"));
                          // Its documents open in the order editor.
                          InstallOrderEditor();
                      },
                      [] { OrderStore.Free(); }});
}
