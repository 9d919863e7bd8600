#pragma once

// TfrmBatch: the batch edit dialog "一括編集" of a diary window. Over a period of at most 32 days
// (the end is held within 31 days of the start) it adds one dish to one meal of every day (page
// " 料理追加 ": the dish dropped on the panel or taken in the dish finder) or changes the
// quantities of one meal of every day to 30 to 120 percent (page " 分量変更 "). "実 行" hands the
// work to the diary window and the dialog stays open for the next change; "閉じる" closes it.
//
// The dialog holds the chosen dish by its code and finds it in the dish library again when it
// runs: a dish deleted meanwhile adds nothing. Meals are passed by their code.

#include "controls/period.h"
#include "food/dishes/dish_finder.h"

#include <QPointer>

#include <memory>

class QComboBox;
class QLabel;
class QTabWidget;
class TDecEdit;
class TDropPanel;
class TEditDiary;

class TfrmBatch : public TPeriod, public IRyFinderOwner {
    Q_OBJECT
public:
    // The dialog of the diary window `AOwner`, its dates CStart and CEnd of `Flags`. Shown as a
    // window of its own (not modal); freed when it closes.
    TfrmBatch(TEditDiary* AOwner, const TCalcFlags& Flags);
    ~TfrmBatch() override;

    // The code of the selected meal; 0 when the list is empty.
    int SelectedMealCode() const;
    // The code of the dish to add; 0 for none.
    int DishCode() const { return FDishCode; }
    TRyFinder* Finder() const { return RyFinder; }

    // Takes the first of `docs` as the dish to add when it is a dish; nothing otherwise.
    void Panel1DragDrop(const QList<TSVFile*>& docs);
    // "実 行".
    void Button1Click();
    // "料理検索": the dish finder of the dialog, made once.
    void BitBtn13Click();
    // Closes the dialog (and its dish finder).
    void CloseForm();

    // The dish finder's owner: "追加" takes its selected dish.
    QWidget* FinderOwnerWindow() override { return this; }
    void AddRy(const QList<TSVFile*>& dishes) override;
    void RyFinderClose() override;

    QComboBox* cmbMeal = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    TDropPanel* Panel1 = nullptr;
    QLabel* Panel1Caption = nullptr;
    QPushButton* BitBtn13 = nullptr;
    TDecEdit* DecEdit1 = nullptr;

public slots:
    // Escape closes the dialog as "閉じる" does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TfrmBatch(TEditDiary* AOwner, std::unique_ptr<TCalcFlags> Flags);
    void BuildForm();
    // The meals, in their order.
    void SetFormItem();
    // An end more than 31 days after the start becomes the start + 31 days.
    void LimitPeriod();
    // A percentage is held within 30 and 120.
    void DecEdit1Exit();

    // The record the period dialog reads its dates from, kept for the dialog's life.
    std::unique_ptr<TCalcFlags> CalcFlag;
    QPointer<TEditDiary> FOwner;
    QPointer<TRyFinder> RyFinder;
    int FDishCode = 0;
};
