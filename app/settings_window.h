#pragma once

// The settings window "設定": which nutrients the program shows (in the ingredient and dish
// calculations, and in the intake-standard views and prints), whether reports print their date,
// and in this edition how the persons served are addressed and the titles of the three stamp
// boxes. It stands alone ("システム" is disabled while it is open) and stores everything when
// it closes; a part that cannot be stored is logged and told once, and the window still closes.

#include <QList>
#include <QString>
#include <QWidget>

class QGroupBox;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTreeWidget;
class TTextEdit;

namespace cfgmsg {
inline const QString Caption = QStringLiteral("設定");
inline const QString SaveFailed =
    QStringLiteral("設定の一部を保存できませんでした。\r保存できなかった設定は、次回の起動時には元に戻ります。");
} // namespace cfgmsg

// The product line's window: the nutrient lists, the print date and the calculation basis.
class TConfigForm : public QWidget {
    Q_OBJECT
public:
    explicit TConfigForm(QWidget* parent = nullptr);

    QTabBar* Tabs = nullptr;
    QWidget* Panel1 = nullptr; // nutrients of the food composition table
    QWidget* Panel2 = nullptr; // print date (and the hidden calculation basis)
    QWidget* Panel3 = nullptr; // nutrients of the intake standard
    QTreeWidget* ListView1 = nullptr;
    QTreeWidget* ListView2 = nullptr;
    QRadioButton* RadPrintYes = nullptr;
    QRadioButton* RadPrintNo = nullptr;
    QRadioButton* RadSyou = nullptr;
    QRadioButton* RadJun = nullptr;

protected:
    virtual void FormShow();
    virtual void TabsChange(int index);
    virtual void AddTabs();
    // The print date and the nutrients of ListView1; false when a part could not be stored.
    virtual bool SaveSettings();
    // The steps of closing, in their order; false when a part could not be stored.
    bool FormClose();

    void ShowNutrientList();
    void ShowPrintDate();
    void ShowIntakeList();
    QList<bool> TakeNutrientChecks() const;
    QList<bool> TakeIntakeChecks() const;
    bool SaveIntakeVisibility();

    // A page of the tab control (the panels lie at one place; a tab brings one to the front).
    void AddPage(QWidget* panel);
    void ShowPage(QWidget* panel);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QStackedWidget* FPages = nullptr;
    QGroupBox* FCalcGroup = nullptr;
    bool FShown = false;
    bool FClosed = false;
};

// This edition's window: the tab "印刷設定" holds the names of the stamp boxes, and the print date
// moves to the added tab "その他の設定".
class TRVKConfigForm : public TConfigForm {
    Q_OBJECT
public:
    explicit TRVKConfigForm(QWidget* parent = nullptr);

    QWidget* Panel4 = nullptr;
    TTextEdit* CallingUser = nullptr;
    TTextEdit* Stamp1 = nullptr;
    TTextEdit* Stamp2 = nullptr;
    TTextEdit* Stamp3 = nullptr;

protected:
    void FormShow() override;
    void TabsChange(int index) override;
    void AddTabs() override;
    bool SaveSettings() override;
};
