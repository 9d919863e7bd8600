#pragma once

// The units of use of one ingredient, as the lines of dishes, menus and orders choose them.

#include "core/pointer_list.h"

#include <QString>

#include <memory>

// One unit of an ingredient.
struct TanniRecord {
    int Code = 0;        // tan_m.tan_cd
    QString Name;        // tan_m.tan
    double Juuryou = 0;  // grams per unit
};
using PTanniRecord = TanniRecord*;

// The units of one ingredient in the program's pointer list. Unlike the plain list it owns its
// records: Put frees the record it replaces and the destructor frees them all.
class TTanniList : public TMVTList {
public:
    TTanniList() = default;
    ~TTanniList() override;

    QString ZaiCode;
    int PecNo = 0;

    // Appends a record; the list takes it over.
    int Add(TanniRecord* Value) { return TMVTList::Add(Value); }
    // The record at Index, or nullptr beyond the end.
    TanniRecord* Items(int Index) { return static_cast<TanniRecord*>(Get(Index)); }
    // Replaces (and frees) the record at Index; appends when Index >= Count().
    void Put(int Index, TanniRecord* Value);

    // The last record with this code; nullptr when there is none.
    TanniRecord* GetTanni(int Code);
    // The index of the last record with this code; 0 when there is none.
    int GetTanniIncex(int Code);
};

// The name of the closing entry of a line's unit list, which opens the unit dialog.
inline const QString kNewUnitEntry = QStringLiteral("新規追加");

// The unit list of a dish, menu or order line for the ingredient `PecNo`: its units of tan_m in
// display order, then the closing entry (code 0, "新規追加", 1 gram). Read on the shared
// connection; a failed read is logged ("TTanniList.Load-DBOpenErr!!") and leaves only the
// closing entry.
std::unique_ptr<TTanniList> LoadLineUnits(int PecNo);
