#pragma once

// The document stores that an import makes again after it wrote their tables, so that the
// libraries show what arrived.

#include <functional>

// Each over the program's database; an empty one is not rebuilt.
struct TImportStores {
    std::function<void()> Dishes;
    std::function<void()> Menus;
    // The person store: persons can be imported into their tables, but the person documents
    // are not part of the program yet, so there is no store to rebuild until they are.
    std::function<void()> Parsons;
    std::function<void()> Diaries;
    std::function<void()> ProvideMeals;
};

// The program's stores: dishes, menus, diaries and provided meals.
TImportStores ProgramImportStores();
