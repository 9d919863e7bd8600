/*
 * Turns the inherited summary window into one for a group standard. The constructor hides the
 * person-related controls and adds a print button; ShowIntake then builds the report object, whose
 * records feed both the gauges and the printout. The button's visibility follows the two levels of
 * tabs, its enabled state the gauges.
 */
#include "provision/meals/group_summary_window.h"

#include "controls/graphs.h"
#include "provision/meals/group_intake_report.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

TRVKCalc::TRVKCalc(QWidget* AOwner, const TCalcFlags& Flags, TIBNutrition* IBVal)
    : TSVCalc(AOwner, Flags, nullptr, IBVal, nullptr)
{
    setObjectName(QStringLiteral("RVKCalc"));
    for (QWidget* w : std::initializer_list<QWidget*>{lblName, lblAge, lblSex, lblActivity, lblPreg, lblTall, lblWeight,
                                                       lblBMI, LblIBpercent, BtnAssessment, BtnIBPrint}) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    JuPages->setTabVisible(JuPages->indexOf(ISPage), false);
    // The report's print stands at the top right, beside 閉じる.
    BtnPrint = new QPushButton(QStringLiteral("印刷"), this);
    auto* band = static_cast<QHBoxLayout*>(BtnClose->parentWidget()->layout());
    band->insertWidget(band->indexOf(BtnClose), BtnPrint);
    // Stays hidden until PageControl1Change finds the gauge page in front.
    BtnPrint->setVisible(false);
    connect(BtnPrint, &QPushButton::clicked, this, [this] {
        // Until ShowIntake has run there is no report object, and a click does nothing.
        if (IBPrint)
            IBPrint->PrintMain(TQXPageSize::psA3tate);
    });
    connect(JuPages, &QTabWidget::currentChanged, this, &TRVKCalc::PageControl1Change);
    connect(TabControl1, &QTabBar::currentChanged, this, &TRVKCalc::PageControl1Change);
}

TSVCalc* TRVKCalc::Execute(QWidget* owner, const TCalcFlags& flags, TIBNutrition* standard, QPointer<TSVCalc>& calcForm)
{
    return Present(new TRVKCalc(owner, flags, standard), calcForm);
}

void TRVKCalc::ShowIntake()
{
    // Must come before SetIBGraphs and PageControl1Change, which both read IBPrint.
    IBPrint = std::make_unique<TIBIntakePrintMP>(GunPrint.get(), Flags, IBValues);
    CreateIBGraphs();
    SetIBGraphs();
    CreatePFCAnalize();
    SetNutritionRate();
    // Tabs that already stand on the gauge page send no change signal, so the button is brought up
    // to date directly.
    PageControl1Change();
}

void TRVKCalc::SetIBGraphs()
{
    bool shown = false;
    // Gauges and records pair up by position; the shorter list ends the loop.
    for (size_t i = 0; i < IBObj.size() && i < IBPrint->IBIRec.size(); ++i) {
        const TIBIntakeRec& rec = IBPrint->IBIRec[i];
        TIBGraph* gauge = IBObj[i];
        gauge->SetIntake(rec.Intake);
        gauge->SetEAR(rec.EAR);
        gauge->SetRDA(rec.RDA);
        gauge->SetAI(rec.AI);
        gauge->SetGUL(rec.GUL);
        gauge->SetDG(rec.DG);
        gauge->SetUL(rec.UL);
        // One positive value is enough to keep a visible nutrient: with DG 50 and the rest 0 the
        // sum is 50 and the gauge shows. All zeros hide it.
        const bool hidden = !rec.IBP->Visible || rec.EAR + rec.RDA + rec.AI + rec.DG + rec.GUL + rec.UL <= 0;
        gauge->setHidden(hidden);
        shown = shown || !hidden;
    }
    BtnPrint->setEnabled(shown);
}

void TRVKCalc::PageControl1Change()
{
    // An empty tab bar reports index -1, which is ruled out before its text is asked for.
    const bool onIntake = TabControl1->currentIndex() >= 0 && TabControl1->tabText(TabControl1->currentIndex()) == QStringLiteral("栄養摂取状況");
    BtnPrint->setVisible(IBPrint && onIntake && JuPages->currentWidget() == IBPage);
}
