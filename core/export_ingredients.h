#pragma once

// The ingredients, units of use and ingredient lines that an export file carries, checked before
// anything of the file is written, so that an import can never put an impossible value into the
// ingredient master nor a line that weighs nothing into a document. Every kind of document that
// holds ingredient lines reads its file through these checks.
//
// Within one file a food code is one ingredient: a second record of the same code (under the same
// number or another) with the same values is the same ingredient, with other values the file is
// refused. Likewise an ingredient's unit code is one unit.

#include "core/export_records.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <cstdint>

namespace db {
class Connection;
}

// The most grams a line may weigh.
constexpr double kMaxLineGrams = 1e6;

// The classification codes an ingredient may carry here: the food groups (bun_m.syou_cd), the
// diabetes exchange groups (tounyou_m) and the kidney-diet exchange groups (zin_m). The category
// D_S is 1 (animal food) or 2.
struct TIngredientGroups {
    QSet<int> Syou;
    QSet<int> Tou;
    QSet<int> Zin;
};
// Reads them from the masters on `con`; false when they cannot be read.
bool ReadIngredientGroups(db::Connection& con, TIngredientGroups& groups);

class TExportIngredients {
public:
    // Takes the ingredient and unit records of a file, in file order. Refused, with the reason
    // for the user in `reason`: an ingredient without a code, a refuse rate below 0 or from 100
    // up, a negative nutrient value,
    // a category or group code that is no whole number or that `groups` does not know, a unit
    // code below 1, a unit of 0 g or less, a unit 1 that is not 1 g, and a second record of an
    // ingredient or unit with other values. A unit of no ingredient of the file is left out.
    bool Take(const QVector<TZaiRecord>& zai, const QVector<TtanRecord>& tan, const TIngredientGroups& groups,
              QString& reason);

    // Checks one ingredient line (amounts in grams, the unit the line names) and sets `pecNo` to
    // the number of the ingredient record it stands for. Refused, with the reason: an ingredient
    // that the file does not carry or whose code is not `zCode`, an amount below 0 g or above
    // kMaxLineGrams, a unit (the line's own or the gram unit 1, in which every line is imported)
    // that the file does not carry for the ingredient.
    bool CheckLine(int32_t& pecNo, const QString& zCode, double syoumi, double junbi, int tanni, QString& reason) const;

    // The ingredients and units, each once; a unit names its ingredient's number and code.
    const QVector<TZaiRecord>& Zai() const { return FZai; }
    const QVector<TtanRecord>& Tan() const { return FTan; }

private:
    bool TakeZai(const TZaiRecord& z, const TIngredientGroups& groups, QString& reason);
    bool TakeTan(TtanRecord t, QString& reason);
    int IndexOf(int32_t pecNo) const { return FByNumber.value(pecNo, -1); }

    QVector<TZaiRecord> FZai;
    QVector<TtanRecord> FTan;
    QHash<int32_t, int> FByNumber;   // a number of the file: its ingredient in FZai
    QHash<QString, int> FByCode;     // a code (in capitals): its ingredient in FZai
    QHash<QPair<int, int32_t>, int> FUnits; // ingredient and unit code: the unit in FTan
};
