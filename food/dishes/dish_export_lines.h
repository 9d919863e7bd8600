#pragma once

// The ingredient lines of dishes, menus and day menus as every export file writes them: amounts
// in grams (the line's amount times the grams of its unit), the prepared amount computed again
// from the master's refuse and weight-change rates, then one ingredient record per ingredient of
// the lines and one unit record per unit of those ingredients.

#include "platform/db/status.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <functional>

class QIODevice;
namespace db {
class Connection;
class DataSet;
} // namespace db

// The lines of one document: the line table, named `l` in the condition and the order, and the
// values of the condition's placeholders.
struct TExportLineSource {
    QString Table;
    QString Where;
    QVariantList Params;
    QString OrderBy;
};

// One line as the line records hold it.
struct TExportLine {
    int16_t Sort = 0;
    int32_t PecNo = 0;
    QString ZCode;
    QString ZName;     // the ingredient's name in the master
    double Syoumi = 0; // grams
    double Junbi = 0;  // grams
};

// Hands every line of `source` to `write`, with the row for the columns of the line table itself
// (Ko, Meal, Ry ...). Lines whose ingredient or unit is gone are left out. A sort number beyond
// the 16 bits of the line records ends the export, with the reason for the user in `refusal`.
db::Status ForEachExportLine(db::Connection& con, const TExportLineSource& source,
                             const std::function<db::Status(const TExportLine&, const db::DataSet&)>& write,
                             QString& refusal);

// Appends, with their tags, an ingredient record for each distinct ingredient of the lines of
// `source` (whether its unit is there or not) and a unit record for every unit of those
// ingredients.
db::Status ExportLineIngredients(QIODevice& out, uint8_t zaiTag, uint8_t tanTag, db::Connection& con,
                                 const TExportLineSource& source);
