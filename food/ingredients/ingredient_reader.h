#pragma once

// Reading one ingredient as the ingredient editor shows it: its row of the master (zmst) or of
// the reference copy as shipped (Zmst2) into the content record that the editor saves
// (TZaiContent, without units), and the names under which it is ordered (OrderNameList).
// Failures come back as the status, for the caller's log line.

#include "food/ingredients/ingredient_content.h"
#include "platform/db/status.h"

#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

enum class TZaiSource {
    Master,    // zmst
    Reference, // Zmst2: the values as shipped
};

// The row of the ingredient with food number `PecNo`: code, name, groups, kind, the values of
// the nutrient columns `fields` (a column the row lacks reads 0; digits are not set) and the
// two rates. Empty `content` when there is no such row.
db::Status ReadZaiContent(db::Connection& con, TZaiSource source, int PecNo, const QStringList& fields,
                          std::optional<TZaiContent>& content);
// The order names of the ingredient in their order (jun).
db::Status ReadOrderNames(db::Connection& con, int PecNo, QStringList& names);
