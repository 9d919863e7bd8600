#pragma once

// The two food-composition sheets of a provided meal, on A3 landscape with the stamp box:
// TPrintKoseiBase "食品群別荷重平均成分表" (the nutrients of 100 g of every food group, as the
// base editor shows them) and TPrintKosei "食品構成表" (the planned grams of every food group and
// the nutrients they give, as the composition page shows them). Both print the texts the
// calling editor hands over, column by column, unchanged; a nutrient whose Visible flag is off
// gets no column.

#include "core/types.h"

#include <QStringList>

#include <vector>

// The columns of the editor's grid, each the texts of its data rows (the heading rows left out).
// Base editor: 0 major group, 1 minor group, 3 + i the nutrient of Index i. Composition page:
// 0 major group, 1 minor group, 2 planned grams, 4 + i the nutrient of Index i.
using TKoseiBaseData = std::vector<QStringList>;
using PKoseiBaseData = TKoseiBaseData*;
using TKoseiData = std::vector<QStringList>;
using PKoseiData = TKoseiData*;

class TPrintKoseiBase {
public:
    // Copies the flags and shares the columns (not owned).
    TPrintKoseiBase(const TCalcFlags& Flags, PKoseiBaseData KoseiData);
    // Builds the sheet on A3 landscape whatever `Size` says, writes it and opens it.
    void PrintMain(TQXPageSize Size);

private:
    TCalcFlags CFlag;
    PKoseiBaseData Kosei;
};

class TPrintKosei {
public:
    TPrintKosei(const TCalcFlags& Flags, PKoseiData KoseiData);
    void PrintMain(TQXPageSize Size);

private:
    TCalcFlags CFlag;
    PKoseiData Kosei;
};
