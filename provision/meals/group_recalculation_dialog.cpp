/*
 * Adds a box for the combining method to the inherited percentage question. The constructor keeps
 * copies of both starting values and pointers to the caller's variables; StoreAnswers writes the
 * method back through its pointer, so those variables must outlive the dialog.
 */
#include "provision/meals/group_recalculation_dialog.h"

#include "controls/key_filter.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

TMPReculcDialog::TMPReculcDialog(QWidget* AOwner, int& Percent, int& Method)
    : TIBNReculcDialog(AOwner), pCalcMethod(&Method), CalcMethod(Method)
{
    pCulcPercent = &Percent;
    CulcPercent = Percent;
    setWindowTitle(QStringLiteral("栄養給与基準の計算"));
    Label1->setText(QStringLiteral("給食対象データが変更されました。"));
    Label2->setText(QStringLiteral("栄養給与基準の再計算を行いますか？"));
    cmbCalc = new QComboBox(Panel1);
    // By position: TGroupCalcMethod.
    cmbCalc->addItems({QStringLiteral("荷重平均"), QStringLiteral("集団の最大値"), QStringLiteral("集団の最小値")});
    cmbCalc->installEventFilter(this);
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(new QLabel(QStringLiteral("集計方法"), Panel1));
    methodRow->addWidget(cmbCalc);
    methodRow->addStretch(1);
    // The cast needs Panel1 to carry a box layout already; index 0 places the method row above
    // what that layout holds.
    static_cast<QBoxLayout*>(Panel1->layout())->insertLayout(0, methodRow);
}

void TMPReculcDialog::showEvent(QShowEvent* event)
{
    // The stored method doubles as the box position: 2 selects "集団の最小値".
    cmbCalc->setCurrentIndex(CalcMethod);
    TIBNReculcDialog::showEvent(event);
}

void TMPReculcDialog::StoreAnswers()
{
    TIBNReculcDialog::StoreAnswers();
    *pCalcMethod = cmbCalc->currentIndex();
}

bool TMPReculcDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbCalc && event->type() == QEvent::KeyPress && IsEnterKey(*static_cast<QKeyEvent*>(event))) {
        // Enter moves the focus on, and returning true keeps the key from the box.
        FocusNextControl(cmbCalc);
        return true;
    }
    return TIBNReculcDialog::eventFilter(watched, event);
}
