/*
 * Lets the user edit a gram amount that belongs to the caller. The field starts with that amount,
 * GramExit corrects it whenever the field is left, and OkClick writes it back through the
 * reference pParGram, so the caller's variable must outlive the dialog.
 */
#include "food/dishes/reference_amount_dialog.h"

#include "controls/dec_edit.h"
#include "controls/fonts.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr double kDefaultGram = 100;

} // namespace

TFrmParGram::TFrmParGram(QWidget* AOwner, double& ParGram)
    : QDialog(AOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      pParGram(ParGram), fParGram(ParGram)
{
    setObjectName(QStringLiteral("FrmParGram"));
    setWindowTitle(QStringLiteral("栄養価一覧表"));
    setFont(UIFont());
    setFixedSize(220, 92);

    auto* caption = new QLabel(QStringLiteral("基準量"), this);
    caption->setGeometry(16, 18, 48, 16);
    EdtGram = new TDecEdit(this);
    EdtGram->setGeometry(70, 14, 90, 22);
    EdtGram->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EdtGram->SetDigit(2);
    EdtGram->SetFormat(QStringLiteral("0.00"));
    EdtGram->SetValue(fParGram);
    auto* unit = new QLabel(QStringLiteral("g"), this);
    unit->setGeometry(166, 18, 16, 16);
    BtnOk = new QPushButton(QStringLiteral("O K"), this);
    BtnOk->setGeometry(72, 54, 75, 25);
    // Keeps Enter in the amount field from pressing the button.
    BtnOk->setAutoDefault(false);
    connect(EdtGram, &TDecEdit::Exited, this, &TFrmParGram::GramExit);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmParGram::OkClick);
    setTabOrder(EdtGram, BtnOk);
}

void TFrmParGram::GramExit()
{
    // The limit itself is replaced too: 1.00 becomes 100, while 1.01 stays.
    if (EdtGram->Value() <= 1)
        EdtGram->SetValue(kDefaultGram);
}

void TFrmParGram::OkClick()
{
    // A value typed but not yet left counts as left.
    if (EdtGram->hasFocus())
        BtnOk->setFocus();
    // Read only after the focus has moved, so that GramExit has already corrected a value still
    // being typed.
    pParGram = EdtGram->Value();
    accept();
}
