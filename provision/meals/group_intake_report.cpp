/*
 * Prints the group intake table. PrintMain hands PrintReportEx a callback that fills three
 * subtitles and one grid spanning the page, with rows taken from the inherited IBIRec.
 */
#include "provision/meals/group_intake_report.h"

#include "evaluation/summary_report.h"
#include "pdf/report/report_document.h"

namespace {

const QString kClassName = QStringLiteral("TIBIntakePrintMP");

// The table's font size on a page of `size`.
float TableFontSize(TQXPageSize size)
{
    // Both A4 orientations share 9, while A3 gets 11 in portrait and 10 in landscape; a size not
    // listed falls to 13.
    switch (size) {
    case TQXPageSize::psA4tate:
    case TQXPageSize::psA4yoko:
        return 9;
    case TQXPageSize::psA3tate:
        return 11;
    case TQXPageSize::psA3yoko:
        return 10;
    default:
        return 13;
    }
}

} // namespace

TIBIntakePrintMP::TIBIntakePrintMP(TGunPrint* Gun, const TCalcFlags& Flags, TIBNutrition* IBVal)
    : TIBIntakePrint(Gun, Flags, IBVal, nullptr)
{
}

void TIBIntakePrintMP::SetGridTitle(TQXGridEx& Grid)
{
    SetIntakeGridTitle(Grid, nullptr);
}

void TIBIntakePrintMP::PrintMain(TQXPageSize Size)
{
    PrintReportEx(kClassName, Size, CFlag, QStringLiteral("栄養摂取状況"), 3, [this, Size](TMVTPdfEx& pdf) {
        pdf.SubTitle(0).Value = CFlag.Title1;
        pdf.SubTitle(1).Value = CFlag.Title2;
        pdf.SubTitle(2).Value = CFlag.Title3;
        auto* main = pdf.PrintItemAs<TQXGridEx>(pdf.AddGrid());
        main->SetPrintItemRect(0, 0, 100, 100);
        main->SetDefaultFontSize(TableFontSize(Size));
        // The call is virtual, so a further subclass can change the headings without repeating
        // PrintMain.
        SetGridTitle(*main);
        AddIntakeRows(*main, IBIRec);
        pdf.Print();
    });
}
