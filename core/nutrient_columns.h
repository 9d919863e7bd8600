#pragma once

// The nutrient columns of the ingredient master in the order of the nutrient property table.
// The export records and the ingredient import copy exactly these columns. The nutrient property
// table registers itself as the source when it is loaded; without a source the list is empty.

#include <QStringList>

#include <functional>

using TNutrientColumnSource = std::function<QStringList()>;
void SetNutrientColumnSource(TNutrientColumnSource source);

// The columns of the source that are usable as SQL identifiers, in order.
QStringList NutrientColumns();
