/*
 * Lays out one month as a grid, paints it and turns clicks and arrow keys into day changes. The
 * rest hangs on FDate: UpdateCalendar derives FOffset and the selected cell from it, so each
 * change of the date or of the week start must be followed by that call. Mouse and keys meet in
 * SelectCell, which passes the day to SetDay and on to SetDate, where the layout is renewed before
 * the signal goes out. CellRect serves painting and hit testing alike, which keeps the two in
 * step.
 */
#include "controls/grid_calendar.h"

#include "controls/fonts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {

// Both tables start with Sunday at index 0, the numbering that (ACol + FStartOfWeek) % 7 yields in
// GetCellText and CellLook.
const char16_t* const kJapaneseDays[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
const char* const kEnglishDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// 1 for Sunday to 7 for Saturday.
int SundayBasedWeekday(const QDate& date)
{
    // Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7.
    return date.dayOfWeek() % 7 + 1;
}

} // namespace

TGridCalendar::TGridCalendar(QWidget* parent) : QWidget(parent), FDate(QDate::currentDate())
{
    setFont(UIFont());
    // A plain QWidget takes no keyboard focus by default, and the arrow keys would not reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    SelectedBGColor = palette().color(QPalette::Highlight);
    SelectedFontColor = palette().color(QPalette::HighlightedText);
    TodayBGColor = palette().color(QPalette::Base);
    TodayFontColor = palette().color(QPalette::WindowText);
    resize(225, 225);
    UpdateCalendar();
}

void TGridCalendar::UpdateCalendar()
{
    const int w = SundayBasedWeekday(QDate(FDate.year(), FDate.month(), 1));
    // One more than the column of the 1st, with 0 standing for the last column.
    const int a = (w - FStartOfWeek + 7) % 7;
    // FOffset is the day number that falls in column 0 of row 1, so it is 1 or less. With Sunday
    // first, a month starting on Wednesday has w = 4, a = 4 and FOffset = -2, which puts day 1 in
    // column 3; one starting on Saturday has a = 0 and FOffset = -5.
    FOffset = a == 0 ? -5 : 2 - a;
    // The difference cannot be negative, and six rows are enough: day 31 with FOffset -5 gives 36,
    // which is column 1 of row 6.
    FCol = (FDate.day() - FOffset) % 7;
    FRow = (FDate.day() - FOffset) / 7 + 1;
    update();
}

int TGridCalendar::DayOfCell(int ACol, int ARow) const
{
    if (ARow < 1)
        return 0;
    // Inverts the sums for FCol and FRow: with FOffset -2, column 3 of row 2 is 3 - 2 + 7 = 8.
    const int day = ACol + FOffset + (ARow - 1) * 7;
    return day >= 1 && day <= FDate.daysInMonth() ? day : 0;
}

QString TGridCalendar::GetCellText(int ACol, int ARow) const
{
    if (ARow == 0) {
        const int weekday = (ACol + FStartOfWeek) % 7;
        return FDayName == TDayNames::dnJapanese ? QString::fromUtf16(kJapaneseDays[weekday])
                                                  : QString::fromLatin1(kEnglishDays[weekday]);
    }
    const int day = DayOfCell(ACol, ARow);
    return day ? QString::number(day) : QString();
}

QRect TGridCalendar::CellRect(int ACol, int ARow) const
{
    QRect cell(ACol * (FColWidth + LineWidth()), ARow * (FRowHeight + LineWidth()), FColWidth, FRowHeight);
    // Cells fitted to the widget: the last column and row take the pixels the division left over.
    if (FAutoResize && ACol == ColCount - 1)
        cell.setRight(width() - 1);
    if (FAutoResize && ARow == RowCount - 1)
        cell.setBottom(height() - 1);
    return cell;
}

// A point on a grid line lies in no cell; the result is then false and ACol and ARow keep their
// values.
bool TGridCalendar::MouseToCell(const QPoint& point, int& ACol, int& ARow) const
{
    for (int r = 0; r < RowCount; ++r) {
        for (int c = 0; c < ColCount; ++c) {
            if (CellRect(c, r).contains(point)) {
                ACol = c;
                ARow = r;
                return true;
            }
        }
    }
    return false;
}

// The background is the first match of selected, header, data and today, so TodayBGColor is out of
// use once OnCheckHaveData is set. The text colours overwrite one another instead, and the last
// that applies wins.
TGridCalendar::TCellLook TGridCalendar::CellLook(int ACol, int ARow) const
{
    const QColor gridColor = palette().color(QPalette::Base);
    const bool fixed = ARow == 0;
    const bool selected = !fixed && ACol == FCol && ARow == FRow && SelectedStyle != TSelectedStyle::stNone;
    const int day = DayOfCell(ACol, ARow);
    const bool today = day && QDate(FDate.year(), FDate.month(), day) == QDate::currentDate();

    TCellLook look;
    if (selected)
        look.Background = SelectedStyle == TSelectedStyle::stFill ? SelectedBGColor : gridColor;
    else if (fixed)
        look.Background = palette().color(QPalette::Button);
    else if (OnCheckHaveData)
        look.Background = OnCheckHaveData(FDate.year(), FDate.month(), day) ? HaveDataColor : gridColor;
    else
        look.Background = today ? TodayBGColor : gridColor;

    look.Text = palette().color(QPalette::WindowText);
    if (today)
        look.Text = TodayFontColor;
    // Taken from the column and not from the day, so the header names get the weekend colours too.
    const int weekday = (ACol + FStartOfWeek) % 7;
    if (weekday == 0)
        look.Text = SundayColor;
    else if (weekday == 6)
        look.Text = SaturdayColor;
    if (!fixed && OnCheckHoliday && OnCheckHoliday(FDate.year(), FDate.month(), day))
        look.Text = HolidayColor;
    if (selected)
        look.Text = SelectedFontColor;
    return look;
}

void TGridCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The grid lines show between the cells; beyond them the widget stays unpainted.
    painter.fillRect(CellRect(0, 0).united(CellRect(ColCount - 1, RowCount - 1)), palette().color(QPalette::Mid));
    for (int r = 0; r < RowCount; ++r) {
        for (int c = 0; c < ColCount; ++c) {
            const QRect cell = CellRect(c, r);
            const TCellLook look = CellLook(c, r);
            painter.fillRect(cell, look.Background);
            if (r == 0 && FixedCell3D)
                qDrawShadePanel(&painter, cell, palette(), false, 1);
            // The fill reaches over the line to the right and the line below, which hides the grid
            // lines of the header.
            if (r == 0 && !FFixedGridLine)
                painter.fillRect(cell.adjusted(0, 0, LineWidth(), LineWidth()), look.Background);
            if (r > 0 && c == FCol && r == FRow && SelectedStyle == TSelectedStyle::stLine) {
                painter.setPen(SelectedBGColor);
                // With a one pixel pen drawRect covers one pixel more than the width and height
                // given, so the rectangle is shrunk to keep the frame inside the cell.
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
            }
            int align = CellAlign == TCellAlign::caLeftJustify ? Qt::AlignLeft
                        : CellAlign == TCellAlign::caRightJustify ? Qt::AlignRight
                                                                  : Qt::AlignHCenter;
            align |= CellValign == TCellValign::cvTop ? Qt::AlignTop : CellValign == TCellValign::cvBottom ? Qt::AlignBottom : Qt::AlignVCenter;
            painter.setPen(look.Text);
            painter.drawText(cell.adjusted(2, 2, -2, -2), align | Qt::TextSingleLine, GetCellText(c, r));
            if (OnDrawCell) {
                // Keeps a pen, font or clip set by the callback from spilling into the next cells.
                painter.save();
                OnDrawCell(painter, c, r, cell);
                painter.restore();
            }
        }
    }
}

bool TGridCalendar::CanSelect(int ACol, int ARow) const
{
    // Read-only mode stops the mouse and the keys here; the public setters do not ask.
    return !FReadOnly && ARow > 0 && DayOfCell(ACol, ARow) > 0;
}

void TGridCalendar::SelectCell(int ACol, int ARow)
{
    if (CanSelect(ACol, ARow))
        SetDay(DayOfCell(ACol, ARow));
}

void TGridCalendar::mousePressEvent(QMouseEvent* event)
{
    int col = 0;
    int row = 0;
    if (event->button() == Qt::LeftButton && MouseToCell(event->position().toPoint(), col, row))
        SelectCell(col, row);
    // Emitted for any button and any spot, and after the selection, so a listener already sees the
    // new day.
    emit Clicked();
}

void TGridCalendar::mouseDoubleClickEvent(QMouseEvent*)
{
    emit DoubleClicked();
}

void TGridCalendar::keyPressEvent(QKeyEvent* event)
{
    int col = FCol;
    int row = FRow;
    switch (event->key()) {
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    default: QWidget::keyPressEvent(event); return;
    }
    // Steps do not wrap: Right in column 6 gives 7 and is dropped. Row 0 passes this test but is
    // refused by CanSelect.
    if (col >= 0 && col < ColCount && row >= 0 && row < RowCount)
        SelectCell(col, row);
}

void TGridCalendar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (FAutoResize)
        FitCells();
}

void TGridCalendar::FitCells()
{
    // Seven cells have six lines between them. At width 225 with lines, 219 / 7 = 31, and CellRect
    // gives the 2 spare pixels to the last column.
    FColWidth = (width() - 6 * LineWidth()) / 7;
    FRowHeight = (height() - 6 * LineWidth()) / 7;
    update();
}

void TGridCalendar::SetCalendarDate(const QDate& date)
{
    if (!date.isValid())
        return;
    FDate = date;
    UpdateCalendar();
    emit Change();
}

void TGridCalendar::SetDate(int year, int month, int day, bool dayOnly)
{
    // Cuts the day to the target month, so the 31st moved to April becomes the 30th and not an
    // invalid date.
    FDate = QDate(year, month, qMin(day, QDate(year, month, 1).daysInMonth()));
    FUseCurrentDate = false;
    UpdateCalendar();
    if (dayOnly)
        emit ChangeDate(FDate.year(), FDate.month(), FDate.day());
    else
        emit Change();
}

void TGridCalendar::SetDay(int value)
{
    if (value < 1 || value > FDate.daysInMonth() || value == Day())
        return;
    SetDate(Year(), Month(), value, true);
}

void TGridCalendar::SetMonth(int value)
{
    if (value < 1 || value > 12 || value == Month())
        return;
    SetDate(Year(), value, Day(), false);
}

void TGridCalendar::SetYear(int value)
{
    if (value < 1 || value == Year())
        return;
    // A limit of 0 means none.
    if (FMaxYear > 0 && value > FMaxYear)
        value = FMaxYear;
    if (FMinYear > 0 && value < FMinYear)
        value = FMinYear;
    SetDate(value, Month(), Day(), false);
}

void TGridCalendar::SetMaxYear(int value)
{
    if (value == FMaxYear)
        return;
    FMaxYear = value;
    if (value > 0 && Year() > value)
        SetYear(value);
}

void TGridCalendar::SetMinYear(int value)
{
    if (value == FMinYear)
        return;
    FMinYear = value;
    if (value > 0 && Year() < value)
        SetYear(value);
}

void TGridCalendar::NextMonth()
{
    // SetCalendarDate takes any valid date, so the year limit has to be tested here.
    if (Month() == 12 && FMaxYear > 0 && Year() == FMaxYear)
        return;
    // Stepping from the 1st gives the right month whatever the day. The former day is not kept: 31
    // January goes to the end of February and from there to 28 or 29 March.
    const QDate first = QDate(Year(), Month(), 1).addMonths(1);
    SetCalendarDate(QDate(first.year(), first.month(), qMin(Day(), first.daysInMonth())));
}

void TGridCalendar::PrevMonth()
{
    if (Month() == 1 && FMinYear > 0 && Year() == FMinYear)
        return;
    const QDate first = QDate(Year(), Month(), 1).addMonths(-1);
    SetCalendarDate(QDate(first.year(), first.month(), qMin(Day(), first.daysInMonth())));
}

void TGridCalendar::NextYear()
{
    // Leaving the leap day first means that listeners get ChangeDate for the 28th of the old year,
    // then Change for the new year.
    if (Month() == 2 && Day() == 29)
        SetDay(28);
    SetYear(Year() + 1);
}

void TGridCalendar::PrevYear()
{
    if (Month() == 2 && Day() == 29)
        SetDay(28);
    SetYear(Year() - 1);
}

void TGridCalendar::SetStartOfWeek(int value)
{
    FStartOfWeek = value;
    UpdateCalendar();
}

void TGridCalendar::SetDayName(TDayNames value)
{
    FDayName = value;
    update();
}

void TGridCalendar::SetUseCurrentDate(bool value)
{
    FUseCurrentDate = value;
    if (value) {
        // The jump to today emits neither Change nor ChangeDate.
        FDate = QDate::currentDate();
        UpdateCalendar();
    }
}

void TGridCalendar::SetAutoResize(bool value)
{
    FAutoResize = value;
    if (value)
        FitCells();
}

void TGridCalendar::SetGridLine(bool value)
{
    FGridLine = value;
    update();
}

void TGridCalendar::SetFixedGridLine(bool value)
{
    FFixedGridLine = value;
    update();
}

void TGridCalendar::SetDefaultColWidth(int value)
{
    // With AutoResize on, the next FitCells replaces this value.
    FColWidth = value;
    update();
}

void TGridCalendar::SetDefaultRowHeight(int value)
{
    FRowHeight = value;
    update();
}
