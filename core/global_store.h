#pragma once

// The program-wide store of a family behind its global reference: made and loaded at start (or
// by the first window that needs it when there is none) and freed at shut-down.

#include "core/app_context.h"
#include "platform/db/status.h"

#include <QString>

#include <memory>
#include <utility>

template <class Store>
class TGlobalStore {
public:
    // The store that `global` names, over the read view `tbl` and the write table `infoTbl`.
    TGlobalStore(Store*& global, const QString& tbl, const QString& infoTbl) : FGlobal(global), FTbl(tbl), FInfoTbl(infoTbl) {}

    // Makes the store over the database `db` anew and loads it. The reference names it only when
    // it loaded; otherwise it names none and the failure is answered.
    db::Status Create(const QString& db)
    {
        Free();
        auto store = std::make_unique<Store>(db, FTbl, FInfoTbl);
        const db::Status s = store->Load();
        if (s)
            FGlobal = store.release();
        return s;
    }
    // The store, made over the program's database when there is none yet; none when it cannot load.
    Store* Get()
    {
        if (!FGlobal && Sorvane)
            Create(Sorvane->DBName());
        return FGlobal;
    }
    // Frees the store and clears its reference.
    void Free() { delete std::exchange(FGlobal, nullptr); }

private:
    Store*& FGlobal;
    QString FTbl;
    QString FInfoTbl;
};
