/*
 * Hands out the store rebuilds as lambdas, so Sorvane and its database name are read when a
 * rebuild is called and not when the set is made; Sorvane must be valid by then.
 */
#include "import/import_stores.h"

#include "core/app_context.h"
#include "diary/diaries/diary_store.h"
#include "diary/persons/person_store.h"
#include "food/dishes/dish_store.h"
#include "food/menus/menu_store.h"
#include "provision/meals/provided_meal_store.h"

TImportStores ProgramImportStores()
{
    TImportStores stores;
    stores.Dishes = [] { RyouriStore.Create(Sorvane->DBName()); };
    stores.Menus = [] { KoStore.Create(Sorvane->DBName()); };
    stores.Parsons = [] { PDataStore.Create(Sorvane->DBName()); };
    stores.Diaries = [] { DiStore.Create(Sorvane->DBName()); };
    stores.ProvideMeals = [] { PMStore.Create(Sorvane->DBName()); };
    return stores;
}
