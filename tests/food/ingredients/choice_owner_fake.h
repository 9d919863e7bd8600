#pragma once

// A dish editor as the finder and the lookup pop-up see it: a grid of lines (row 0 the header)
// with the new-line row after the last line, and a focusable "grid".

#include "food/ingredients/ingredient_choice_owner.h"

#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

class FakeDishEditor : public QWidget, public IZaiChoiceOwner {
public:
    explicit FakeDishEditor(const QStringList& lines = {}) : lines(lines)
    {
        setWindowTitle(QStringLiteral("料理編集"));
        resize(700, 500);
        grid = new QLineEdit(this);
        grid->setGeometry(10, 10, 200, 22);
    }

    QWidget* OwnerForm() override { return this; }
    void AddZai(int PecNo, const QString& ZCode, const QString& ZName) override
    {
        const QString line = QStringLiteral("%1 %2 %3").arg(PecNo).arg(ZCode, ZName);
        calls << QStringLiteral("AddZai(%1)").arg(line);
        if (row == ZaiGridNewRow())
            lines << line;
        else
            lines[row - 1] = line;
    }
    void ZaiGridRowMoved(int FromIndex, int ToIndex) override
    {
        calls << QStringLiteral("ZaiGridRowMoved(%1, %2)").arg(FromIndex).arg(ToIndex);
        lines.move(FromIndex - 1, ToIndex - 1);
    }
    void ZaiFinderClose() override { calls << QStringLiteral("ZaiFinderClose"); }
    int ZaiGridRow() override { return row; }
    int ZaiGridNewRow() override { return int(lines.size()) + 1; }
    void SetZaiGridRow(int ARow) override { row = ARow; }
    void FocusZaiGrid() override { calls << QStringLiteral("FocusZaiGrid"); }
    void FocusNetAmount() override { calls << QStringLiteral("FocusNetAmount"); }

    QStringList lines;
    QStringList calls;
    int row = 1;
    QLineEdit* grid = nullptr;
};
