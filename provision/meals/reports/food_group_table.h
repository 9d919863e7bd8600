#pragma once

// The common layout of the A3 landscape reports of a provided meal that list the food groups
// (the nutrition report, the two food-composition sheets and the nutrition balance sheet): the
// stamp box at the top right and the table with one row per minor food group under its major
// group, the two name columns repeated on every page.

#include <QString>
#include <QStringList>

#include <vector>

class TMVTPdfEx;
class TQXGridEx;
class TQXGridBase;

// The stamp box: the three stamp names over an empty row of 40 points, at the top right.
void AddStampBox(TMVTPdfEx& pdf);

// The table item: default font Gothic 9.5 while it is built, below the stamp box over the page,
// `titleRows` heading rows of `cols` columns, the two name columns repeated. The headings have
// no lines between them; the last draws its bottom line.
TQXGridEx* AddFoodGroupTable(TMVTPdfEx& pdf, int titleRows, int cols);

// The positions of the nutrient definitions whose Visible flag is on, in their order.
std::vector<int> VisibleNutrients();
// The headings of the nutrients `shown` (PName1, PName2, PName3 and the unit in rows 0 to 3),
// one centred column each from column `firstCol` on.
void SetNutrientHeadings(TQXGridBase& grid, int firstCol, const std::vector<int>& shown);

// Appends a food-group row: `major` on the first row of a run (`newRun`, black top line), an
// empty cell without top line and a grey top line on the other rows; `minor`, then `values`
// from column 2 on, right aligned.
void AddFoodGroupRow(TQXGridBase& grid, const QString& major, bool newRun, const QString& minor,
                     const QStringList& values);

// A black bottom line under the last food-group row, when there is one.
void CloseFoodGroupRows(TQXGridBase& grid);
// Ends the table: every cell in
// 11 points, the name columns 12 characters wide and every further column `otherChars` (or
// the widths given one per column from column 2 on), column 1 without its left line (the two
// name columns read as one) and the last column with its right line.
void FinishFoodGroupTable(TQXGridBase& grid, int otherChars, const std::vector<int>& widths = {});
