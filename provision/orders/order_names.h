#pragma once

// The names under which an ingredient is ordered: its master name first, then the further names of
// OrderNameList in their order. A name typed in the order editor that is none of them joins the
// list.

#include <QString>
#include <QStringList>

// The longest order name.
constexpr int kOrderNameLength = 56;

namespace ordernames {

// The names of the ingredient `PecNo`; false when they cannot be read (logged).
bool Load(int PecNo, QStringList& names);
// Appends `name` (cut to kOrderNameLength) to the ingredient's names under the next order number,
// read and written in one transaction. False when that fails (logged).
bool Add(int PecNo, const QString& zaiCode, const QString& name);

} // namespace ordernames
