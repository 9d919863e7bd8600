/*
 * Lets the user enter a head count for a span of days in one month, with a category and a meal.
 * The constructor builds the controls and then fills them from PCData; leaving a day field
 * corrects the span at once, and SetClick stores the fields in PCData before closing with mrOk.
 * Cancelling leaves PCData as it was.
 */
#include "provision/meals/meal_count_dialog.h"

#include "controls/dec_edit.h"
#include "controls/fonts.h"
#include "controls/key_filter.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/master_lists.h"
#include "core/user_dialogs.h"
#include "provision/meals/meal_messages.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a right-aligned number field for the days and the head count; the format "0" shows whole
// numbers.
TDecEdit* NumberBox(QWidget* parent, int width)
{
    auto* edit = new TDecEdit(parent);
    edit->SetFormat(QStringLiteral("0"));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFixedWidth(width);
    return edit;
}

} // namespace

TfrmEditPCount::TfrmEditPCount(QWidget* AOwner, TPCount& PCRec) : QDialog(AOwner), PCData(PCRec)
{
    // The controls must exist before SetFormItem can fill them.
    BuildWindow();
    SetFormItem();
}

void TfrmEditPCount::BuildWindow()
{
    setWindowTitle(QStringLiteral("食数入力"));
    setFont(UIFont());
    lblYearMonth = new QLabel(this);
    QFont bold = lblYearMonth->font();
    bold.setBold(true);
    lblYearMonth->setFont(bold);
    EditStartDay = NumberBox(this, 44);
    EditEndDay = NumberBox(this, 44);
    cmbCat = new QComboBox(this);
    cmbMeal = new QComboBox(this);
    cmbCat->setMinimumWidth(120);
    cmbMeal->setMinimumWidth(120);
    EditPC = NumberBox(this, 64);

    auto* days = new QHBoxLayout;
    days->addWidget(EditStartDay);
    days->addWidget(new QLabel(QStringLiteral("日　～"), this));
    days->addWidget(EditEndDay);
    days->addWidget(new QLabel(QStringLiteral("日"), this));
    days->addStretch(1);
    auto* count = new QHBoxLayout;
    count->addWidget(EditPC);
    count->addWidget(new QLabel(QStringLiteral("人"), this));
    count->addStretch(1);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(8);
    form->addWidget(lblYearMonth, 0, 0, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("対象期間："), this), 1, 0, Qt::AlignRight);
    form->addLayout(days, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("区分："), this), 2, 0, Qt::AlignRight);
    form->addWidget(cmbCat, 2, 1, Qt::AlignLeft);
    form->addWidget(new QLabel(QStringLiteral("食事："), this), 3, 0, Qt::AlignRight);
    form->addWidget(cmbMeal, 3, 1, Qt::AlignLeft);
    form->addWidget(new QLabel(QStringLiteral("人数："), this), 4, 0, Qt::AlignRight);
    form->addLayout(count, 4, 1);

    BitBtn1 = new QPushButton(QStringLiteral("設定"), this);
    BitBtn2 = new QPushButton(QStringLiteral("キャンセル"), this);
    // Push buttons in a dialog are auto-default, so Enter in a field could press one of them. With
    // this off for both, Enter neither stores nor cancels by itself.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(10);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The window keeps to the size its contents ask for, and the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only the two combo boxes need the filter that makes Enter move on.
    cmbCat->installEventFilter(this);
    cmbMeal->installEventFilter(this);
    connect(EditStartDay, &TDecEdit::Exited, this, [this] { DayExit(EditStartDay); });
    connect(EditEndDay, &TDecEdit::Exited, this, [this] { DayExit(EditEndDay); });
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmEditPCount::SetClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmEditPCount::reject);
}

void TfrmEditPCount::SetFormItem()
{
    // The order matters, since Category is stored as the position: 0 for CallingUser, 1 for the
    // staff category.
    cmbCat->addItems({Sorvane->CallingUser, msg::StaffCategory});
    const TMealList& meals = MealList();
    for (int i = 0; i < meals.Count(); ++i)
        cmbMeal->addItem(meals.Get(i)->Name);
    lblYearMonth->setText(QStringLiteral("%1年%2月").arg(PCData.Year).arg(PCData.Month));
    EditStartDay->SetValue(PCData.StartDay);
    EditEndDay->SetValue(PCData.EndDay);
    cmbCat->setCurrentIndex(PCData.Category);
    cmbMeal->setCurrentIndex(PCData.Meal);
    EditPC->SetValue(PCData.PCount);
}

// Runs when either day field is left. It first brings that day into the month, then puts the pair
// in order.
void TfrmEditPCount::DayExit(TDecEdit* day)
{
    const int days = GetMonthDays(PCData.Year, PCData.Month);
    // In a 30-day month an entry of 31 becomes 30.
    if (day->Value() > days)
        day->SetValue(days);
    // An entry of 0 or less becomes the 1st.
    if (day->Value() < 1)
        day->SetValue(1);
    // Both fields are compared whichever one was left: a start of 20 with an end of 10 turns into
    // 10 to 20. Equal days stay, giving a span of one day.
    if (EditStartDay->Value() > EditEndDay->Value()) {
        const double start = EditStartDay->Value();
        EditStartDay->SetValue(EditEndDay->Value());
        EditEndDay->SetValue(start);
    }
}

void TfrmEditPCount::SetClick()
{
    // A field still being edited counts as left.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // Read only after the focus is cleared, so that a correction DayExit makes on leaving a field
    // is already in the values. The casts drop any fraction.
    PCData.StartDay = int(EditStartDay->Value());
    PCData.EndDay = int(EditEndDay->Value());
    PCData.PCount = int(EditPC->Value());
    PCData.Category = cmbCat->currentIndex();
    PCData.Meal = cmbMeal->currentIndex() + 1;
    done(mrOk);
}

// Besides the cancel button, Qt sends Escape and the closing of the window through here, so each
// of these ends with mrCancel and stores nothing.
void TfrmEditPCount::reject()
{
    done(mrCancel);
}

bool TfrmEditPCount::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested first because only a key press may be cast to QKeyEvent.
    if (event->type() == QEvent::KeyPress && IsEnterKey(*static_cast<QKeyEvent*>(event))) {
        // Casting to a widget holds as long as the filter is installed on widgets alone, as
        // BuildWindow does.
        FocusNextControl(static_cast<QWidget*>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
