#pragma once

// The ingredient sheet "材料一覧表" of the ingredients a window lists: the list's filter and the
// sub-title that names it.

#include "food/zai_query.h"

void PrintZaiSheet(const TZaiFilter& filter, const QString& subTitle);
