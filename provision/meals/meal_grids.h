#pragma once

// What the grids of the provided-meal editor share: reading a cell as a number, keeping typed
// text to what a key filter allows, the grid as tab-separated text for the clipboard and as
// columns of texts for the food-composition sheets, Enter moving the cursor and the grid being left.

#include "controls/key_filter.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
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

// What a page hooks onto its grids: the Enter key's move and the leaving of a grid. The page keeps
// it as a member, so the hooks go at the start of the page's destruction, while the page and its
// grids are whole: the grids' children tell of their end through the hooks, which would otherwise
// reach a grid and a page that are no longer what the hooks were made for.
class TGridHooks {
public:
    TGridHooks() = default;
    TGridHooks(const TGridHooks&) = delete;
    TGridHooks& operator=(const TGridHooks&) = delete;
    ~TGridHooks();

    // Enter in the grid, in its cell editor too, ends the edit (the key goes no further) and moves
    // the cursor to the cell (column, row) that `next` gives for the current one.
    void MoveCursorOnEnter(TStringGridEx& grid, std::function<QPoint(int ACol, int ARow)> next);
    // `exited` runs whenever the focus goes from the grid or its cell editor to a control outside.
    void OnGridExit(TStringGridEx& grid, std::function<void()> exited);

private:
    // Each hook is a child of its grid, so it also goes when the grid goes first.
    std::vector<QPointer<QObject>> FHooks;
};
// In the fixed column `col`, from `firstRow` down, a run of rows with the same text shows it
// once, in its first row, as one label standing for the whole run.
void ShowRunsOnce(TStringGridEx& grid, int col, int firstRow);
// Widens the column `col` to the whole texts of its two header rows where it is narrower.
void FitColumnToHeader(TStringGridEx& grid, int col);
// Every column of the grid (hidden ones included) as the texts of its rows from `firstRow` on.
std::vector<QStringList> GridColumnTexts(const TStringGridEx& grid, int firstRow);
