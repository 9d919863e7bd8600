// The dish editor's evaluation and reports: the lines of the window (saved or not) go into the
// shared calculation table w_CalcData as grams per serving, then the summary window or a report
// reads them. The ingredient list reads the window alone.

#include "food/dishes/dish_editor.h"

#include "controls/filter_edit.h"
#include "controls/text_edit.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "evaluation/calc_data.h"
#include "evaluation/summary_window.h"
#include "food/dishes/dish.h"
#include "food/dishes/dish_amounts.h"
#include "food/dishes/dish_ingredient_report.h"
#include "food/dishes/dish_messages.h"
#include "food/dishes/dish_nutrient_reports.h"
#include "food/dishes/reference_amount_dialog.h"
#include "platform/db/connection.h"

#include <QPlainTextEdit>

// Turns the open dish into input for the evaluation, two printed reports and an ingredient list.
// Each handler first ends the cell edit and runs ChkInput, and stops when that fails. The
// evaluation and both reports then refill the shared table through FillCalcData and go on only if
// it returns true, so they never run on a failed fill. DishFlags tells them which dish is meant
// and under what title.
TCalcFlags TEditRyouri::DishFlags(const QString& title1) const
{
    TCalcFlags flags;
    flags.FileType = RyFile->FileType();
    flags.RCode = RyFile->FileCode();
    flags.Title1 = title1;
    return flags;
}

bool TEditRyouri::FillCalcData(const QString& operation)
{
    db::Connection* con = SharedConnection();
    // Every failure logs its own line but shows the user the same message, and returns false so
    // that callers just stop.
    const auto fail = [](const QString& line) {
        SVLog(line);
        ShowError(msg::DishCalcNotWritten);
        return false;
    };
    if (!con || !con->IsOpen())
        return fail(QStringLiteral("TEditRyouri-[w_CalcData]Open-Error"));
    TCalcDataWriter writer(*con);
    if (!writer.Begin())
        return fail(QStringLiteral("TEditRyouri.CalcExecute-DeleteQueryExeCute-ADOCommandExecute ERR!"));
    const int ninzu = Ninzu();
    for (int i = 0; i < Data.Count(); ++i) {
        const RyDataRecord* line = Data.Items(i);
        if (!writer.Append(DishCalcRow(line->Code, line->ZaiCode, line->PecNo, i,
                                       GramsPerServing(line->Syoumi, line->Juuryou, ninzu))))
            return fail(QStringLiteral("TEditRyouri.%1-[w_CalcData]Write-Error").arg(operation));
    }
    // Reached only when every line was appended; a failed append returns before the commit.
    if (!writer.Commit())
        return fail(QStringLiteral("TEditRyouri.%1-[w_CalcData]Write-Error").arg(operation));
    return true;
}

bool TEditRyouri::PrintExecute()
{
    return FillCalcData(QStringLiteral("PrintExecute"));
}

void TEditRyouri::CalcExecute()
{
    // A typed amount reaches its line in Data only when the edit ends, so without this the old
    // amount would be evaluated.
    EndCellEdit();
    if (!ChkInput() || !FillCalcData(QStringLiteral("CalcExecute")))
        return;
    TSVCalc::Execute(this, DishFlags(TxtName->text()), CalcForm);
}

void TEditRyouri::BtnMeisaiClick()
{
    EndCellEdit();
    if (!ChkInput() || !PrintExecute())
        return;
    TCalcFlags flags = DishFlags(TxtName->text());
    flags.PageSize = int(TQXPageSize::psA3yoko);
    TRMeisaiPrint().PrintMain(flags);
}

void TEditRyouri::BtnEiyouClick()
{
    EndCellEdit();
    if (!ChkInput() || !PrintExecute())
        return;
    TCalcFlags flags = DishFlags(QStringLiteral("料理名 : ") + TxtName->text());
    flags.PageSize = int(TQXPageSize::psA3tate);
    // Whatever the dialog's answer, the list is printed for the amount it leaves.
    double grams = 100;
    // The list is for 100 unless the dialog changes the variable.
    TFrmParGram(this, grams).exec();
    TREiyouPrint().PrintMain(flags, grams);
}

void TEditRyouri::BtnZaiListClick()
{
    EndCellEdit();
    if (!ChkInput())
        return;
    TCalcFlags flags = DishFlags(TxtName->text());
    flags.Title2 = QStringLiteral("分量:") + TxtNinzu->text() + QStringLiteral("人前");
    TRyZaiPrint print(flags);
    print.RyMemo = RyMemo->toPlainText();
    // At least 1, so an empty or zero serving count never divides by zero; as a double it keeps
    // fractions: 150 for 4 servings gives 37.5.
    const double ninzu = std::max(Ninzu(), 1);
    for (int i = 0; i < Data.Count(); ++i) {
        const RyDataRecord* line = Data.Items(i);
        // Net and prepared amounts go in twice, for the whole dish and per serving, in the line's
        // own unit rather than grams.
        print.AddPrtZai(line->ZaiCode, line->Name, line->Syoumi, line->Junbi, line->Syoumi / ninzu, line->Junbi / ninzu,
                        line->TanniName);
    }
    print.PrintMain(TQXPageSize::psA3yoko);
}
