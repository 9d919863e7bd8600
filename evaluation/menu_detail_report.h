#pragma once

// TMeisaiPrint: the menu detail list "献立明細表". Every ingredient line of the menus in the
// shared calculation table w_CalcData, read through the saved query P_ko_meisai, day by day,
// grouped by meal and dish, with its net grams and the visible nutrients per person, and with
// dish ("料理計"), meal ("食事計") and day ("日計") totals. PrintMain prints one table per day,
// each on its own page, on the single-grid report document; ClipBordOut puts the same lines on
// the clipboard as tab-separated text.
//
// Totals are sums of the values as printed. A dish is told apart by its place in the meal and
// its code, so two dishes that share a place never share a total. The lines are read whole on
// the reports' read-only connection before anything is printed or copied: a failed read prints
// and copies nothing.

#include "core/types.h"

#include <QDate>
#include <QString>

#include <vector>

class TQXGrid;

// One line of P_ko_meisai.
struct KoMeisaiRec {
    QDate Date;
    QString Date_Txt;
    int meal_no = 0;
    QString meal_Name;
    int ry_sortNo = 0;
    int Ry_Code = 0;
    QString Ry_Name;
    int Z_sortNo = 0;
    QString Z_Name;                // food number, a blank and the ingredient's name
    double syoumi = 0;             // net grams per person
    std::vector<double> Nutrition; // one value per nutrient definition, in their order
};

class TMeisaiPrint {
public:
    virtual ~TMeisaiPrint() = default;

    // Reads the lines and shows the list as a PDF file: page size Flags.PageSize, title
    // MainTitle (or "献立明細表"), subtitles Title1 to Title3 and, for a diary (DCode not 0), the
    // day. False, with the user told and nothing printed, when the lines cannot be read or there
    // are none.
    virtual bool PrintMain(const TCalcFlags& Flags);
    // Reads the lines and puts ClipText on the clipboard; false as PrintMain.
    bool ClipBordOut(const TCalcFlags& Flags);
    // The lines read, as the clipboard gets them: a header, then one line per record, fields
    // separated by tabs, lines ended by CR LF.
    QString ClipText() const;

    int RecCount = 0;
    std::vector<KoMeisaiRec> RecData;
    // The running totals of the day, the meal and the dish: one per nutrient definition (of the
    // values as printed; 0 for a hidden nutrient), then the net grams.
    std::vector<double> DaySum;
    std::vector<double> MealSum;
    std::vector<double> RySum;

protected:
    // Reads every line of P_ko_meisai; false (logged) when the connection or the query fails or
    // a line cannot be read, with RecData empty then.
    virtual bool GetData();
    // Empties the grid and gives it the title rows.
    virtual void SetGridTitle(TQXGrid& Grid);
    virtual void AddMealRow(TQXGrid& Grid, int i);
    virtual void AddDishRow(TQXGrid& Grid, int i);
    virtual void AddIngredientRow(TQXGrid& Grid, int i);
    virtual void AddDishTotalRow(TQXGrid& Grid);
    virtual void AddMealTotalRow(TQXGrid& Grid);
    virtual void AddDayTotalRow(TQXGrid& Grid);

private:
    // GetData, and the user told when it fails or finds nothing.
    bool ReadForOutput();
};
