#pragma once

// The rows that the single-grid summaries (food groups, diabetes and kidney-diet exchanges, the
// dish detail list) print, the title of a table of nutrients, and the frame every PrintMain of
// the evaluation reports shares: the document with its title and print date, and a report file
// that cannot be written.
//
// Rows are appended below the rows the grid has; each draws the right line of its last cell.

#include "pdf/report/layout_types.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TMVTPdf;
class TMVTPdfEx;
class TQXGridBase;
struct TCalcFlags;

constexpr TColor kDetailLineColor = 0xBEBEBE;

// A group, meal or dish heading: `caption` left-aligned at `indent` in the first cell, the other
// cells empty without left lines, no bottom line. It stays on the page of the row after it.
void AddCaptionRow(TQXGridBase& grid, const QString& caption, int indent);
// A line of values, right-aligned: `caption` left-aligned at `indent` in the first cell, on as
// many lines as it needs in a taller row, then `values` in the following cells. No top line
// unless the row above has no bottom line; a grey bottom line.
void AddDetailRow(TQXGridBase& grid, const QString& caption, int indent, const QStringList& values);
// A total: `caption` at `indent` in the first cell, `values` right-aligned after it, filled grey,
// no top line, a black bottom line.
void AddTotalRow(TQXGridBase& grid, const QString& caption, int indent, const QStringList& values);
// A black bottom line under the last row.
void CloseBlock(TQXGridBase& grid);
// Which border lines a title row draws.
void SetTitleRowLines(TQXGridBase& grid, int row, bool top, bool bottom);

// The four title rows of a table of nutrients: `firstCaption` over the first column, "正味量"
// and "(g)" over the second, then one column per visible nutrient with its printed heading
// (PName1 to PName3) and unit. The first column stays on every page; a bottom line closes the
// title, the last column draws its right line.
void SetNutrientGridTitle(TQXGridBase& grid, const QString& firstCaption);
// The width in characters of the name column of the single-grid lists of ingredient lines (the
// ingredient sheet, the dish and menu detail lists), by page size.
int NameColumnChars(TQXPageSize size);
// The values of the visible nutrients, each in its display format; `values` holds one value per
// nutrient definition, in their order.
QStringList VisibleNutrientTexts(const std::vector<double>& values);

// Creates the document of a summary on `size`, prints it through `fill` (which builds the grid
// and calls Print as often as it needs) and shows it. Title: flags.MainTitle, or `title` when
// that is empty; `subTitleRows` empty subtitle lines; the print date as the user set it. A
// report file that cannot be written is logged as "<className>.PrintMain-<reason> Err!!" and
// shown in an error box.
void PrintSummary(const QString& className, TQXPageSize size, const TCalcFlags& flags, const QString& title,
                  int subTitleRows, const std::function<void(TMVTPdf&)>& fill);
// The same frame for a report on the report document of print items; `fill` adds the items and
// prints them.
void PrintReportEx(const QString& className, TQXPageSize size, const TCalcFlags& flags, const QString& title,
                   int subTitleRows, const std::function<void(TMVTPdfEx&)>& fill);
