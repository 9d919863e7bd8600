#pragma once

// TfrmEditOrder: the editor of one order document. Its first tab groups the provided meals whose
// menus are ordered (dropped from the provided-meal library), keeps the dealer master and the
// delivery address; the second shows the order lines of a period by day and ingredient, the third
// those of one day by meal and ingredient. Names, quantities, units and dealers of the lines are
// edited in the grids; "保存" stores the name, the address, the lines and the group in one
// transaction, "発注書印刷" prints the order sheets of the tab's lines.

#include "core/master_lists.h"
#include "provision/orders/dealer_master.h"
#include "provision/orders/order_group.h"
#include "provision/orders/order_file.h"
#include "provision/orders/order_lines.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TFilterEdit;
class TOrderFile;
class TStringGridEx;
class TSVFile;
class TTanniList;
class TTextEdit;
class TplDateEdit;

class TfrmEditOrder : public QWidget {
    Q_OBJECT
public:
    // The editor of `order`, opened: its work rows emptied and loaded, the period and the day the
    // current date.
    TfrmEditOrder(QWidget* owner, TOrderFile* order);
    ~TfrmEditOrder() override;

    TOrderFile* OFile() const { return FOrderFile; }
    bool Edited() const { return FEdited; }

    // One line tab: its grid, the lists shown over a cell, its lines and the cell last selected.
    struct TLineTab {
        const TOrderLineTable* Table = nullptr;
        QWidget* Sheet = nullptr;
        TStringGridEx* Grid = nullptr;
        QComboBox* cmbOrderName = nullptr;
        QComboBox* cmbTanName = nullptr;
        QComboBox* cmbDealers = nullptr;
        QPushButton* PrintButton = nullptr;
        TOrderData Lines;
        int CurCol = 0;
        int CurRow = 1;
    };

    QTabWidget* PageControl1 = nullptr;
    QPushButton* BitBtn11 = nullptr; // 保存
    QPushButton* BitBtn7 = nullptr;  // 閉じる

    // The first tab.
    QTreeWidget* PMList = nullptr;
    QPushButton* BitBtn1 = nullptr; // 集計対象から削除
    QTreeWidget* DealersList = nullptr;
    QPushButton* AddDealer = nullptr;
    QPushButton* EditDealer = nullptr;
    QPushButton* DeleteDealer = nullptr;
    TTextEdit* EditName = nullptr;
    TTextEdit* EditTName = nullptr;
    TFilterEdit* EditZip = nullptr;
    TTextEdit* EditAddress1 = nullptr;
    TFilterEdit* EditTel = nullptr;
    TFilterEdit* EditFax = nullptr;

    // The line tabs.
    TplDateEdit* DateEditStart = nullptr;
    TplDateEdit* DateEditEnd = nullptr;
    TplDateEdit* DateEditM = nullptr;
    TLineTab DayTab;
    TLineTab MealTab;

    QDate PeriodStart() const { return FPeriodStart; }
    QDate PeriodEnd() const { return FPeriodEnd; }
    QDate MealDay() const { return FMealDay; }
    // The tab whose grid the shared handlers act on: the day tab while it is active, else the
    // meal tab.
    TLineTab& ActiveLineTab();

    // Grouping: every provided meal of `docs` that may join joins; a refused one is left out
    // without a message.
    void PMListDragDrop(const QList<TSVFile*>& docs);
    void BitBtn1Click();
    // The dealer master, acting at once on Dealers.
    void AddDealerClick();
    void EditDealerClick();
    void DeleteDealerClick();

    // Selecting a cell of a grid: the quantity typed into the cell left is taken, and the list of
    // a name, unit or dealer cell is shown over it.
    void SelectCell(TLineTab& tab, int col, int row);
    // Takes the quantity typed into the tab's current cell into its line.
    void CommitCell(TLineTab& tab);
    // The lists over a cell apply their choice to the line of the current row.
    void ApplyOrderName(TLineTab& tab);
    void UnitChosen(TLineTab& tab, int index);
    void ApplyUnit(TLineTab& tab);
    void ApplyDealer(TLineTab& tab);

    // Period and day changes, as leaving the date boxes makes them.
    void DateEditStartExit();
    void DateEditEndExit();
    void DateEditMExit();

    void BitBtn11Click();
    // Names and saves the document; false when the name dialog was cancelled or the save failed
    // (the window then stays as it was, its changes unsaved).
    bool SaveOrder();
    void PrintClick(TLineTab& tab);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    QWidget* BuildGroupTab();
    void BuildLineTab(TLineTab& tab, const QString& caption, bool byMeal);
    void FormShow();

    // The first tab.
    void LoadInfo();
    void LoadDealers();
    void LoadDealersCombo();
    void LoadOrderGroup();
    bool CheckAddingPMFile(const TSVFile* doc) const;
    void AddGroupItem(const TSVFile* doc);
    void DealersListChange();
    void DealerChanged();
    int SelectedDealer() const;
    TDeliveryAddress CurrentAddress() const;

    // The line tabs.
    void LoadMeal();
    void LoadLines(TLineTab& tab);
    void ShowLines(TLineTab& tab);
    void FillRow(TLineTab& tab, int row);
    void HideLists(TLineTab& tab);
    bool TabLinesAllowed();
    void PageControl1Change(int index);
    bool WriteBack(TLineTab& tab);
    QDate StartOf(const TLineTab& tab) const;
    QDate EndOf(const TLineTab& tab) const;
    OrderDataRecord* LineAt(TLineTab& tab, int row) const;
    void LoadTanniCombo(TLineTab& tab, int PecNo);
    void GridKey(TLineTab& tab, QKeyEvent* event, bool& handled);
    void SetEdited() { FEdited = true; }
    void ShowCaption();

    TOrderFile* FOrderFile;
    TOrderGroup FGroup;
    bool FEdited = false;
    bool FClosed = false;
    bool FChangingTab = false;
    bool FUnitDialog = false;
    bool FApplying = false;
    int FTab = 0;
    QDate FPeriodStart;
    QDate FPeriodEnd;
    QDate FMealDay;
    std::array<TMeal, 4> Meal{};
    int FMealCount = 0;
    std::unique_ptr<TTanniList> TanList;
};

// Makes order documents open in this editor.
void InstallOrderEditor();
