#pragma once

// The nutrient columns of the ingredient master in the order of the nutrient property table.
// The export records and the ingredient import copy exactly these columns. They come from the
// global nutrient property table; tests may put another source in its place.

#include <QStringList>

#include <functional>

using TNutrientColumnSource = std::function<QStringList()>;
void SetNutrientColumnSource(TNutrientColumnSource source);

// The columns of the source that are usable as SQL identifiers, in order.
QStringList NutrientColumns();
