#pragma once

// TfrmKoseiBase "食品群別荷重平均成分表": the modal editor of a provided meal's composition base,
// the nutrients of 100 g of every food group. The grid is edited cell by cell or computed from
// the menus of the document's calendar over a period; "設定" (or "はい" to the closing question)
// stores it into the caller's records and gives mrOk, anything else leaves them as they were
// (mrCancel). Hidden nutrients are kept, computed and copied like the others.

#include "provision/meals/composition.h"

#include <QDate>
#include <QDialog>

#include <functional>

class QPushButton;
class TStringGridEx;

class TfrmKoseiBase : public QDialog {
    Q_OBJECT
public:
    using TFillPeriod = std::function<bool(const QDate& start, const QDate& end)>;
    // Over `KouseiBase`, the records of the caller (not copied); `fillPeriod` fills w_CalcData
    // with the calendar's day menus of a period.
    TfrmKoseiBase(QWidget* AOwner, const QString& documentName, TFillPeriod fillPeriod, TBaseNutValues& KouseiBase);

    TStringGridEx* KoseiGrid = nullptr;
    QPushButton* BitBtn3 = nullptr; // クリップボードへコピー
    QPushButton* btnCalc = nullptr; // 献立から計算する
    QPushButton* BitBtn2 = nullptr; // 印刷
    QPushButton* BitBtn4 = nullptr; // 設定
    QPushButton* BitBtn5 = nullptr; // 閉じる
    bool Edited = false;

    // 献立から計算する: asks for a period and computes the grid from its menus.
    void btnCalcClick();
    // 印刷: the sheet "食品群別荷重平均成分表" of the grid's texts.
    void BitBtn2Click();
    // The grid into the records.
    void StoreGrid();
    QString ClipText() const;

public slots:
    void reject() override;

private:
    void CreateGrid();
    void SelectCell(int col, int row, int prevCol, int prevRow);

    QString FDocumentName;
    TFillPeriod FFillPeriod;
    TBaseNutValues& KoseiBases;
    QString FCellText;
    bool FFilling = false;
    bool FClosing = false;
};
