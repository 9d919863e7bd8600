#pragma once

// What the grids of the provided-meal editor share: reading a cell as a number, keeping typed
// text to what a key filter allows, the grid as tab-separated text for the clipboard and as
// columns of texts for the food-composition sheets.

#include "controls/key_filter.h"

#include <QString>
#include <QStringList>

#include <vector>

class TStringGridEx;

// The number a cell holds; a text that is not a number as a whole reads as 0.
double CellNumber(const QString& text);
// Keeps the text of the cell being edited to what `filter` allows and at most `maxLength`
// characters (the in-place editor too). True when the text was already clean.
bool KeepFilteredEditText(TStringGridEx& grid, TKeyFilter filter, int maxLength, int ACol, int ARow,
                          const QString& Value);
// Every row of the grid, the header rows included, as a line ended by CR LF; in it every column
// but `skipCol` (hidden ones included), each cell's text followed by a tab.
QString GridClipText(const TStringGridEx& grid, int skipCol);
// Every column of the grid (hidden ones included) as the texts of its rows from `firstRow` on.
std::vector<QStringList> GridColumnTexts(const TStringGridEx& grid, int firstRow);
