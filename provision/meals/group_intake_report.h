#pragma once

// TIBIntakePrintMP: the report "栄養摂取状況" of a provided meal's menus against its group
// intake standard. As the person's intake report, without the person block, the percent note
// and the remarks; three subtitle rows (Title1 to Title3) and the table over the whole page.

#include "evaluation/intake_report.h"

class TIBIntakePrintMP : public TIBIntakePrint {
public:
    TIBIntakePrintMP(TGunPrint* Gun, const TCalcFlags& Flags, TIBNutrition* IBVal);

    void PrintMain(TQXPageSize Size) override;

protected:
    void SetGridTitle(TQXGridEx& Grid) override;
};
