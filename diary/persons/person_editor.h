#pragma once

// TEditParsonal "個人情報": the editor of one person. Tab "基本情報" holds three pages: the basic
// data (name, age in years or months, sex, menstruation, pregnancy or lactation, height, weight,
// activity level, memo), the intake standard with the energy requirement, and the intake goals.
// Tab " ダイアリー " holds the person's own diary (TPDiary).
//
// A new person, or one whose diary is gone, gets its standard and goals derived from the
// reference tables at once and a new diary, which goes again when the editor closes without a
// save. After a change of the basic data, the standard and goal pages first ask whether to derive
// them again. Those pages need a name, a height and a weight. Saving writes the diary, then the
// person; a save that fails or is refused keeps the window open with its changes.

#include "core/nutrition_values.h"
#include "core/types.h"
#include "diary/intake/activity_items.h"

#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class TDecEdit;
class TDiFile;
class TIBRowsView;
class TISRowsView;
class TPDataFile;
class TPDiary;
class TTextEdit;

class TEditParsonal : public QWidget {
    Q_OBJECT
public:
    // The editor of `PDFile`, or none when its diary cannot be shown (the user was told).
    static TEditParsonal* Make(QWidget* AOwner, TPDataFile* PDFile);
    ~TEditParsonal() override;

    // The record and lists as edited.
    const PData& Data() const { return FPData; }
    TIBNutrition& Standard() { return FIBN; }
    TISNutrition& Goals() { return FISN; }
    TDiFile* DiaryFile() const { return FDFile; }
    TPDiary* DiaryWindow() const { return PDiary; }

    bool Edited = false;
    bool BDataEdited = false;
    bool IBEmpty = true;
    bool ISEmpty = true;

    // The top tabs and the pages of the basic-data tab.
    QTabBar* PDchgTab = nullptr;
    QStackedWidget* TopStack = nullptr;
    QWidget* ParsonalPanel = nullptr;
    QWidget* DiaryPanel = nullptr;
    QTabWidget* PageControl2 = nullptr;

    TTextEdit* EditName = nullptr;
    TDecEdit* EditOlder = nullptr;
    QComboBox* CmbSelectUnit = nullptr;
    QComboBox* CmbSex = nullptr;
    QGroupBox* MensChkBox = nullptr;
    QRadioButton* ChkMensYes = nullptr;
    QRadioButton* ChkMensNo = nullptr;
    QComboBox* CmbPreg = nullptr;
    TDecEdit* EditHeight = nullptr;
    TDecEdit* EditWeight = nullptr;
    QLabel* LabelBMI = nullptr;
    QComboBox* CmbActive = nullptr;
    QLabel* ActCaption = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    QLabel* LblEne = nullptr;
    QPushButton* Button1 = nullptr; // 身体情報に基づいて再設定
    TIBRowsView* IBRows = nullptr;
    TISRowsView* ISRows = nullptr;

    QPushButton* BtnSave = nullptr;
    QPushButton* BtnClose = nullptr;

    // "保存" after its question: the input check, the diary, then the person. False, with the
    // changes kept, when refused or not written (the user told).
    bool SaveData();
    // The name, height and weight are there; otherwise the user is told which is missing.
    bool CheckInput();
    // Shows page `index` of the basic-data tab as the user's choice does.
    void ChoosePage(int index);
    // 身体情報に基づいて再設定: the energy dialog.
    void Button1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TEditParsonal(QWidget* AOwner, TPDataFile* PDFile);
    bool OpenDiary();
    void InitControls();
    void ShowData();
    void ShowIB();
    void ShowIS();
    void ShowCaption();

    // What the user does on the basic-data page.
    void NameExit();
    void AgeExit();
    void UnitChange();
    void SexChange();
    void MensYesClick();
    void MensNoClick();
    void PregChange();
    void HeightWeightExit();
    void ActivityChange();
    void MemoExit();
    void SetPregIndex(int index);
    void TakePregAway();
    void TakeMensAway();
    void BasicChanged();

    void LoadActComboItem();
    void SetActItems(int level);
    void RefreshTexts();
    bool Months() const;
    double AgeForLevels() const;
    void Recalculate();
    void TopTabChange(int index);

    TPDataFile* FPFile;
    TDiFile* FDFile = nullptr;
    // The diary was made by this editor and no saved person names it yet.
    bool FDiaryMade = false;
    PData FPData;
    TIBNutrition FIBN;
    TISNutrition FISN;
    std::vector<std::unique_ptr<IBNutritions>> FIBEntries;
    std::vector<std::unique_ptr<ISNutritions>> FISEntries;
    TActItems ActItems;
    TPDiary* PDiary = nullptr;
    int FEnergyIndex = -1;
    int FShownPage = 0;
    bool FLoading = false;
    bool FClosed = false;
};
