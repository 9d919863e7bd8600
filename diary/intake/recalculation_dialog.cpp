/*
 * Asks whether to recalculate the intake standard and goals, and at what percentage. The caller's
 * variable is read once at construction, loaded into the box on show, and written back only when
 * the user answers yes. The answer is the dialog's result: mrYes, mrNo or mrCancel.
 */
#include "diary/intake/recalculation_dialog.h"

#include "controls/dec_edit.h"
#include "controls/fonts.h"
#include "core/user_dialogs.h"
#include "platform/numbers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TIBNReculcDialog::TIBNReculcDialog(QWidget* AOwner, int& Percent)
    : TIBNReculcDialog(AOwner)
{
    // Points at the caller's own variable, which must therefore stay alive until the dialog has
    // been answered.
    pCulcPercent = &Percent;
    CulcPercent = Percent;
}

TIBNReculcDialog::TIBNReculcDialog(QWidget* AOwner) : QDialog(AOwner)
{
    setWindowTitle(QStringLiteral("食事摂取基準の再計算"));
    setFont(UIFont());
    Label1 = new QLabel(QStringLiteral("基礎データが変更されました。"), this);
    Label2 = new QLabel(QStringLiteral("食事摂取基準、栄養摂取目標の再計算を行いますか？"), this);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* percentRow = new QHBoxLayout;
    percentRow->addWidget(new QLabel(QStringLiteral("１日あたりの"), Panel1));
    EditPercent = new TDecEdit(Panel1);
    EditPercent->SetFormat(QStringLiteral("0"));
    EditPercent->SetValue(100);
    EditPercent->SetMaxValue(100);
    EditPercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditPercent->setFixedWidth(56);
    percentRow->addWidget(EditPercent);
    percentRow->addWidget(new QLabel(QStringLiteral("％　で計算"), Panel1));
    percentRow->addStretch(1);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->addLayout(percentRow);

    Button1 = new QPushButton(QStringLiteral("はい"), this);
    Button2 = new QPushButton(QStringLiteral("いいえ"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(8);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Panel1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(EditPercent, &TDecEdit::Exited, this, &TIBNReculcDialog::PercentExit);
    connect(Button1, &QPushButton::clicked, this, &TIBNReculcDialog::Yes);
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrNo); });
}

void TIBNReculcDialog::showEvent(QShowEvent* event)
{
    // Each show starts again from CulcPercent, so an entry left from an earlier show is dropped.
    EditPercent->SetValue(CulcPercent);
    QDialog::showEvent(event);
}

void TIBNReculcDialog::PercentExit()
{
    // The box has already turned a non-number into 0 and held the value to its maximum.
    if (EditPercent->Value() == 0)
        EditPercent->SetValue(100);
}

void TIBNReculcDialog::StoreAnswers()
{
    // Rounding comes before the cast, which alone would cut 79.6 to 79.
    if (pCulcPercent)
        *pCulcPercent = int(RoundHalfUp(EditPercent->Value(), 0));
}

void TIBNReculcDialog::Yes()
{
    // An entry still being typed counts as left.
    if (EditPercent->hasFocus())
        EditPercent->clearFocus();
    // Called directly as well, since the box may not have had the focus; a second call changes
    // nothing, as 100 is not 0.
    PercentExit();
    StoreAnswers();
    done(mrYes);
}

// Escape and the window's close button arrive here; mrCancel keeps them apart from the No button,
// and the caller's percentage stays as it was.
void TIBNReculcDialog::reject()
{
    done(mrCancel);
}
