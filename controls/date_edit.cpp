/*
 * Joins two selectors and six number fields with captions into one date and time entry. ShowValue
 * writes a QDateTime into the fields; Compose goes the other way, reading and checking the fields
 * and keeping the result in FDateTime. The getters run Compose at each call, so a bad entry is
 * reported when it is read, while TryDateTime reads silently. The edit style decides through Shows
 * which parts appear, and Arrange lays them out and sets the field lengths, so it has to run
 * before a value is shown under new options. An event filter on the parts and the application's
 * focus signal make them behave as a single control.
 */
#include "controls/date_edit.h"

#include "controls/eras.h"
#include "controls/fonts.h"
#include "controls/key_filter.h"
#include "core/common.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <qdrawutil.h>

namespace {

// Entry 0 of the era selector, so the era at index i of Eras() sits at selector index i + 1.
// ShowValue and Compose both rely on that shift.
const QString kWestern = QStringLiteral("西暦");
const QString kAm = QStringLiteral("午前");
const QString kPm = QStringLiteral("午後");

namespace msgs {
const QString AllEmpty = QStringLiteral("入力欄が全て空白です．　　");
const QString SomeEmpty = QStringLiteral("空白の入力欄があります．　　");
const QString Time12 = QStringLiteral("時刻の入力可能な値は11時59分59秒までです．　　");
const QString Time24 = QStringLiteral("時刻の入力可能な値は23時59分59秒までです．　　");
const QString TimeWrong = QStringLiteral("時刻が正しくありません．　　");
const QString BeforeBase = QStringLiteral("1873年1月1日(明治6年1月1日)より前の日付は処理できません．　　");
const QString DateWrong = QStringLiteral("日付に変換できない値です.　　　");
const QString DateTimeWrong = QStringLiteral("日付または時刻が正しくありません．　　");
} // namespace msgs

// Indexed like FEdits and FLabels, by the values of Part.
const char16_t* const kDefaultCaptions[] = {u"年", u"月", u"日", u"時", u"分", u"秒"};

} // namespace

// ---------------------------------------------------------------------------------------------

TplDateEditLabel::TplDateEditLabel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TplDateEditLabel::SetCaption(const QString& caption)
{
    FCaption = caption;
    update();
}

void TplDateEditLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(228, 228, 228));
    qDrawShadePanel(&painter, rect(), palette(), false, 1);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, FCaption);
}

// ---------------------------------------------------------------------------------------------

TplDateEdit::TplDateEdit(QWidget* parent) : QWidget(parent)
{
    setFont(UIFont());
    setFocusPolicy(Qt::NoFocus);

    // The eras must follow 西暦 in the order of Eras(), since selector positions are converted to
    // era indexes by arithmetic alone.
    FGengoCombo = new QComboBox(this);
    FGengoCombo->addItem(kWestern);
    for (const TEra& era : Eras())
        FGengoCombo->addItem(era.Name);
    FAmpmCombo = new QComboBox(this);
    FAmpmCombo->addItems({kAm, kPm});
    for (QComboBox* combo : {FGengoCombo, FAmpmCombo}) {
        combo->setAttribute(Qt::WA_InputMethodEnabled, false);
        // Cleared before the connection below is made, so this emits no Change.
        combo->setCurrentIndex(-1);
        connect(combo, &QComboBox::currentIndexChanged, this, &TplDateEdit::Change);
    }
    for (int i = 0; i < 6; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        edit->setMaxLength(2);
        connect(edit, &QLineEdit::textChanged, this, &TplDateEdit::Change);
        FEdits[size_t(i)] = edit;
        auto* label = new TplDateEditLabel(this);
        label->SetCaption(QString::fromUtf16(kDefaultCaptions[i]));
        FLabels[size_t(i)] = label;
    }
    // Tab order: era, year, month, day, AM/PM, hour, minute, second.
    QWidget* previous = FGengoCombo;
    for (QWidget* part : {static_cast<QWidget*>(FEdits[0]), static_cast<QWidget*>(FEdits[1]), static_cast<QWidget*>(FEdits[2]),
                          static_cast<QWidget*>(FAmpmCombo), static_cast<QWidget*>(FEdits[3]),
                          static_cast<QWidget*>(FEdits[4]), static_cast<QWidget*>(FEdits[5])}) {
        setTabOrder(previous, part);
        previous = part;
    }
    for (QWidget* part : Parts())
        part->installEventFilter(this);
    // The signal covers the whole application, so FocusChanged also hears of moves between widgets
    // that are not parts of this control.
    connect(qApp, &QApplication::focusChanged, this, &TplDateEdit::FocusChanged);
    SetEditEmpty();
    ApplyColors();
    Arrange();
}

TplDateEdit::~TplDateEdit()
{
    // The parts go after this part of the control, and the one that has the focus clears it as it
    // goes: that focus news must not reach the date edit any more.
    disconnect(qApp, nullptr, this, nullptr);
}

// The parts that take input, in tab order; the captions are left out. Callers use it for the event
// filter, the colours, the focus policy and to tell whether a widget belongs to the control.
QList<QWidget*> TplDateEdit::Parts() const
{
    return {FGengoCombo, FEdits[0], FEdits[1], FEdits[2], FAmpmCombo, FEdits[3], FEdits[4], FEdits[5]};
}

// The comparisons rest on the declared order of TplDateEditStyle: the styles with a date come
// first, from the most detailed down to desYear, and the styles with a time alone follow from
// desHourMinuteSecond. A new style put in the wrong place would show the wrong fields.
bool TplDateEdit::Shows(Part part) const
{
    const int style = int(FEditStyle);
    switch (part) {
    case pYear: return style <= int(TplDateEditStyle::desYear);
    case pMonth: return style <= int(TplDateEditStyle::desYearMonth);
    case pDay: return style <= int(TplDateEditStyle::desYearMonthDay);
    case pHour: return style <= int(TplDateEditStyle::desYearMonthDayH) || style >= int(TplDateEditStyle::desHourMinuteSecond);
    case pMinute:
        return style <= int(TplDateEditStyle::desYearMonthDayHM) || style == int(TplDateEditStyle::desHourMinuteSecond)
               || style == int(TplDateEditStyle::desHourMinute);
    case pSecond:
        return FEditStyle == TplDateEditStyle::desYearMonthDayHMS || FEditStyle == TplDateEditStyle::desHourMinuteSecond;
    }
    return false;
}

bool TplDateEdit::ShowsGengo() const
{
    return FEditGengo && HasDate();
}

bool TplDateEdit::ShowsAmpm() const
{
    return FEditAmpm && HasTime();
}

// Places the parts from left to right at a running x. A hidden part takes no room, and the
// control's fixed size follows from the widest row and the last y.
void TplDateEdit::Arrange()
{
    const QFontMetrics metrics(font());
    const int h = metrics.height() + 8;
    const int selectorWidth = metrics.horizontalAdvance(QStringLiteral("0000")) + 24;
    const int fourDigits = metrics.horizontalAdvance(QStringLiteral("0000")) + 12;
    const int twoDigits = metrics.horizontalAdvance(QStringLiteral("00")) + 12;
    const bool shortCaptionGap = FEditStyle == TplDateEditStyle::desYearMonth || FEditStyle == TplDateEditStyle::desYear;

    int x = 0;
    int y = 0;
    int width = 0;
    const auto place = [&](QWidget* part, bool shown, int w) {
        part->setVisible(shown);
        if (shown) {
            part->setGeometry(x, y, w, h);
            x += w;
        }
    };
    const auto field = [&](Part p) {
        const bool shown = Shows(p);
        const bool year4 = p == pYear && FYeardigit == TplYeardigitSet::yddigit4;
        // QLineEdit cuts text to its maximum length, so the setters call Arrange before ShowValue:
        // with the limit still at 2, a year of 2024 would end up as "20".
        FEdits[p]->setMaxLength(year4 ? 4 : 2);
        place(FEdits[p], shown, year4 ? fourDigits : twoDigits);
        // Moves the caption 2 pixels over its field in the two styles without a day.
        if (shown && shortCaptionGap)
            x -= 2;
        TplDateEditLabel* label = FLabels[p];
        place(label, shown, metrics.horizontalAdvance(label->Caption()) + 8);
        width = qMax(width, x);
    };

    place(FGengoCombo, ShowsGengo(), selectorWidth);
    field(pYear);
    field(pMonth);
    field(pDay);
    if (HasDate() && HasTime()) {
        // A negative space starts a second row for the time, with its size as the gap between the
        // rows: a height of 24 and a space of -4 give y = 28 and a total height of 52. Zero or
        // more keeps one row and moves the time to the right.
        if (FSpaceWidth < 0) {
            x = 0;
            y = h - FSpaceWidth;
        } else {
            x += FSpaceWidth;
        }
    }
    place(FAmpmCombo, ShowsAmpm(), selectorWidth);
    field(pHour);
    field(pMinute);
    field(pSecond);
    setFixedSize(width, y + h);
}

void TplDateEdit::SetEditStyle(TplDateEditStyle style)
{
    // Set first, because SetEditEmpty asks Shows which month and day fields are hidden and need
    // their 1. The value entered so far is dropped.
    FEditStyle = style;
    SetEditEmpty();
    Arrange();
}

void TplDateEdit::SetEditGengo(bool value)
{
    FEditGengo = value;
    // The era display cannot stay on without the selector; SetGengo keeps the same rule.
    if (!value)
        FGengo = false;
    Arrange();
    // An empty or time-only value holds no date to show again in the new form.
    if (FDateTime.date() >= BaseDate())
        ShowValue(FDateTime);
}

void TplDateEdit::SetEditAmpm(bool value)
{
    FEditAmpm = value;
    Arrange();
    ShowValue(FDateTime);
}

void TplDateEdit::SetYeardigit(TplYeardigitSet value)
{
    FYeardigit = value;
    Arrange();
    ShowValue(FDateTime);
}

void TplDateEdit::SetSpaceWidth(int value)
{
    FSpaceWidth = value;
    Arrange();
}

QString TplDateEdit::LabelCaption(int part) const
{
    return FLabels[size_t(part)]->Caption();
}

void TplDateEdit::SetLabelCaption(int part, const QString& caption)
{
    FLabels[size_t(part)]->SetCaption(caption);
    Arrange();
}

void TplDateEdit::SetGengo(bool value)
{
    // Compose goes by the selector and not by FGengo, so the entry is still read correctly after
    // the switch and then written in the new form. An entry that cannot be read is reported and
    // stays as typed.
    FGengo = value && FEditGengo;
    // The entry is shown again in the new mode.
    if (!IsEmpty())
        ShowChecked();
}

// Brings a typed entry into the form ShowValue writes, for example a month of "03" becomes "3".
// When Compose fails, the fields are left alone.
void TplDateEdit::ShowChecked()
{
    if (const std::optional<QDateTime> value = Compose(true))
        ShowValue(*value);
}

// ---------------------------------------------------------------------------------------------
// Value

bool TplDateEdit::IsEmpty() const
{
    // Hidden fields count as well, and a field holding just spaces counts as blank.
    for (const QLineEdit* edit : FEdits) {
        if (!edit->text().trimmed().isEmpty())
            return false;
    }
    // The era selector counts only where it is offered: without it, it holds 西暦 for the display.
    return (!FEditGengo || FGengoCombo->currentText().isEmpty()) && FAmpmCombo->currentText().isEmpty();
}

void TplDateEdit::SetEditEmpty()
{
    // The selectors are kept quiet, but a line edit that held text still emits Change as it is
    // cleared. The emit at the end comes after FDateTime is reset and also covers fields that were
    // blank already.
    const QSignalBlocker quietEra(FGengoCombo);
    const QSignalBlocker quietAmpm(FAmpmCombo);
    FGengoCombo->setCurrentIndex(-1);
    FAmpmCombo->setCurrentIndex(-1);
    for (QLineEdit* edit : FEdits)
        edit->clear();
    // Hidden month and day hold 1, so a year or year-month entry is never all empty.
    if (!Shows(pMonth) && HasDate())
        FEdits[pMonth]->setText(QStringLiteral("1"));
    if (!Shows(pDay) && HasDate())
        FEdits[pDay]->setText(QStringLiteral("1"));
    FDateTime = QDateTime(EmptyDate(), QTime(0, 0));
    emit Change();
}

// Stores and shows a value without any message. One equal to FDateTime returns early with the
// fields untouched.
void TplDateEdit::SetDateTime(const QDateTime& value)
{
    FErrorKinds = 0;
    if (value == FDateTime)
        return;
    // With a date style, a date that cannot be entered empties the control. A time-only style
    // skips this test, since its date is replaced by ZeroDate below.
    if (HasDate() && (!value.isValid() || value.date() < BaseDate() || value.date() == ZeroDate())) {
        SetEditEmpty();
        return;
    }
    // The half that the style does not offer is set to a fixed value, so that FDateTime compares
    // equal to what Compose builds from the same fields: a date alone gets 0:00, a time alone gets
    // ZeroDate.
    QDateTime stored = value;
    if (!HasTime())
        stored.setTime(QTime(0, 0));
    else if (!HasDate())
        stored.setDate(ZeroDate());
    FDateTime = stored;
    ShowValue(stored);
}

// Writes the fields and leaves FDateTime alone. Each field whose text changes emits Change on its
// own, so a listener can see a half-written value.
void TplDateEdit::ShowValue(const QDateTime& value)
{
    const QDate date = value.date();
    if (HasDate() && date >= BaseDate()) {
        const int era = EraIndexOf(date);
        if (FGengo && era >= 0) {
            FGengoCombo->setCurrentIndex(era + 1);
            FEdits[pYear]->setText(QString::number(EraYearOf(date)));
        } else {
            // Also set while the selector is hidden, which is why IsEmpty and Compose look at it
            // only when FEditGengo is on.
            FGengoCombo->setCurrentIndex(0);
            // With two digits 2024 becomes "24" and 2005 becomes "5"; Compose adds the current
            // century when it reads them.
            const int year = FYeardigit == TplYeardigitSet::yddigit2 ? date.year() % 100 : date.year();
            FEdits[pYear]->setText(QString::number(year));
        }
        // Hidden month and day keep their 1.
        if (Shows(pMonth))
            FEdits[pMonth]->setText(QString::number(date.month()));
        if (Shows(pDay))
            FEdits[pDay]->setText(QString::number(date.day()));
    }
    const QTime time = value.time();
    // An empty value carries 0:00, so a midnight time writes nothing and blank time fields stay
    // blank.
    if (HasTime() && time.isValid() && time > QTime(0, 0)) {
        int hour = time.hour();
        if (FEditAmpm) {
            // The twelve-hour form runs from 0 to 11: 12:30 is shown as 午後 0:30 and 15:00 as 午後
            // 3:00. Compose adds the 12 back.
            FAmpmCombo->setCurrentIndex(hour > 11 ? 1 : 0);
            if (hour > 11)
                hour -= 12;
        }
        FEdits[pHour]->setText(QString::number(hour));
        FEdits[pMinute]->setText(QString::number(time.minute()));
        FEdits[pSecond]->setText(QString::number(time.second()));
    }
}

// Blank or non-numeric text gives `otherwise`, which lets hidden fields fall back to a neutral
// value.
int TplDateEdit::Number(const QString& text, int otherwise)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : otherwise;
}

// Records the error kind even for a silent read; the message and the move of the focus come with
// report alone. It returns none in every case, so that Compose can end with `return Fail(...)`.
std::optional<QDateTime> TplDateEdit::Fail(bool report, const TFailure& failure)
{
    FErrorKinds |= TplDateEditErrors(1u << failure.kind);
    if (!report)
        return std::nullopt;
    if (FDisplayError)
        ShowMessageBox(TMsgKind::Info, failure.message, mbOK, mbOK, FDialogCaption);
    // The focus moves even when FDisplayError is off. A field that is missing, hidden or disabled
    // gives way to the first usable part.
    QWidget* target = failure.field;
    if (!target || !target->isVisible() || !target->isEnabled())
        target = FirstPart();
    if (target)
        target->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

// Tries the parts a row can begin with: era or year for a date, AM/PM or hour for a time. Null
// when none of them is shown and enabled, and Fail then leaves the focus where it is.
QWidget* TplDateEdit::FirstPart() const
{
    for (QWidget* part : {static_cast<QWidget*>(FGengoCombo), static_cast<QWidget*>(FEdits[pYear]),
                          static_cast<QWidget*>(FAmpmCombo), static_cast<QWidget*>(FEdits[pHour])}) {
        if (part->isVisibleTo(this) && part->isEnabled())
            return part;
    }
    return nullptr;
}

// Checks in order: wholly empty, blank shown parts, time range, date, then the two joined.
// FDateTime changes on success alone, so after a failure it still holds the last good value.
std::optional<QDateTime> TplDateEdit::Compose(bool report)
{
    // Reading changes no field and emits nothing: a reader may be a slot of Change.
    FErrorKinds = 0;
    if (IsEmpty()) {
        if (!FCanEmpty)
            return Fail(report, {derAllEmpty, msgs::AllEmpty, nullptr});
        // An allowed empty entry is a success: the caller gets EmptyDate at 0:00, not none.
        FDateTime = QDateTime(EmptyDate(), QTime(0, 0));
        return FDateTime;
    }

    // Every shown part must hold something.
    struct Shown {
        QWidget* part;
        bool shown;
        QString text;
        TplDateEditError error;
    };
    // The order of the rows decides which blank part gets the focus. A blank era counts as a
    // missing year.
    const Shown parts[] = {
        {FGengoCombo, ShowsGengo(), FEditGengo ? FGengoCombo->currentText() : QString(), derYearEmpty},
        {FEdits[pYear], Shows(pYear), FEdits[pYear]->text().trimmed(), derYearEmpty},
        {FEdits[pMonth], Shows(pMonth), FEdits[pMonth]->text().trimmed(), derMonthEmpty},
        {FEdits[pDay], Shows(pDay), FEdits[pDay]->text().trimmed(), derDayEmpty},
        {FAmpmCombo, ShowsAmpm(), FAmpmCombo->currentText(), derAMPMEmpty},
        {FEdits[pHour], Shows(pHour), FEdits[pHour]->text().trimmed(), derHourEmpty},
        {FEdits[pMinute], Shows(pMinute), FEdits[pMinute]->text().trimmed(), derMinuteEmpty},
        {FEdits[pSecond], Shows(pSecond), FEdits[pSecond]->text().trimmed(), derSecondEmpty},
    };
    QWidget* firstEmpty = nullptr;
    for (const Shown& p : parts) {
        if (p.shown && p.text.isEmpty()) {
            // One bit for each blank part, so a missing month and day set both derMonthEmpty and
            // derDayEmpty, while the focus goes to the month.
            FErrorKinds |= TplDateEditErrors(1u << p.error);
            if (!firstEmpty)
                firstEmpty = p.part;
        }
    }
    if (firstEmpty) {
        // Fail adds the derAllEmpty bit to the set. The saved copy puts back just the bits of the
        // blank parts, so callers can tell a partly filled entry from an empty one.
        const TplDateEditErrors empties = FErrorKinds;
        Fail(report, {derAllEmpty, msgs::SomeEmpty, firstEmpty});
        FErrorKinds = empties;
        return std::nullopt;
    }

    // 0 means 西暦, also when nothing is chosen and findText returns -1. Above 0, era - 1 is the
    // index into Eras(): 令和 with year 6 gives 2024.
    const int era = FEditGengo ? qMax(0, int(FGengoCombo->findText(FGengoCombo->currentText()))) : 0;
    int year = Number(FEdits[pYear]->text().trimmed(), 0);
    if (era > 0)
        year = GregorianYearOf(era - 1, year);
    else if (FYeardigit == TplYeardigitSet::yddigit2)
        year += QDate::currentDate().year() / 100 * 100;
    const int month = Number(FEdits[pMonth]->text().trimmed(), 1);
    const int day = Number(FEdits[pDay]->text().trimmed(), 1);

    QTime time(0, 0);
    if (HasTime()) {
        const int hour = Number(FEdits[pHour]->text().trimmed(), 0);
        const int minute = Number(FEdits[pMinute]->text().trimmed(), 0);
        const int second = Number(FEdits[pSecond]->text().trimmed(), 0);
        const bool twelveHours = ShowsAmpm() && FAmpmCombo->currentIndex() >= 0;
        // Hour 12 is refused here because noon is entered as 午後 0.
        if (twelveHours && hour >= 12)
            return Fail(report, {derTimeError, msgs::Time12, FEdits[pHour]});
        if (hour >= 24)
            return Fail(report, {derTimeError, msgs::Time24, FEdits[pHour]});
        if (minute > 59 || second > 59)
            return Fail(report, {derTimeError, msgs::Time12, FEdits[pMinute]});
        // 午後 3 becomes 15 and 午後 0 becomes 12. A text such as "-5" in the minute field passes the
        // upper limits above and is caught by isValid.
        time = QTime(hour + (twelveHours && FAmpmCombo->currentIndex() == 1 ? 12 : 0), minute, second);
        if (!time.isValid())
            return Fail(report, {derTimeError, msgs::TimeWrong, FEditAmpm ? static_cast<QWidget*>(FAmpmCombo) : FEdits[pHour]});
    }
    QDate date = ZeroDate();
    if (HasDate()) {
        // Tested before the date is built, so that an early year gets its own message: 明治5年 is
        // 1872 and stops here, as does "24" typed into a four-digit year.
        if (year <= 1872)
            return Fail(report, {derBeforeBaseDate, msgs::BeforeBase, FEdits[pYear]});
        date = QDate(year, month, day);
        // An era date lies within its era: 平成31年5月1日 or 令和0年 is no date, as 2月30日 is none.
        if (!date.isValid() || (era > 0 && EraIndexOf(date) != era - 1))
            return Fail(report, {derDateError, msgs::DateWrong, FEdits[pYear]});
    }
    const QDateTime value(date, time);
    if (!value.isValid())
        return Fail(report, {derDateTimeError, msgs::DateTimeWrong, nullptr});
    FDateTime = value;
    return value;
}

std::optional<QDateTime> TplDateEdit::DateTime()
{
    return Compose(true);
}

// None after a failure, but an allowed empty entry gives EmptyDate, so callers must tell the two
// apart.
std::optional<QDate> TplDateEdit::Date()
{
    const std::optional<QDateTime> value = Compose(true);
    return value ? std::optional<QDate>(value->date()) : std::nullopt;
}

// For reading while the user is still typing: no message and no move of the focus. The error kinds
// of the last reporting read are put back, but a successful read still updates FDateTime.
std::optional<QDateTime> TplDateEdit::TryDateTime()
{
    const TplDateEditErrors errors = FErrorKinds;
    const std::optional<QDateTime> value = Compose(false);
    FErrorKinds = errors;
    return value;
}

namespace {

// Gives 0 or an empty string when there is no value. Callers name T themselves, because it cannot
// be deduced from a lambda passed as a std::function.
template <class T>
T PartOf(const std::optional<QDateTime>& value, const std::function<T(const QDateTime&)>& part)
{
    return value ? part(*value) : T();
}

// Returns the field as typed, not the composed value: for 令和6年 YearStr gives "6" while Year gives
// 2024.
QString Text(const QLineEdit* edit, bool ok)
{
    return ok ? edit->text().trimmed() : QString();
}

} // namespace

// Each of these getters composes the whole entry again, so reading several parts of a bad entry
// reports it several times; one call of DateTime avoids that. An hour of 0 may mean midnight or a
// failure.
int TplDateEdit::Year() { return PartOf<int>(Compose(true), [](const QDateTime& v) { return v.date().year(); }); }
int TplDateEdit::Month() { return PartOf<int>(Compose(true), [](const QDateTime& v) { return v.date().month(); }); }
int TplDateEdit::Day() { return PartOf<int>(Compose(true), [](const QDateTime& v) { return v.date().day(); }); }
int TplDateEdit::Hour() { return PartOf<int>(Compose(true), [](const QDateTime& v) { return v.time().hour(); }); }
int TplDateEdit::Minute() { return PartOf<int>(Compose(true), [](const QDateTime& v) { return v.time().minute(); }); }
int TplDateEdit::Second() { return PartOf<int>(Compose(true), [](const QDateTime& v) { return v.time().second(); }); }
int TplDateEdit::GengoYear() { return PartOf<int>(Compose(true), [](const QDateTime& v) { return EraYearOf(v.date()); }); }

QString TplDateEdit::GengoStr()
{
    return PartOf<QString>(Compose(true), [](const QDateTime& v) {
        // Taken from the composed date, so a date entered under 西暦 has an era name too; the name
        // is empty when no era covers the date.
        const int era = EraIndexOf(v.date());
        return era < 0 ? QString() : Eras()[era].Name;
    });
}

QString TplDateEdit::GengoYearStr() { return PartOf<QString>(Compose(true), [](const QDateTime& v) { return QString::number(EraYearOf(v.date())); }); }
QString TplDateEdit::YearStr() { return Text(FEdits[pYear], Compose(true).has_value()); }
QString TplDateEdit::MonthStr() { return Text(FEdits[pMonth], Compose(true).has_value()); }
QString TplDateEdit::DayStr() { return Text(FEdits[pDay], Compose(true).has_value()); }
QString TplDateEdit::HourStr() { return Text(FEdits[pHour], Compose(true).has_value()); }
QString TplDateEdit::MinuteStr() { return Text(FEdits[pMinute], Compose(true).has_value()); }
QString TplDateEdit::SecondStr() { return Text(FEdits[pSecond], Compose(true).has_value()); }
QString TplDateEdit::AmpmStr() { return Compose(true) ? FAmpmCombo->currentText() : QString(); }

// Full years and remaining months from Date1 to Date2. With AgeType 0 a month is complete on the
// same day number; otherwise it is complete one day earlier. From 2000-05-20 to 2024-05-19 the
// first gives 23 years 11 months, the second 24 years 0 months. Returns false with both results at
// 0 for an invalid date or a negative age.
bool TplDateEdit::GetAge(const QDate& Date1, const QDate& Date2, int AgeType, int& gAge, int& gMonth)
{
    gAge = 0;
    gMonth = 0;
    if (!Date1.isValid() || !Date2.isValid())
        return false;
    int year = Date2.year();
    int month = Date2.month();
    int day = Date2.day();
    if (AgeType == 0) {
        if (day < Date1.day())
            --month;
    } else {
        // The last day of a month counts as day 0 of the next, so that day + 1 is its first day.
        // December needs the year moved too: 2000-01-01 to 2023-12-31 is read as January 2024 and
        // gives 24 years 0 months.
        if (month == 12 && day == 31) {
            ++year;
            month = 1;
            day = 0;
        } else if (day == Date2.daysInMonth()) {
            ++month;
            day = 0;
        }
        if (day + 1 < Date1.day())
            --month;
    }
    int months = month - Date1.month();
    int age = year - Date1.year();
    // The month may have dropped to 0 above, so the difference can reach -12: from 2000-12-20 to
    // 2024-01-10 it is 0 - 12, which gives 23 years 0 months.
    if (months >= -12 && months <= -1) {
        --age;
        months += 12;
    }
    if (age < 0)
        return false;
    gAge = age;
    gMonth = months;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Focus, keys and colours

void TplDateEdit::SetTabStop(bool value)
{
    // With tab stop off, the parts can be entered by a click alone; FocusChanged opens them to Tab
    // while the focus is inside.
    FTabStop = value;
    for (QWidget* part : Parts())
        part->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

void TplDateEdit::SetColor(const QColor& value)
{
    FColor = value;
    ApplyColors();
}

void TplDateEdit::SetDisableColor(const QColor& value)
{
    FDisableColor = value;
    ApplyColors();
}

void TplDateEdit::SetDisableFontColor(const QColor& value)
{
    FDisableFontColor = value;
    ApplyColors();
}

void TplDateEdit::PaintPart(QWidget* part, const QColor& color)
{
    QPalette palette = part->palette();
    // The same colours go into all three groups, so a disabled part shows FDisableColor and
    // FDisableFontColor rather than the style's own greying.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, color);
        palette.setColor(group, QPalette::Button, color);
        palette.setColor(group, QPalette::Text, isEnabled() ? this->palette().color(QPalette::Text) : FDisableFontColor);
        palette.setColor(group, QPalette::ButtonText, isEnabled() ? this->palette().color(QPalette::ButtonText) : FDisableFontColor);
    }
    part->setPalette(palette);
}

void TplDateEdit::ApplyColors()
{
    for (QWidget* part : Parts())
        PaintPart(part, isEnabled() ? (part->hasFocus() ? FFocusedColor : FColor) : FDisableColor);
}

void TplDateEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        ApplyColors();
    QWidget::changeEvent(event);
}

void TplDateEdit::FocusChanged(QWidget* old, QWidget* now)
{
    const QList<QWidget*> parts = Parts();
    const bool wasIn = parts.contains(old);
    const bool isIn = parts.contains(now);
    if (wasIn)
        PaintPart(old, FColor);
    if (isIn) {
        PaintPart(now, FFocusedColor);
        if (auto* edit = qobject_cast<QLineEdit*>(now)) {
            // Selecting everything lets the next digit replace the old number; otherwise typing
            // starts in front of it.
            if (FAutoSelect)
                edit->selectAll();
            else
                edit->setCursorPosition(0);
        }
        // On entry from outside, Tab is opened to the parts so that the user can move through
        // them. SetTabStop puts the chosen policy back on leaving.
        if (!FFocused && !FTabStop) {
            for (QWidget* part : parts)
                part->setFocusPolicy(Qt::StrongFocus);
        }
        FFocused = true;
    }
    if (wasIn && !isIn) {
        // Cleared before Exited and the check, because ShowChecked may report an error and bring
        // the focus back, which must then count as a new entry. Listeners of Exited still find the
        // fields as typed.
        FFocused = false;
        SetTabStop(FTabStop);
        emit Exited();
        if (FExitCheck)
            ShowChecked();
    }
}

// Returns true when the key is used up and must not reach the part.
bool TplDateEdit::PartKeyPress(QWidget* part, QKeyEvent* event)
{
    auto* combo = qobject_cast<QComboBox*>(part);
    if (IsEnterKey(*event)) {
        if (combo)
            combo->hidePopup();
        if (FEnterNext) {
            const bool back = event->modifiers() & Qt::ShiftModifier;
            // Enter is turned into Tab, or Shift+Enter into Backtab, so the next part follows the
            // tab order. The sent event passes through eventFilter again, this time as a Tab key.
            QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::sendEvent(part, &tab);
        }
        // Enter is swallowed even when FEnterNext is off.
        return true;
    }
    if (event->key() == Qt::Key_Down && FDropDownKey) {
        if (combo)
            combo->showPopup();
        return true;
    }
    if (combo && event->key() == Qt::Key_Delete) {
        // Deselecting is how a selector is made blank again; with the fields blank as well,
        // IsEmpty then holds.
        combo->setCurrentIndex(-1);
        return true;
    }
    if (!TypesCharacter(*event))
        return false;
    QChar key = event->text()[0];
    // The handler runs before the digit test, for selectors too. If the key is null afterwards,
    // the press is dropped.
    if (OnKeyPress)
        OnKeyPress(part, key);
    // Fields take digits only; selectors are chosen, not typed into.
    return combo || key.isNull() || !(key >= QLatin1Char('0') && key <= QLatin1Char('9'));
}

bool TplDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    auto* part = qobject_cast<QWidget*>(watched);
    if (part && Parts().contains(part)) {
        if (event->type() == QEvent::KeyPress && PartKeyPress(part, static_cast<QKeyEvent*>(event)))
            return true;
        // The release still goes on to the part, so Click does not replace its own handling.
        if (event->type() == QEvent::MouseButtonRelease)
            emit Click();
    }
    return QWidget::eventFilter(watched, event);
}
