#pragma once

#include <QString>
#include <QStringList>

// Copying rows into the ingredient master zmst from another master (an earlier installation's
// or the maker's reference copy): every column of zmst is NOT NULL, so a NULL of the source
// becomes the column's default.

// "coalesce(<alias>.<column>, <default>)" per column, joined by ", ".
QString IngredientValues(const QString& alias, const QStringList& columns);
// The columns joined by ", ".
QString ColumnList(const QStringList& columns);
