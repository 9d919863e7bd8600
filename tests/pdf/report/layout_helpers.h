#pragma once

// Helpers of the layout tests: grids whose cells name themselves ("r3c7"), and what a page
// shows of them.

#include "pdf/report/grid_table.h"
#include "pdf_inspect.h"

#include <QRegularExpression>

#include <set>

inline void NameCells(TQXGridBase& grid, int rows, int cols, float colWidth = 40)
{
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
    for (int c = 0; c < cols; ++c) {
        grid.Col(c)->SetWidth(colWidth);
        for (int r = 0; r < rows; ++r)
            grid.Cells(c, r)->Value = QStringLiteral("r%1c%2").arg(r).arg(c);
    }
}

// The rows and columns whose cells a page shows, as ranges: "0,12-19".
struct ShownCells {
    QString Rows;
    QString Cols;
};

inline QString Ranges(const std::set<int>& values)
{
    QStringList parts;
    for (auto it = values.begin(); it != values.end();) {
        const int first = *it;
        int last = first;
        while (++it != values.end() && *it == last + 1)
            last = *it;
        parts << (first == last ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(last));
    }
    return parts.join(QLatin1Char(','));
}

inline ShownCells CellsShown(const QByteArray& contents)
{
    static const QRegularExpression name(QStringLiteral("^r(\\d+)c(\\d+)$"));
    std::set<int> rows, cols;
    for (const DrawnText& text : TextsOf(contents)) {
        const QRegularExpressionMatch m = name.match(text.Text);
        if (m.hasMatch()) {
            rows.insert(m.captured(1).toInt());
            cols.insert(m.captured(2).toInt());
        }
    }
    return {Ranges(rows), Ranges(cols)};
}

inline const QString kFooterText = QStringLiteral("SorvaneV3.1 Tavelio");

// The page number drawn at the baseline y, or "" when there is none.
inline QString PageNumberAt(const QByteArray& contents, double y)
{
    for (const DrawnText& text : TextsOf(contents)) {
        if (qAbs(text.Y - y) < 0.005 && text.Text != kFooterText)
            return text.Text;
    }
    return {};
}

inline int CountText(const QByteArray& contents, const QString& wanted)
{
    int n = 0;
    for (const DrawnText& text : TextsOf(contents))
        n += text.Text == wanted;
    return n;
}
