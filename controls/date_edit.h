#pragma once

// TplDateEdit: the program's date and time entry, a row of small number fields (year, month,
// day, hour, minute, second), each followed by a caption cell, optionally preceded by an era
// selector ("西暦" or an era of our own table) and an AM/PM selector. It composes a value from
// what the user typed, checks it with Japanese messages, and shows any value with a western
// year or an era year (Gengo). The program's windows use the year-month-day and year-month
// styles with Gengo off.
//
// Reading the value (DateTime, Date, the parts) checks the entry and changes nothing shown; an
// era date must lie within its era (平成31年5月1日 is no date). A failed check sets
// ErrorKinds, shows its message (DisplayError) in a box captioned DialogCaption, puts the focus
// on the offending field and gives no value (std::nullopt, or 0 and "" for the parts): the
// caller stops there. An entry with every field empty reads as EmptyDate() (1872-12-31) when
// CanEmpty allows it. Years after the last era's start are shown in that era, however far.
//
// Keys: fields take digits, Backspace and Escape; Enter moves to the next field or control
// (EnterNext; Shift+Enter back); Down opens a selector's list (DropDownKey); Delete clears a
// selector. The field with the focus takes FocusedColor. Leaving the control checks the entry
// when ExitCheck is on. Time-only styles hold their value on ZeroDate().

#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

enum class TplDateEditStyle : uint8_t {
    desYearMonthDayHMS = 0,
    desYearMonthDayHM,
    desYearMonthDayH,
    desYearMonthDay,
    desYearMonth,
    desYear,
    desHourMinuteSecond,
    desHourMinute,
    desHour,
};
enum class TplYeardigitSet : uint8_t { yddigit2 = 0, yddigit4 = 1 };

// The rule a check failed on; ErrorKinds holds bit n for error n.
enum TplDateEditError {
    derAllEmpty = 0,
    derYearEmpty,
    derMonthEmpty,
    derDayEmpty,
    derAMPMEmpty,
    derHourEmpty,
    derMinuteEmpty,
    derSecondEmpty,
    derBeforeBaseDate,
    derDateTimeError,
    derDateError,
    derTimeError,
    derSetDateTimeError,
    derSetDateError,
    derSetTimeError,
    derChangeGengo,
};
using TplDateEditErrors = uint16_t;

// A caption cell ("年", "月", ...): centred text on light grey with a thin frame.
class TplDateEditLabel : public QWidget {
    Q_OBJECT
public:
    explicit TplDateEditLabel(QWidget* parent);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FCaption;
};

class TplDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit TplDateEdit(QWidget* parent = nullptr);
    ~TplDateEdit() override;

    // The earliest date handled, and what an empty entry reads as (the day before).
    static QDate BaseDate() { return QDate(1873, 1, 1); }
    static QDate EmptyDate() { return QDate(1872, 12, 31); }
    // Day 0 of the program's dates (1899-12-30): written to a date style it means "no date".
    static QDate ZeroDate() { return QDate(1899, 12, 30); }

    // The value, checked (see above).
    std::optional<QDateTime> DateTime();
    std::optional<QDate> Date();
    // The same check without message or focus change, for displays that follow the entry.
    std::optional<QDateTime> TryDateTime();
    // Shows a value. A null value, ZeroDate() or a date before BaseDate empties the fields of
    // the date styles, so that reading gives the empty value and never an older entry.
    void SetDateTime(const QDateTime& value);
    void SetDate(const QDate& value) { SetDateTime(QDateTime(value, QTime(0, 0))); }

    // Parts of the checked value: 0 or "" when the check fails.
    int Year();
    int Month();
    int Day();
    int Hour();
    int Minute();
    int Second();
    int GengoYear();
    QString GengoStr();
    QString GengoYearStr();
    QString YearStr();
    QString MonthStr();
    QString DayStr();
    QString AmpmStr();
    QString HourStr();
    QString MinuteStr();
    QString SecondStr();

    // True when all eight parts, shown or not, are empty.
    bool IsEmpty() const;
    TplDateEditErrors ErrorKinds() const { return FErrorKinds; }
    bool Focused() const { return FFocused; }
    // Clears every part; the value becomes EmptyDate().
    void SetEditEmpty();

    // Settings.
    TplDateEditStyle EditStyle() const { return FEditStyle; }
    void SetEditStyle(TplDateEditStyle style);
    bool EditGengo() const { return FEditGengo; }
    void SetEditGengo(bool value);
    bool EditAmpm() const { return FEditAmpm; }
    void SetEditAmpm(bool value);
    bool Gengo() const { return FGengo; }
    void SetGengo(bool value);
    TplYeardigitSet Yeardigit() const { return FYeardigit; }
    void SetYeardigit(TplYeardigitSet value);
    int SpaceWidth() const { return FSpaceWidth; }
    void SetSpaceWidth(int value);
    // Captions "年", "月", "日", "時", "分", "秒" (index 0 to 5).
    QString LabelCaption(int part) const;
    void SetLabelCaption(int part, const QString& caption);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    bool CanEmpty() const { return FCanEmpty; }
    void SetCanEmpty(bool value) { FCanEmpty = value; }
    bool DropDownKey() const { return FDropDownKey; }
    void SetDropDownKey(bool value) { FDropDownKey = value; }
    bool EnterNext() const { return FEnterNext; }
    void SetEnterNext(bool value) { FEnterNext = value; }
    bool ExitCheck() const { return FExitCheck; }
    void SetExitCheck(bool value) { FExitCheck = value; }
    bool DisplayError() const { return FDisplayError; }
    void SetDisplayError(bool value) { FDisplayError = value; }
    QString DialogCaption() const { return FDialogCaption; }
    void SetDialogCaption(const QString& value) { FDialogCaption = value; }
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);
    QColor FocusedColor() const { return FFocusedColor; }
    void SetFocusedColor(const QColor& value) { FFocusedColor = value; }
    QColor DisableColor() const { return FDisableColor; }
    void SetDisableColor(const QColor& value);
    QColor DisableFontColor() const { return FDisableFontColor; }
    void SetDisableFontColor(const QColor& value);

    // The parts.
    QComboBox* GengoCombo() const { return FGengoCombo; }
    QComboBox* AmpmCombo() const { return FAmpmCombo; }
    QLineEdit* YearEdit() const { return FEdits[0]; }
    QLineEdit* MonthEdit() const { return FEdits[1]; }
    QLineEdit* DayEdit() const { return FEdits[2]; }
    QLineEdit* HourEdit() const { return FEdits[3]; }
    QLineEdit* MinuteEdit() const { return FEdits[4]; }
    QLineEdit* SecondEdit() const { return FEdits[5]; }
    TplDateEditLabel* Label(int part) const { return FLabels[size_t(part)]; }

    // Age in whole years and months of someone born on Date1, taken on Date2. AgeType 0: the
    // age grows on the birthday; any other: on the day before. False (and 0, 0) for a negative age.
    static bool GetAge(const QDate& Date1, const QDate& Date2, int AgeType, int& gAge, int& gMonth);

    // Called first with every key press in a part; clearing the key drops it.
    std::function<void(QWidget* part, QChar& key)> OnKeyPress;

signals:
    // Any change of a part.
    void Change();
    // A click on a part.
    void Click();
    // The focus left the control (before the check of ExitCheck).
    void Exited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum Part { pYear, pMonth, pDay, pHour, pMinute, pSecond };
    struct TFailure {
        TplDateEditError kind;
        QString message;
        QWidget* field;
    };

    std::optional<QDateTime> Compose(bool report);
    // Checks the entry and shows its value in the display mode (era or western year).
    void ShowChecked();
    std::optional<QDateTime> Fail(bool report, const TFailure& failure);
    void ShowValue(const QDateTime& value);
    void Arrange();
    bool Shows(Part part) const;
    bool ShowsGengo() const;
    bool ShowsAmpm() const;
    bool HasDate() const { return Shows(pYear); }
    bool HasTime() const { return Shows(pHour); }
    QList<QWidget*> Parts() const;
    QWidget* FirstPart() const;
    void ApplyColors();
    void PaintPart(QWidget* part, const QColor& color);
    void FocusChanged(QWidget* old, QWidget* now);
    bool PartKeyPress(QWidget* part, QKeyEvent* event);
    static int Number(const QString& text, int otherwise);

    QDateTime FDateTime;
    TplDateEditErrors FErrorKinds = 0;
    TplDateEditStyle FEditStyle = TplDateEditStyle::desYearMonthDay;
    TplYeardigitSet FYeardigit = TplYeardigitSet::yddigit4;
    bool FEditGengo = true;
    bool FEditAmpm = false;
    bool FGengo = true;
    int FSpaceWidth = 7;
    bool FAutoSelect = true;
    bool FCanEmpty = true;
    bool FDropDownKey = true;
    bool FEnterNext = true;
    bool FExitCheck = false;
    bool FDisplayError = true;
    bool FTabStop = true;
    bool FFocused = false;
    QString FDialogCaption = QStringLiteral("日付時刻入力");
    QColor FColor = Qt::white;
    QColor FFocusedColor = Qt::cyan;
    QColor FDisableColor = Qt::gray;
    QColor FDisableFontColor = Qt::white;
    QComboBox* FGengoCombo;
    QComboBox* FAmpmCombo;
    std::array<QLineEdit*, 6> FEdits{};
    std::array<TplDateEditLabel*, 6> FLabels{};
};
