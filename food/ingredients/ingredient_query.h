#pragma once

// Which ingredients of the master a list shows, and reading them. The selection window, the
// finder and the ingredient sheet share both, so the sheet prints what the window lists. The
// filter is data; it becomes SQL only here, with every value bound.

#include "platform/db/status.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <vector>

namespace db {
class Connection;
}

// The name of withdrawn food numbers, which no list shows.
inline const QString kWithdrawnName = QStringLiteral("（欠番）");

struct TZaiFilter {
    // The group column a filter tests.
    enum class TGroup { None, Gun, Tou, Zin };
    TGroup Group = TGroup::None;
    // Gun: the syou_cd codes to list. Tou and Zin: the one code, or none for "any group"
    // (code above 0).
    QList<int> Codes;
    // Part of the name, taken literally ("%" and "_" are plain characters); empty for none.
    QString Name;

    // The column of zmst that holds a group's code.
    static QString GroupColumn(TGroup group);
    // " WHERE …" with its values appended to `params`.
    QString Where(QVariantList& params) const;
    bool operator==(const TZaiFilter& other) const = default;
};

// One ingredient of a list: nutrient values in the order of the property table, a NULL read as 0.
struct TZaiRow {
    int PecNo = 0;
    QString Code;
    QString Name;
    std::vector<double> Values;
    double Ref = 0;
    double Wca = 0;

    // Code, a blank and the name, as lists and the sheet show an ingredient.
    QString Text() const { return Code + QLatin1Char(' ') + Name; }
};

// The query of LoadZaiRows, its values appended to `params`: PecNo, Code, Name, Ref, Wca and the
// nutrients of the property table.
QString ZaiRowsQuery(const TZaiFilter& filter, QVariantList& params);

// The ingredients that the filter selects, by food number, without withdrawn numbers. `rows`
// holds what was read; on failure it is left empty.
db::Status LoadZaiRows(db::Connection& con, const TZaiFilter& filter, std::vector<TZaiRow>& rows);

// The text of a LIKE pattern that finds `text` literally (escape character "\").
QString LiteralLikePattern(const QString& text);
