#pragma once

#include "platform/db/status.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace db {

// Saved queries with one column per item of a list, such as one column per nutrient.
//
// A folder of saved queries may hold a sub-folder "lists": lists/<name>.sql is a query whose first
// column gives the items of the list <name>, in the query's order. The text of a saved query may
// then contain placeholders
//     {{name:template}}
// Each expands to the template once per item, every "{}" in it replaced by the item quoted as an
// identifier; the repetitions follow each other with nothing between them, so a template usually
// starts with ", " and an empty list expands to nothing. Items must be plain identifiers
// (IsSafeIdentifier): a list never pastes other text into SQL.

// Gives the items of the list `name`.
using ListSource = std::function<Status(const QString& name, QStringList& items)>;

// Expands every placeholder of `text` with the items `source` gives.
Status ExpandListPlaceholders(QString& text, const ListSource& source);

} // namespace db
