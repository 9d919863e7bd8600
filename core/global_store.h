#pragma once

// The program-wide store of a family behind its global reference: made and loaded at start (or
// by the first window that needs it when there is none) and freed at shut-down.

#include "core/app_context.h"
#include "platform/db/status.h"

#include <QString>

#include <memory>
#include <utility>

// Frees the store and clears its reference.
template <class Store>
void FreeGlobalStore(Store*& global)
{
    delete std::exchange(global, nullptr);
}

// Makes the store over the database `db` anew and loads it. The reference names it only when it
// loaded; otherwise it names none and the failure is answered.
template <class Store>
db::Status CreateGlobalStore(Store*& global, const QString& db, const QString& tbl, const QString& infoTbl)
{
    FreeGlobalStore(global);
    auto store = std::make_unique<Store>(db, tbl, infoTbl);
    const db::Status s = store->Load();
    if (s)
        global = store.release();
    return s;
}

// The store, made over the program's database when there is none yet; none when it cannot load.
template <class Store>
Store* EnsureGlobalStore(Store*& global, const QString& tbl, const QString& infoTbl)
{
    if (!global && Sorvane)
        CreateGlobalStore(global, Sorvane->DBName(), tbl, infoTbl);
    return global;
}
