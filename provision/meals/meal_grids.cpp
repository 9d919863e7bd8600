#include "provision/meals/meal_grids.h"

#include "controls/inplace_edit_ex.h"
#include "controls/string_grid_ex.h"

#include <QSignalBlocker>

#include <cmath>

double CellNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

bool KeepFilteredEditText(TStringGridEx& grid, TKeyFilter filter, int maxLength, int ACol, int ARow, const QString& Value)
{
    const QString kept = FilteredText(filter, QString(), Value).left(maxLength);
    if (kept == Value)
        return true;
    grid.SetCells(ACol, ARow, kept);
    if (TInplaceEditEx* editor = grid.InplaceEditor()) {
        const QSignalBlocker block(editor);
        editor->setPlainText(kept);
        editor->CaretToEnd();
    }
    return false;
}

QString GridClipText(const TStringGridEx& grid, int skipCol)
{
    QString text;
    for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c) {
            if (c != skipCol)
                text += grid.Cells(c, r) + QLatin1Char('\t');
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

std::vector<QStringList> GridColumnTexts(const TStringGridEx& grid, int firstRow)
{
    std::vector<QStringList> columns(size_t(grid.ColCount()));
    for (int c = 0; c < grid.ColCount(); ++c) {
        for (int r = firstRow; r < grid.RowCount(); ++r)
            columns[size_t(c)] << grid.Cells(c, r);
    }
    return columns;
}
