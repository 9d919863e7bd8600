#pragma once

// The ingredient editor "材料編集" (TFrmZaiEdit) and this edition's editor with the page of order
// names (TFrmRVKZaiEdit). It edits one row of zmst: food number, name, category, the three group
// codes, one value per nutrient of the property table, the refuse and weight-change rates, and
// the units of use (tan_m); this edition's editor also the order names (OrderNameList).
//
// Saving checks the input, fills a content record (TZaiContent) from the fields and hands it to
// the writer of the master (TZaiWriter), which writes everything in one transaction on the
// shared connection: the row of zmst, a row of w_chg_zai when an existing ingredient's rates
// changed (the selection window recalculates the prepared amounts from it when it closes), the
// units and the order names. A failure rolls all of it back and tells the user; the window keeps
// its changes.

#include "food/ingredients/ingredient_content.h"
#include "food/ingredients/ingredient_reader.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TFilterEdit;
class TOrderNamePage;
class TTextEdit;
class TUnitPage;
struct GunRecord;

// The window that opens ingredient editors; an editor calls Refresh after a successful save.
class IZaiEditOwner {
public:
    virtual ~IZaiEditOwner() = default;
    virtual void Refresh() = 0;
};

class TFrmZaiEdit : public QWidget {
    Q_OBJECT
public:
    // `ZaiCode` carries the ingredient's PecNo as text; empty opens a new ingredient. `AOwner`
    // (which may implement IZaiEditOwner) is only called back, never a parent.
    TFrmZaiEdit(QWidget* AOwner, const QString& ZaiCode);
    ~TFrmZaiEdit() override;

    // The window state.
    QString ZaiCode() const { return FZaiCode; }
    int PecNo() const { return FPecNo; }
    bool Edited() const { return FEdited; }

    // Input check and writing; true when everything was written.
    bool Save();
    // The ingredient as the fields hold it.
    virtual TZaiContent Content() const;
    // "初期値に戻す".
    void ResetClick();

    // One value row: nutrient (in property order), then refuse rate, then weight-change rate.
    struct ValueRow {
        QLabel* Caption = nullptr;
        TFilterEdit* Edit = nullptr;
        QLabel* Unit = nullptr;
        QString FieldName; // empty for the two rates
        QString Format;
        int Digit = 0;
    };
    const std::vector<ValueRow>& ValueRows() const { return FRows; }
    TFilterEdit* RefEdit() const { return FRows.at(FRows.size() - 2).Edit; }
    TFilterEdit* WcaEdit() const { return FRows.back().Edit; }

    TFilterEdit* EditZai = nullptr;
    TTextEdit* EditName = nullptr;
    QComboBox* CmbGun = nullptr;
    QComboBox* CmbTou = nullptr;
    QComboBox* CmbZin = nullptr;
    QComboBox* CmbKubun = nullptr;
    QPushButton* Reset = nullptr;
    QPushButton* BtnSave = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget* ValuePage = nullptr;
    QWidget* OtherPage = nullptr;
    TUnitPage* TanPage = nullptr;

protected:
    virtual void LoadData();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void SetEdited() { FEdited = true; }

private:
    void FormShow();
    void BuildValueRows();
    void FillLists();
    // The ingredient's row of `source` on the read connection; logs `logLine` and gives false
    // when it cannot be read (an empty `row` when there is none).
    bool ReadRow(TZaiSource source, const QString& logLine, std::optional<TZaiContent>& row);
    // Shows a row of zmst or Zmst2 in the fields; the food number shown is `code`.
    void ShowRow(const TZaiContent& row, const QString& code);
    void LoadTan();
    void CodeLeft();
    void ValueLeft(const ValueRow& row);
    bool CheckInput();
    // The food number is taken by some row of zmst; fails when that cannot be answered.
    bool CodeInUse(const QString& code, bool& inUse);
    void BtnSaveClick();
    bool Warn(const QString& message, QWidget* field);

    QPointer<QWidget> FOwner;
    QString FZaiCode;
    int FPecNo = 0;
    bool FEdited = false;
    bool FShown = false;
    bool FCheckingRefuse = false;
    QString FRefuseText = QStringLiteral("0");
    std::vector<ValueRow> FRows;
};

class TFrmRVKZaiEdit : public TFrmZaiEdit {
    Q_OBJECT
public:
    TFrmRVKZaiEdit(QWidget* AOwner, const QString& ZaiCode);

    TOrderNamePage* HTPage = nullptr;

    TZaiContent Content() const override;

protected:
    void LoadData() override;

private:
    void LoadHT();
};
