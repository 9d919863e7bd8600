#pragma once

// TfrmEditProvideMeal: the editor of one provided meal, on four tabs: " 基本情報 " (the eating
// groups and, on the sheet "栄養給与基準", the group intake standard computed from them),
// " 食品構成 " (the composition plan and base), " ダイアリー " (the menu calendar, a TMPDiary) and
// " 食数・各種報告書 " (the meal counts and the reports). It opens on the calendar.
//
// "保存" names the document and writes it in steps, each in its own transaction: the document
// with its groups and standard, the calendar with its day menus, the meal counts, the
// composition base and plan. A step that fails leaves its tables as they were while the others
// are still written; the editor then tells the user and keeps its unsaved mark, so the closing
// question comes again. Closing with unsaved changes (of the editor or the calendar) asks
// whether to save; a cancelled name dialog or a failed save keeps the window open.

#include "provision/meals/group_lists.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QPushButton;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TDiFile;
class TFormPanel;
class TIBRowsView;
class TKouseiPage;
class TMPDiary;
class TPCountPage;
class TProvideMealFile;

class TfrmEditProvideMeal : public QWidget {
    Q_OBJECT
public:
    TfrmEditProvideMeal(QWidget* AOwner, TProvideMealFile* PFile);
    ~TfrmEditProvideMeal() override;

    bool Edited = false;
    bool BDataEdited = false;
    int CalcPercent = 100;
    int CalcMethod = 0;
    TProvideMealFile* FPFile;
    TDiFile* FDFile = nullptr;
    TRecipient FRData;
    TGroupIBNutrition FIBN;

    QPushButton* BtnSave = nullptr;
    QPushButton* BtnClose = nullptr;
    QTabBar* PDchgTab = nullptr;
    QStackedWidget* Pages = nullptr;
    QWidget* ParsonalPanel = nullptr;
    TKouseiPage* KouseiPanel = nullptr;
    TFormPanel* DiaryPanel = nullptr;
    TPCountPage* PCountPanel = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* IBSeet = nullptr;
    QTreeWidget* ListRecipients = nullptr;
    QPushButton* btnAddRecipient = nullptr;
    QPushButton* btnEditRecipient = nullptr;
    QPushButton* btnDeleteRecipient = nullptr;
    TIBRowsView* IBPanel = nullptr;
    QPushButton* BitBtn4 = nullptr; // 印刷 of the standard

    // The embedded calendar window; none once it has gone.
    TMPDiary* DiaryWindow() const;

    void AddRecipient();
    void EditRecipient();
    void DeleteRecipient();
    // Shows a tab (0 to 3) as a click on it does.
    void PDchgTabChange(int index);
    // The sheet of the first tab changed: the standard sheet asks for the recalculation while
    // the groups changed since the standard was computed.
    void PageControl2Change();
    // "保存" after its question.
    void BtnSaveClick();
    // Names and saves the document; false when the name dialog was cancelled or a step failed
    // (the user told; the unsaved mark stays).
    bool SaveData();
    // Whether anything is unsaved: the editor's changes or the calendar's.
    bool Unsaved() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    QWidget* BuildGroupSheet();
    QWidget* BuildStandardSheet();
    void FormCreate();
    void FormShow();
    void OpenDiary();
    // The document's caption, on this window and on its diary window.
    void ShowCaption();
    void SetRList(QTreeWidgetItem* item, const TRecipients& rec);
    void SortRecipients();
    PRecipient SelectedRecipient() const;
    // The sum of the visible standard's values is above 0.
    bool CheckIBData();
    void SetEdited() { Edited = true; }

    bool FShown = false;
    bool FClosed = false;
    int FIBSheetIndex = 1;
};

// Makes provided meals open in this editor, and their calendars in the provided-meal diary
// windows.
void InstallProvideMealEditor();
