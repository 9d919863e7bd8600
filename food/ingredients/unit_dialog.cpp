/*
 * Shows a unit's name and weight, checks them on OK and hands them back through the caller's
 * TTaniRec. OkClick works on a copy and assigns it to FTanni only after the database step, if
 * there is one, has succeeded. The result mrOk tells the caller that the record was filled;
 * cancelling leaves it untouched. FTanni is a reference, so the caller's record must outlive the
 * dialog.
 */
#include "food/ingredients/unit_dialog.h"

#include "controls/filter_edit.h"
#include "controls/fonts.h"
#include "controls/text_edit.h"
#include "core/app_context.h"
#include "core/common.h"
#include "food/ingredients/ingredient_messages.h"
#include "food/ingredients/ingredient_writer.h"
#include "platform/numbers.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString kWeightFormat = QStringLiteral("0.00");

} // namespace

// The owner's class is matched by its name as text, so renaming TFrmZaiEdit would turn writing on
// for it without a compile error. Having no owner at all also means writing.
TTanEdit::TTanEdit(QWidget* AOwner, TTaniRec& Tanni)
    : QDialog(AOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FTanni(Tanni),
      FWritesThrough(!(AOwner && AOwner->inherits("TFrmZaiEdit")))
{
    setObjectName(QStringLiteral("TanEdit"));
    setWindowTitle(QStringLiteral("単位登録"));
    setFont(UIFont());
    setFixedSize(232, 118);

    auto* nameLabel = new QLabel(QStringLiteral("単位名称"), this);
    nameLabel->setGeometry(16, 18, 60, 16);
    TanName = new TTextEdit(this);
    TanName->setGeometry(84, 14, 80, 22);
    TanName->SetMaxChars(5);

    auto* weightLabel = new QLabel(QStringLiteral("単位重量"), this);
    weightLabel->setGeometry(16, 48, 60, 16);
    jyuuryou = new TFilterEdit(FilterDecimalKey, this);
    jyuuryou->setGeometry(84, 44, 80, 22);
    jyuuryou->setMaxLength(7);
    jyuuryou->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    jyuuryou->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* gram = new QLabel(QStringLiteral("g"), this);
    gram->setGeometry(168, 48, 16, 16);
    connect(jyuuryou, &TFilterEdit::Left, this,
            [this] { jyuuryou->setText(NumberEditText(jyuuryou->text(), kWeightFormat)); });

    BtnOk = new QPushButton(QStringLiteral("O K"), this);
    BtnOk->setGeometry(36, 80, 75, 25);
    BtnOk->setDefault(false);
    // With auto-default off for both buttons, Enter in a field does not press one of them.
    BtnOk->setAutoDefault(false);
    BtnCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    BtnCancel->setGeometry(122, 80, 75, 25);
    BtnCancel->setAutoDefault(false);
    connect(BtnOk, &QPushButton::clicked, this, &TTanEdit::OkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(TanName, jyuuryou);
    setTabOrder(jyuuryou, BtnOk);
    setTabOrder(BtnOk, BtnCancel);

    TanName->setText(FTanni.tan);
    jyuuryou->setText(FormatFloat(kWeightFormat, FTanni.jyuuryou));
}

void TTanEdit::OkClick()
{
    if (TanName->text().isEmpty()) {
        ShowWarning(foodmsg::UnitNameMissing);
        TanName->setFocus();
        return;
    }
    jyuuryou->setText(NumberEditText(jyuuryou->text(), kWeightFormat));
    // Text that is no number converts to 0, so one test refuses it together with a zero weight.
    const double weight = jyuuryou->text().toDouble();
    if (weight == 0) {
        ShowWarning(foodmsg::UnitWeightMissing);
        jyuuryou->setFocus();
        return;
    }
    TTaniRec rec = FTanni;
    rec.tan = TanName->text();
    rec.jyuuryou = weight;
    TZaiWriter writer(SharedConnection());
    // An ingredient editor's record that already has a code needs neither call, so saved keeps its
    // default value, which has to count as success.
    db::Status saved;
    if (FWritesThrough)
        saved = writer.AppendUnit(rec);
    else if (rec.cd == 0)
        saved = writer.DrawUnitCode(rec);
    if (!saved) {
        ShowError(foodmsg::UnitNotSaved);
        return;
    }
    FTanni = rec;
    done(mrOk);
}
