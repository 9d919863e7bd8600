#pragma once

// TEditRyouri: the dish editor, the window in which a dish is composed: its name, its servings,
// a memo and an ordered list of ingredient lines, each with a net and a prepared amount in a
// unit of use. The two amounts follow each other through the ingredient's refuse and
// weight-change rates (dish_amounts.h). Ingredients come from the lookup pop-up under the code
// cell (TFindZaiLite) or the finder window (TZaiFinder, F3). The window saves through the dish
// document, evaluates the dish in the summary window and prints the three dish reports, all from
// the lines as they stand in the window, saved or not.
//
// The grid: row 0 the captions, rows 1 … n the lines (line i is row i + 1), row n + 1 the
// new-line row where typing a code appends a line; column 0 marks the row being edited with
// "*", then 食品番号, 材料名, 正味量, 準備量, 単位. Codes and amounts are edited in place (codes:
// digits, at most 10; amounts: a decimal number, at most 6 characters; anything else never
// reaches the cell); the unit is chosen in a drop-down laid over its cell.
//
// The window counts as changed after any change of the name, servings, memo, a line's
// ingredient, amount or unit, or the order of the lines; closing a changed dish asks whether to
// save it. A save that fails keeps the window open with its changes and says so.

#include "food/dishes/dish_editor_factory.h"
#include "food/dishes/dish_line_list.h"
#include "food/ingredients/ingredient_choice_owner.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TFilterEdit;
class TFindZaiLite;
class TRyouriFile;
class TStringGridEx;
class TSVCalc;
class TTanniList;
class TTextEdit;
class TZaiFinder;
struct TanniRecord;
struct TCalcFlags;

class TEditRyouri : public QWidget, public IRyouriEditor, public IZaiChoiceOwner {
    Q_OBJECT
public:
    // The window of `RyFile` (not owned), empty until LoadFileData. `AOwner` is not a parent:
    // the main window places the editor.
    TEditRyouri(QWidget* AOwner, TRyouriFile* RyFile);
    ~TEditRyouri() override;

    // Grid columns.
    enum TCol { colMark = 0, colCode, colName, colSyoumi, colJunbi, colTanni, colCount };

    // Fills the window from the document and `lines`; the window counts as unchanged.
    void LoadFileData(const QVector<RyDataRecord>& lines) override;

    // What the lookup pop-up and the finder call.
    QWidget* OwnerForm() override { return this; }
    void AddZai(int PecNo, const QString& ZCode, const QString& ZName) override;
    void ZaiGridRowMoved(int FromIndex, int ToIndex) override;
    void ZaiFinderClose() override;
    int ZaiGridRow() override { return EditingRow; }
    int ZaiGridNewRow() override { return Data.Count() + 1; }
    void SetZaiGridRow(int ARow) override;
    void FocusZaiGrid() override;
    void FocusNetAmount() override;

    TRyData& DataRecord() { return Data; }
    bool Edited() const { return Edit; }
    TRyouriFile* Document() const { return RyFile; }
    TSVCalc* SummaryWindow() const;
    TZaiFinder* Finder() const;
    TFindZaiLite* LookUp() const { return ZaiLookUp; }

    // Commands.
    void BtnSaveClick();
    // Checks the input and saves through the document; false (with the window unchanged and
    // the user told) when the input is refused or the save fails.
    bool SaveRyouri();
    // The input check before saving, evaluating and printing; shows what is missing.
    bool ChkInput();
    // "栄養価集計": the lines into w_CalcData, then the summary window.
    void CalcExecute();
    // "栄養価一覧表", "料理明細表", "料理材料表".
    void BtnEiyouClick();
    void BtnMeisaiClick();
    void BtnZaiListClick();
    // "削除", Alt+↑, Alt+↓, "材料検索".
    void BtnDeleteClick();
    void UpExecute();
    void DownExecute();
    void ZFindExecute();

    TTextEdit* TxtName = nullptr;
    TFilterEdit* TxtNinzu = nullptr;
    QPushButton* BtnCalc = nullptr;
    QPushButton* BtnEiyou = nullptr;
    QPushButton* BtnMeisai = nullptr;
    QPushButton* BtnZaiList = nullptr;
    QPushButton* BtnSave = nullptr;
    QPushButton* BtnSave2 = nullptr;
    QPushButton* BtnClose = nullptr;
    QPushButton* BtnFind = nullptr;
    QPushButton* BtnDelete = nullptr;
    QToolButton* BtnUp = nullptr;
    QToolButton* BtnDown = nullptr;
    QTabWidget* PageControl = nullptr;
    TStringGridEx* ZaiGrid = nullptr;
    QComboBox* TanCombo = nullptr;
    QPlainTextEdit* RyMemo = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Window (dish_editor.cpp).
    void BuildForm();
    void BuildGrid();
    void ConnectControls();
    bool IsLibraryDish() const;
    void SetEdited() { Edit = true; }
    void MemoExit();
    void FocusChanged(QWidget* old, QWidget* now);
    void FormActivate();
    // The servings as typed; 0 when the field holds no number.
    int Ninzu() const;

    // Grid (dish_editor_grid.cpp).
    RyDataRecord* LineOf(int row);
    void WriteRow(int row);
    void RewriteRows();
    void MarkRow(int row);
    // Makes the cell current, running the selection's rules even when it is current already.
    void GoToCell(int row, int col);
    void ZaiGridSelectCell(int ACol, int ARow);
    void ZaiGridCanSelect(int ACol, int ARow, bool& CanSelect);
    void ZaiGridGetEditText(int ACol, int ARow, QString& Value);
    void ZaiGridSetEditText(int ACol, int ARow, const QString& Value);
    void ZaiGridEnter();
    void ZaiGridExit();
    bool ZaiGridKeyPress(QKeyEvent* event);
    void EnterInGrid();
    void EscapeInGrid();
    void WatchCellEditor(QObject* child);
    void CloseCellEditor();
    void EndCellEdit();
    void ResolveCodeCell(int row);
    void PutZai(int PecNo, const QString& ZCode, const QString& ZName);
    void SetZaiData(int row);
    // The amount typed into a cell of the row; false (the cell showing `current` again) when it
    // is no number or no change.
    bool TakeAmount(int row, int col, double current, double& number);
    void SyoumiEdited(int row);
    void JunbiEdited(int row);
    void LoadTanni(int PecNo);
    TanniRecord* FirstUnit();
    void ShowTanCombo(int row);
    void TanComboActivated(int index);
    void TanComboExit();
    void AddNewUnit(int row);
    void PlaceLookUp();
    // The left middle of a row's code cell in window coordinates, where the pop-up points.
    QPoint CodeCellPoint(int row) const;
    void ShowLookUp(int row);
    void SwapRow(int row, int other);
    void MoveLine(int FromIndex, int ToIndex);
    void RowDragged(int FromIndex, int ToIndex);
    // Mouse on the fixed column, where rows are dragged; false to let the grid go on.
    bool FixedColumnMouse(QEvent* event);

    // Evaluation and reports (dish_editor_evaluation.cpp).
    // Writes the lines into w_CalcData; false (logged and told) when they cannot be written.
    bool PrintExecute();
    bool FillCalcData(const QString& operation);
    TCalcFlags DishFlags(const QString& title1) const;

    TRyData Data;
    QString BCode;
    int SctPecNo = 0;
    bool CellEditing = false;
    int EditingRow = 1;
    int EditingCol = 0;
    TRyouriFile* RyFile;
    bool Edit = false;
    std::unique_ptr<TTanniList> TanList;
    QPointer<TSVCalc> CalcForm;
    QPointer<TZaiFinder> ZaiFinder;
    TFindZaiLite* ZaiLookUp = nullptr;

    // The text a cell had when its in-place edit began.
    QString FEditStartText;
    // The last text of the cell being edited that was taken: a refused paste or key goes back to it.
    QString FCellText;
    // The row whose unit the drop-down shows.
    int FUnitRow = 0;
    // Guards while the window changes its own grid, while the grid moves a dragged row, while
    // the unit dialog is open and while the window closes an in-place editor.
    bool FUpdating = false;
    bool FGridMoving = false;
    bool FUnitDialog = false;
    bool FClosingEditor = false;
    bool FApplyingUnit = false;
    int FPressRow = -1;
    // The view of the fixed column and the window's frame inside the main window.
    QPointer<QWidget> FFixedColumn;
    QPointer<QWidget> FFrame;
};

// Makes the dish documents open this editor.
void InstallRyouriEditor();
