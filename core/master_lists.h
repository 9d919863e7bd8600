#pragma once

// The master lists that classify ingredients: food groups (bun_m), diabetes exchange groups
// (tounyou_m) and kidney-diet exchange groups (zin_m); and the meals of the day (Meal) that
// menus, diaries, meal counts and orders are divided into. Each is read once at start from the
// read connection of the application context (Sorvane->ROCon()), and again after a restore, in
// the master's order (`jun`; the meals by Sort_No, then Code, as the saved query Q_Meal gives
// them); the list position carries that order. Count() and Get(Index) (nullptr beyond the end);
// the lists own their records.
//
// A master that cannot be opened or read leaves its list empty, or holding the rows read before
// the failure, and writes a log line; nothing is shown and nothing is thrown. A NULL in any
// column read ends the loading at that row.

#include "core/record_table.h"

#include <QSet>
#include <QString>

namespace db {
class Connection;
}

// One food group.
struct GunRecord {
    int dai_cd = 0;  // major group
    int syou_cd = 0; // minor group: the code that ingredients carry (zmst.syou_cd)
    QString dai_name;
    QString syou_name;
};
using PGunRecord = GunRecord*;

// One diabetes exchange group.
struct TouRecord {
    int tou_cd = 0;
    QString name;
    QString name2;
};
using PTouRecord = TouRecord*;

// One kidney-diet exchange group.
struct ZinRecord {
    int Zin_cd = 0;
    QString name;
    QString name2;
    QString name3;
};
using PZinRecord = ZinRecord*;

// One meal of the day.
struct TMeal {
    int Code = 0;
    QString Name;
};
using PMeal = TMeal*;

// Log lines: "TGunList.Create-ADODataSet[bun_m]Open ERR!" / "...Reading ERR!".
class TGunList : public TRecordTable<GunRecord> {
public:
    explicit TGunList(db::Connection* con);
};

// Log lines: "TTouList.Create-ADODataSet[tounyou_m]Open ERR!" / "...Reading ERR!".
class TTouList : public TRecordTable<TouRecord> {
public:
    explicit TTouList(db::Connection* con);
};

// Log lines: "TZinList.Create-ADODataSet[zin_m]Open ERR!" / "...Reading ERR!".
class TZinList : public TRecordTable<ZinRecord> {
public:
    explicit TZinList(db::Connection* con);
};

// Log lines: "TMealList.Create-ADODataSet[Q_Meal]Open ERR!" / "...Reading ERR!".
class TMealList : public TRecordTable<TMeal> {
public:
    TMealList() = default; // no meals
    explicit TMealList(db::Connection* con);
    // The codes of the meals: what a meal code read from a file must be one of.
    QSet<int> Codes() const;
};

// The global lists, or nullptr before they exist. The main window's start creates them and
// frees them at shut-down.
extern TGunList* GunList;
extern TTouList* TouList;
extern TZinList* ZinList;
extern TMealList* MealTable;

// The meals of the installation; an empty list while MealTable does not exist.
const TMealList& MealList();
