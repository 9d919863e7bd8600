#pragma once

// The page " 食品構成 " of the provided-meal editor: grams per person and day of every food group
// (KoseiGrid, column 2) and the nutrients they give by the document's composition base (grams ×
// value of 100 g ÷ 100), with a total row. The base is edited in TfrmKoseiBase; both are written
// when the document is saved.

#include "provision/meals/composition.h"
#include "provision/meals/meal_grids.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QPushButton;
class TStringGridEx;

class TKouseiPage : public QWidget {
    Q_OBJECT
public:
    // The composition of the document `code`; `edited` marks the editor's document as changed.
    TKouseiPage(QWidget* parent, int code, std::function<void()> edited);

    TStringGridEx* KoseiGrid = nullptr;
    QPushButton* BitBtn3 = nullptr;          // クリップボードへコピー
    QPushButton* btnEditBaseValue = nullptr; // 食品群別荷重平均成分表
    QPushButton* btnKoseiPrint = nullptr;    // 印刷

    TBaseNutValues KoseiBase;
    // Fills w_CalcData with the calendar's day menus of a period, for computing the base (the
    // user told when it holds none); set by the editor.
    std::function<bool(const QDate& start, const QDate& end)> FillPeriod;
    // The document's name and the editor's caption, for the base editor.
    std::function<QString()> DocumentName;

    // Creation, in this order.
    bool LoadKoseiBase();
    void CreateKoseiGrid();
    bool LoadKoseiGrid();
    void CalcKosei();
    // Saving, in this order; false when the rows could not be written.
    bool SaveKoseiBase();
    bool SaveKosei();

    // The grams cell being edited is taken as a number and the totals follow.
    void CommitGrams();
    // The grid as text, as "クリップボードへコピー" puts it on the clipboard.
    QString ClipText() const;
    void btnEditBaseValueClick();
    // 印刷: the sheet "食品構成表" of the grid's texts, the total row included.
    void btnKoseiPrintClick();

private:
    void SelectCell(int col, int row, int prevCol, int prevRow);
    bool IsGramsCell(int col, int row) const;

    int FCode;
    std::function<void()> FEdited;
    TGridHooks FGridHooks;
    QString FCellText;
    int FCurCol = -1;
    int FCurRow = -1;
    bool FFilling = false;
};
