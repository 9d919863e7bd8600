/*
 * Builds the dealer form in code and decides how it may close. The constructor creates the boxes,
 * lays them out from a table of labels and connects the buttons. OK passes through a check of the
 * name, while every cancel ends in reject, so the owner sees either mrOk or mrCancel from exec().
 * Nothing is loaded or saved here.
 */
#include "provision/orders/dealer_dialog.h"

#include "controls/filter_edit.h"
#include "controls/fonts.h"
#include "core/common.h"
#include "provision/orders/order_messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEditDealer::TfrmEditDealer(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(msg::DealerDialogCaption);
    setFont(UIFont());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto text = [this](int width) {
        auto* edit = new TFilterEdit(FilterSymbolKey, this);
        edit->setFixedWidth(width);
        return edit;
    };
    auto number = [this](int width) {
        auto* edit = new TFilterEdit(FilterSignedIntKey, this);
        edit->setFixedWidth(width);
        return edit;
    };
    EditName = text(300);
    EditT_name = text(200);
    EditZip = number(100);
    EditAddress1 = text(340);
    EditAddress2 = text(340);
    EditTel = number(160);
    EditFax = number(160);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    // The order of this table is the order on screen. A null label leaves the label column empty,
    // which puts the second address box right under the first as its continuation.
    const struct {
        const char* label;
        TFilterEdit* edit;
    } rows[] = {{"業者名", EditName},       {"担当者", EditT_name}, {"郵便番号", EditZip}, {"住所", EditAddress1},
                {nullptr, EditAddress2}, {"ＴＥＬ", EditTel},    {"ＦＡＸ", EditFax}};
    int row = 0;
    for (const auto& r : rows) {
        if (r.label)
            form->addWidget(new QLabel(QString::fromUtf8(r.label), this), row, 0, Qt::AlignRight);
        form->addWidget(r.edit, row++, 1, Qt::AlignLeft);
    }
    form->setColumnStretch(1, 1);

    BtnOK = new QPushButton(QStringLiteral("ＯＫ"), this);
    BtnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    for (QPushButton* b : {BtnOK, BtnCancel}) {
        // QDialog would otherwise let Enter in a box click an auto-default button and so close the
        // form.
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setFixedSize(458, 281);

    connect(BtnOK, &QPushButton::clicked, this, &TfrmEditDealer::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TfrmEditDealer::reject);
}

void TfrmEditDealer::BtnOKClick()
{
    // Only the name is required; the other boxes may stay empty. The dialog remains open with its
    // values kept.
    if (EditName->text().isEmpty()) {
        ShowInfo(msg::DealerNameMissing);
        EditName->setFocus();
        return;
    }
    done(mrOk);
}

void TfrmEditDealer::reject()
{
    // Escape and the window's close button also arrive here, so they give the same result as the
    // cancel button.
    done(mrCancel);
}
