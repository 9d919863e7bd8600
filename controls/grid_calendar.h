#pragma once

// TGridCalendar: a month calendar drawn cell by cell: a header row of weekday names (our own
// Japanese or English names) over six rows of days. The window answers, for every day cell,
// whether the day is a holiday (OnCheckHoliday, e.g. from GetHolidayName) and whether it holds
// data (OnCheckHaveData); holidays take HolidayColor as text colour, days with data
// HaveDataColor as background. Cells outside the month are empty, cannot be selected and are
// asked about with day 0. A click or an arrow key makes the day under it the current day.

#include <QDate>
#include <QWidget>

#include <cstdint>
#include <functional>

enum class TCellAlign : uint8_t { caLeftJustify = 0, caRightJustify, caCenter };
enum class TCellValign : uint8_t { cvTop = 0, cvCenter, cvBottom };
enum class TSelectedStyle : uint8_t { stFill = 0, stLine, stNone };
enum class TDayNames : uint8_t { dnJapanese = 0, dnEnglish };

class TGridCalendar : public QWidget {
    Q_OBJECT
public:
    explicit TGridCalendar(QWidget* parent = nullptr);

    QDate CalendarDate() const { return FDate; }
    // Stores the date, lays the month out and emits Change.
    void SetCalendarDate(const QDate& date);
    int Year() const { return FDate.year(); }
    int Month() const { return FDate.month(); }
    int Day() const { return FDate.day(); }
    // Values below 1, a day beyond the month and an unchanged value are ignored; the year is
    // held within MinYear and MaxYear when they are set. A day change emits ChangeDate, a
    // month or year change Change.
    void SetYear(int value);
    void SetMonth(int value);
    void SetDay(int value);
    void PrevMonth();
    void NextMonth();
    void PrevYear();
    void NextYear();
    void UpdateCalendar();

    // Cells: 7 columns, row 0 the weekday names, rows 1 to 6 the days.
    static constexpr int ColCount = 7;
    static constexpr int RowCount = 7;
    QRect CellRect(int ACol, int ARow) const;
    bool MouseToCell(const QPoint& point, int& ACol, int& ARow) const;
    QString GetCellText(int ACol, int ARow) const;
    // The day of a cell, 0 outside the month (and in the header row).
    int DayOfCell(int ACol, int ARow) const;
    int SelectedCol() const { return FCol; }
    int SelectedRow() const { return FRow; }

    // How a cell is painted (what paintEvent uses).
    struct TCellLook {
        QColor Background;
        QColor Text;
    };
    TCellLook CellLook(int ACol, int ARow) const;

    // Settings.
    int StartOfWeek() const { return FStartOfWeek; }
    void SetStartOfWeek(int value);
    TDayNames DayName() const { return FDayName; }
    void SetDayName(TDayNames value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    int MaxYear() const { return FMaxYear; }
    void SetMaxYear(int value);
    int MinYear() const { return FMinYear; }
    void SetMinYear(int value);
    bool UseCurrentDate() const { return FUseCurrentDate; }
    void SetUseCurrentDate(bool value);
    bool AutoResize() const { return FAutoResize; }
    void SetAutoResize(bool value);
    bool GridLine() const { return FGridLine; }
    void SetGridLine(bool value);
    bool FixedGridLine() const { return FFixedGridLine; }
    void SetFixedGridLine(bool value);
    void SetDefaultColWidth(int value);
    void SetDefaultRowHeight(int value);
    TCellAlign CellAlign = TCellAlign::caCenter;
    TCellValign CellValign = TCellValign::cvCenter;
    TSelectedStyle SelectedStyle = TSelectedStyle::stFill;
    bool FixedCell3D = true;
    QColor SundayColor = Qt::red;
    QColor SaturdayColor = Qt::blue;
    QColor HolidayColor = Qt::red;
    QColor SelectedBGColor;
    QColor SelectedFontColor;
    QColor TodayBGColor;
    QColor TodayFontColor;
    QColor HaveDataColor{166, 202, 240};

    // The window's questions, asked for every cell below the header with the shown year and
    // month and the cell's day (0 for an empty cell).
    std::function<bool(int AYear, int AMonth, int ADay)> OnCheckHoliday;
    std::function<bool(int AYear, int AMonth, int ADay)> OnCheckHaveData;
    // Called after a cell was drawn.
    std::function<void(QPainter& painter, int ACol, int ARow, const QRect& rect)> OnDrawCell;

signals:
    void Change();
    void ChangeDate(int AYear, int AMonth, int ADay);
    void Clicked();
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetDate(int year, int month, int day, bool dayOnly);
    bool CanSelect(int ACol, int ARow) const;
    void SelectCell(int ACol, int ARow);
    void FitCells();
    int LineWidth() const { return FGridLine ? 1 : 0; }

    QDate FDate;
    int FOffset = 0;
    int FStartOfWeek = 0;
    TDayNames FDayName = TDayNames::dnJapanese;
    bool FReadOnly = false;
    bool FUseCurrentDate = true;
    bool FAutoResize = false;
    bool FGridLine = true;
    bool FFixedGridLine = true;
    int FMaxYear = 0;
    int FMinYear = 0;
    int FColWidth = 30;
    int FRowHeight = 30;
    int FCol = 0;
    int FRow = 1;
};
