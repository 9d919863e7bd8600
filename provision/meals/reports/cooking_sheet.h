#pragma once

// TCKOndatePrint: the cooking instruction sheet "献立指示書" of a provided meal, one page per day
// of the period: meal by meal the persons to serve (recipients and staff of that day and meal),
// every dish (with its memo when asked) and every ingredient with its prepared and net amount
// per person and for all persons, in the ingredient's unit. Its rows come from the saved query
// P_ChouriKondate over w_CalcData and w_CalcDataRymemo, which the editor has filled.

#include "core/types.h"

#include <QDate>
#include <QString>

#include <vector>

class TQXGridBase;

// One line of the sheet.
struct DataRec {
    QDate Date;
    int meal_no = 0;
    QString meal_Name;
    int ninzu = 0;
    int ry_sortNo = 0;
    int ry_Code = 0;
    QString Ry_Name;
    int Z_sortNo = 0;
    QString Z_Name; // the ingredient's code, a blank, its name
    double syoumi = 0;
    double Junbi = 0;
    QString Tanni;
    QString Memo;
};
using PDataRec = DataRec*;

class TCKOndatePrint {
public:
    TCKOndatePrint() = default;
    virtual ~TCKOndatePrint() = default;
    TCKOndatePrint(const TCKOndatePrint&) = delete;
    TCKOndatePrint& operator=(const TCKOndatePrint&) = delete;

    // Reads the lines and prints one page per day on Flags.PageSize (MainTitle, Title1, DCode;
    // Flag1 prints the dish memos), then opens the file.
    virtual void PrintMain(const TCalcFlags& Flags);

    // The lines read, followed by one empty record that ends every run.
    int RecCount = 0;
    std::vector<DataRec> RecData;
    bool MemoOut = false;
    int ZaiRowCnt = 0;

protected:
    virtual void GetData();
    virtual void SetGridTitle(TQXGridBase& Grid);
    virtual void AddDishRow(TQXGridBase& Grid, int Index);
    virtual void AddMealRow(TQXGridBase& Grid, int Index);
    virtual void AddIngredientRow(TQXGridBase& Grid, int Index);
};
