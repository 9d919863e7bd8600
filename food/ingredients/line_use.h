#pragma once

// Which saved line of a dish, menu, diary or order uses an ingredient, or one of its units.
// Lines live in other files than the ingredient master, so no foreign key can keep them
// consistent: deleting an ingredient or a unit asks here first.

#include "platform/db/status.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// One use: the kind of document ("料理", "献立", "ダイアリー", "発注データ") and its name.
struct TLineUse {
    QString Kind;
    QString Document;
    // "料理「肉じゃが」", or the kind alone when the document has no name.
    QString Text() const;
};

// The first saved line that uses the ingredient `PecNo` (and, when `unitCode` is above 0, counts
// in that unit); none when nothing uses it. A failed look-up is a failure: callers refuse the
// deletion then.
db::Status FindLineUse(db::Connection& con, int PecNo, int unitCode, std::optional<TLineUse>& use);
