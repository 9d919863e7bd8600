#pragma once

// TEdit_Ko: the menu editor "献立作成", the window in which one menu is composed from dishes.
// It is the dish library window over the dishes of the menu (TKo_RyouriFiles, kept on the
// menu's work rows): a tab "全て" shows the tree of the meals and their dishes beside the PFC
// ratios and the share of animal protein, one tab per meal shows that meal's dishes as a list.
// Beside both stand the nutrient sums of the tab (one meal or the day) and the buttons that move
// a dish up or down in its meal (Alt+↑, Alt+↓).
//
// Dishes come new (料理作成), from the dish finder (料理検索, its "追加" adds to the meal of the
// tab), pasted or dropped from the dish library or another menu; they are opened in the dish
// editor, renamed, moved between meals, cut, copied, deleted and exported. "栄養価集計" and
// "計算" open the summary window, "明細表印刷" prints the menu detail list, "保存" names and saves
// the menu (a day menu of a diary is marked for its diary's save instead).
//
// The window counts as changed after every change of the dishes; closing a changed menu asks
// whether to save it. A save that fails or a name dialog that is cancelled keeps the window
// open with its changes. The day-menu editors of the diaries derive from this window; what
// differs for them goes through the virtual operations and the menu's SaveKind.

#include "food/dishes/dish_finder.h"
#include "controls/input_name.h"

#include <QPointer>
#include <QVector>

#include <memory>

class QLabel;
class QTabBar;
class QTreeWidget;
class TKoFile;
class TKo_RyouriFiles;
class TSVCalc;

class TEdit_Ko : public TListRy, public IRyFinderOwner, public IInputNameOwner {
    Q_OBJECT
public:
    // The window of `ParentKo` (not owned) over its dishes `dishes` (owned). `AOwner` is not a
    // parent: the main window places the editor. Empty until FormCreate.
    TEdit_Ko(QWidget* AOwner, TKoFile* ParentKo, std::unique_ptr<TKo_RyouriFiles> dishes);
    ~TEdit_Ko() override;

    // Fills the window: tree, list columns, sums, tabs, caption, the window menu, the PFC ratios,
    // and numbers the dishes of every meal 1, 2, 3 … Whoever makes the window calls it once,
    // after the constructor.
    virtual void FormCreate();

    TKoFile* ParentKo() const { return Ko; }
    TKo_RyouriFiles* KoRyFiles() const { return KoRyFs.get(); }
    bool Edited() const { return Edit; }
    TSVCalc* SummaryWindow() const;
    TRyFinder* Finder() const;
    // The meal code of each tab: 0 for "全て", then the code of each meal.
    const QVector<int>& TabMealCode() const { return FTabMealCode; }
    // The meal code of the selected tab.
    int CurrentMealCode() const;
    // Selects the tab of that meal code; false when there is none.
    bool SelectMealTab(int mealCode);

    // The store changed: the views are built again, the window counts as changed, and the
    // ratios and sums follow.
    void DataChange(TSVFile* chgRoot) override;
    void FormActivate() override;
    // A meal switches to its tab; a dish opens in the dish editor.
    void OpenFile() override;
    // The tree: "食事", the meals in their order, under each its dishes in their order.
    void MakeTree() override;
    // The dishes (and other documents) of the meal `RootCode`, in their order.
    void MakeList(int RootCode) override;
    void ShowFileInfo() override;
    // Deletes as the library does, then numbers the dishes of every meal again.
    void FileDeleteExecute() override;
    // On a meal tab the selected rows of the list; on "全て" the selected dish of the tree.
    QList<TSVFile*> SelectedFiles() const override;
    // The meal that is selected, or that of the selected dish.
    TSVFile* PasteFolder() const override;

    // Commands.
    void UpExecute();
    void DownExecute();
    void FileFindExecute();
    // 栄養価集計 and 明細表印刷 of the menu; the day-menu editor titles them with its diary and day.
    virtual void CalcExecute();
    virtual void BitBtn12Click();
    void BitBtn11Click();

    // Columns "栄養素" and "一日計", one row per visible nutrient.
    virtual void InitNutritionSums();
    // The sums of the dishes of meal `MealCode` (of all dishes for 0), the column captioned by
    // the tab ("朝食計") or "一日計".
    virtual void ShowNutritionSums(int MealCode);
    // The PFC ratios and the share of animal protein of the whole menu; "0.0%" in all four when
    // there is no energy or anything fails.
    virtual void EasyCalc();
    // "全て", then one tab per meal of the store, in the store's order, with its code.
    virtual void MakeMealTabs();
    // Names and saves the menu, or marks a day menu for its diary. False when the name dialog
    // was cancelled or the save failed (the user told); the window keeps its changes then.
    virtual bool SaveMenu();
    // Gives the dishes of every meal the places 1, 2, 3 … in their order (dishes of one place
    // keep the store's order), in one transaction; a meal with one dish keeps its place.
    virtual void RenumberSortNo();

    // The dish finder's owner.
    QWidget* FinderOwnerWindow() override { return this; }
    void AddRy(const QList<TSVFile*>& dishes) override;
    void RyFinderClose() override;
    // The name dialog's owner: the name typed for the save.
    void NameDocument(const QString& name) override;

    QTabBar* TabControl1 = nullptr;
    QTreeWidget* NutritionSums = nullptr;
    QLabel* lblPRate = nullptr;
    QLabel* lblFRate = nullptr;
    QLabel* lblCrate = nullptr;
    QLabel* lblProRate = nullptr;
    QAction* Up = nullptr;
    QAction* Down = nullptr;
    QAction* FileFind = nullptr;
    QAction* Calc = nullptr;
    QToolButton* BtnUp = nullptr;
    QToolButton* BtnDown = nullptr;
    QToolButton* BitBtn11 = nullptr; // 保存
    QToolButton* BitBtn12 = nullptr; // 明細表印刷
    QToolButton* BitBtn13 = nullptr; // 料理検索
    QToolButton* BitBtn14 = nullptr; // 栄養価集計

protected:
    void TreeView1Change() override;
    // A drop on a dish goes to its meal.
    TSVFile* DropTarget(QWidget* view, const QPoint& pos) const override;
    void closeEvent(QCloseEvent* event) override;

    bool Edit = false;
    TKoFile* Ko;
    std::unique_ptr<TKo_RyouriFiles> KoRyFs;
    QVector<int> FTabMealCode;
    QPointer<TSVCalc> CalcForm;
    QPointer<TRyFinder> RyFinder;

private:
    void BuildForm();
    void TabControl1Change(int index);
    TSVFile* CurrentMeal() const;
    bool IsDayMenu() const;
    void Reorder(bool up);
    // Closes the dish editors of the menu's dishes; false when one stays open.
    bool CloseDishEditors();
    // Fills w_CalcData from the work rows; false (the user told) when it cannot.
    bool FillCalcTable();
    void ShowCaption();

    QString FTypedName;
    // The window has closed and closed its menu; the menu may go before the window is deleted.
    bool FClosed = false;
};

// Makes the menu documents open this editor.
void InstallKoEditor();
