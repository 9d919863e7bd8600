#pragma once

// The master lists that classify ingredients: food groups (bun_m), diabetes exchange groups
// (tounyou_m) and kidney-diet exchange groups (zin_m). Each is read once at start from the read
// connection of the application context (Sorvane->ROCon()) in the master's `jun` order; the list
// position carries that order. Count() and Get(Index) (nullptr beyond the end); the lists own
// their records.
//
// A master that cannot be opened or read leaves its list empty, or holding the rows read before
// the failure, and writes a log line; nothing is shown and nothing is thrown. A NULL in any
// column read ends the loading at that row.

#include "core/record_table.h"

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

// The global lists, or nullptr before they exist. The main window's start creates them and
// frees them at shut-down.
extern TGunList* GunList;
extern TTouList* TouList;
extern TZinList* ZinList;
