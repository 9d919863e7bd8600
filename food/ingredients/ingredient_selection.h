#pragma once

// The ingredient selection window "材料選択" (TZaiSctFrm), where the ingredient master is kept:
// the ingredients listed by food group, diabetes or kidney-diet exchange group or by a part of
// their name; new, edit and delete; moving ingredients to another group by dragging them onto a
// tree node; the ingredient sheet. The main menu opens it alone, after closing every other
// window; when it closes, the prepared amounts of the lines are recalculated for the rates that
// changed, and the main menu returns.
//
// The ingredient finder (TZaiFinder, ingredient_finder.h) is the same window in a small form that hands
// the chosen ingredients to a dish editor.

#include "food/ingredients/ingredient_editor.h"
#include "food/ingredients/ingredient_query.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableView;
class QTreeWidgetItem;
class TTextEdit;
class TZaiListModel;
class TZaiTree;

class TZaiSctFrm : public QWidget, public IZaiEditOwner {
    Q_OBJECT
public:
    explicit TZaiSctFrm(QWidget* parent = nullptr);
    ~TZaiSctFrm() override;

    // Lists again what the window lists (after an editor saved).
    void Refresh() override;

    // Commands.
    void NewClick();
    void OpenExecute();
    void DeleteExecute();
    void PrintClick();
    void SearchClick();
    // Sorts by a column: ascending, or descending when it is sorted ascending already.
    void SortColumn(int column);

    TZaiTree* Tree(TZaiFilter::TGroup group) const;
    TZaiListModel* List() const { return FModel; }
    // The selected list rows, in list order.
    QList<int> SelectedRows() const;
    // What the list shows and how the sheet titles it.
    TZaiFilter ListedFilter() const { return FPrtFilter; }
    QString PrtSubTitle() const { return FPrtSubTitle; }
    bool Filtered() const { return FFiltered; }

    QPushButton* BtnNew = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnClose = nullptr;
    TTextEdit* FilterEdit = nullptr;
    QPushButton* BtnSearch = nullptr;
    QTabBar* Tabs = nullptr;
    QStackedWidget* TreePages = nullptr;
    QTableView* ZaiList = nullptr;
    QLabel* LblSelect = nullptr;
    QPushButton* BtnOpen = nullptr;
    QPushButton* BtnDelete = nullptr;

protected:
    // For the finder: the window in its small form.
    struct TFinderForm {};
    TZaiSctFrm(TFinderForm, QWidget* parent);

    virtual void FormShow();
    // Closing; false keeps the window open.
    virtual bool FormCloseQuery();
    // Double click or Enter on the list.
    virtual void ListActivated();
    // Opens an ingredient editor owned by this window; `PecNo` 0 for a new ingredient.
    void OpenEditor(int PecNo);
    // Selects a tree node; `force` lists again even when it is selected already.
    void SelectNode(TZaiTree* tree, QTreeWidgetItem* node, bool force);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The row under the list with the selection label and the list's buttons.
    QHBoxLayout* BottomBar = nullptr;

private:
    void Build();
    void FillArea();
    void CreateList(const TZaiFilter& filter);
    void TreeChange(TZaiTree* tree, QTreeWidgetItem* node);
    void SelectionChanged();
    void DropOnTree(TZaiTree* tree, QTreeWidgetItem* node, const QList<int>& pecNos);
    // The name condition applies to tree selections: a text is typed and the name filter is on.
    bool NameFilterApplies() const;

    TZaiListModel* FModel = nullptr;
    TZaiTree* FTrees[3] = {};
    TZaiFilter FPrtFilter;
    QString FPrtSubTitle;
    bool FFiltered = false;
    bool FIsUpperSort = true;
    int FSortedCol = -1;
    bool FShown = false;
};

// The one selection window; nullptr when there is none.
TZaiSctFrm* ZaiSctFrm();
// The selection window, created unless it exists, for the main menu to show (after it has closed
// every other window and disabled the "システム" menu). Inside the main window it fills the
// window area.
TZaiSctFrm* CreateIngredientSelection();
