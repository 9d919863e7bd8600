/*
 * Fills two date edits from the caller's period and writes the dates back when a button is
 * pressed. TPeriod builds the whole window in its constructor; TPeriod2 then reshapes it, hiding
 * the second edit, giving the first button another action and showing the end in a label. A button
 * that takes dates closes the dialog through done() only after its checks pass; until then the
 * dialog stays open for correction.
 */
#include "controls/period.h"

#include "controls/date_edit.h"
#include "controls/eras.h"
#include "controls/fonts.h"
#include "core/common.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kEndBeforeStart = QStringLiteral("終了日の日付は、開始日以降になるように指定して下さい。");

TplDateEdit* NewDateEdit(QWidget* parent, int x, int y)
{
    auto* edit = new TplDateEdit(parent);
    edit->SetEditStyle(TplDateEditStyle::desYearMonthDay);
    edit->SetGengo(false);
    edit->SetExitCheck(true);
    // A period needs both of its dates: an emptied one is refused, not read as 1872-12-31.
    edit->SetCanEmpty(false);
    edit->SetFocusedColor(Qt::white);
    edit->move(x, y);
    return edit;
}

} // namespace

TPeriod::TPeriod(QWidget* owner, TCalcFlags& Flags, bool ForClip) : QDialog(owner), FFlags(Flags)
{
    setWindowTitle(QStringLiteral("範囲設定"));
    setFont(UIFont());
    plDateEdit1 = NewDateEdit(this, 12, 16);
    Label1 = new QLabel(QStringLiteral("～"), this);
    Label1->adjustSize();
    Label1->move(plDateEdit1->geometry().right() + 6, 20);
    plDateEdit2 = NewDateEdit(this, Label1->geometry().right() + 6, 16);
    // The window is as wide as the two edits need, and the right-hand buttons are placed back from
    // that width: Button1 ends at width - 96, Button2 starts 4 pixels on and ends 12 pixels before
    // the edge.
    const int width = plDateEdit2->geometry().right() + 12;

    Button1 = new QPushButton(QStringLiteral("O K"), this);
    Button2 = new QPushButton(QStringLiteral("キャンセル"), this);
    Button3 = new QPushButton(QStringLiteral("クリップボードへコピー"), this);
    Button3->setVisible(ForClip);
    Button3->setGeometry(12, 60, 150, 27);
    Button1->setGeometry(width - 176, 60, 80, 27);
    Button2->setGeometry(width - 92, 60, 80, 27);
    setFixedSize(width, 100);

    connect(Button1, &QPushButton::clicked, this, [this] { Check(mrOk); });
    connect(Button3, &QPushButton::clicked, this, [this] { Check(mrYes); });
    connect(Button2, &QPushButton::clicked, this, &TPeriod::reject);

    plDateEdit1->SetDateTime(Flags.CStart);
    plDateEdit2->SetDateTime(Flags.CEnd);
}

void TPeriod::Check(int result)
{
    const std::optional<QDateTime> start = plDateEdit1->DateTime();
    if (!start)
        return;
    FFlags.CStart = *start;
    const std::optional<QDateTime> end = plDateEdit2->DateTime();
    if (!end)
        return;
    FFlags.CEnd = *end;
    if (FFlags.CStart > FFlags.CEnd) {
        ShowWarning(kEndBeforeStart, mbOK);
        return;
    }
    done(result);
}

// Escape and the window's close button also come through here, so they give mrCancel too.
void TPeriod::reject()
{
    done(mrCancel);
}

TPeriod2::TPeriod2(QWidget* owner, TCalcFlags& Flags) : TPeriod(owner, Flags, false)
{
    setWindowTitle(QStringLiteral("貼付範囲設定"));
    plDateEdit2->hide();
    plDateEdit2->setEnabled(false);
    Label2 = new QLabel(this);
    Label2->setGeometry(Label1->geometry().right() + 6, 20, 200, 20);
    Button1->setText(QStringLiteral("貼り付け"));
    // Takes away the base class's Check(mrOk); otherwise it would run as well as Paste and read
    // the hidden second edit.
    disconnect(Button1, nullptr, this, nullptr);
    connect(Button1, &QPushButton::clicked, this, &TPeriod2::Paste);

    // daysTo counts calendar dates and ignores the time of day, so a last day that is not full is
    // taken off: from the 1st 18:00 to the 3rd 06:00 it gives 2, but start + 2 days is past the
    // end, and Days becomes 1.
    Days = int(Flags.CStart.daysTo(Flags.CEnd));
    if (Flags.CStart.addDays(Days) > Flags.CEnd)
        --Days;
    connect(plDateEdit1, &TplDateEdit::Change, this, &TPeriod2::ShowEnd);
    ShowEnd();
}

void TPeriod2::ShowEnd()
{
    // Follows the entry as it is typed: an unfinished entry shows nothing and says nothing.
    const std::optional<QDateTime> start = plDateEdit1->TryDateTime();
    if (!start) {
        Label2->clear();
        return;
    }
    const QDate end = start->date().addDays(Days);
    const QString era = plDateEdit1->GengoCombo()->currentText();
    const bool western = era.isEmpty() || era == QStringLiteral("西暦");
    Label2->setText(FormatEraDate(end, western ? QStringLiteral("yyyy 年 mm 月 dd 日") : QStringLiteral("ggg ee 年 mm 月 dd 日")));
}

void TPeriod2::Paste()
{
    const std::optional<QDateTime> start = plDateEdit1->DateTime();
    if (!start)
        return;
    FFlags.CStart = *start;
    FFlags.CEnd = start->addDays(Days);
    done(mrYes);
}
