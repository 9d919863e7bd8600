#pragma once

// The dish editor offscreen: dish documents open it, the test drives its grid with keys as a
// user would, and the editors left open go with the test.

#include "food/dishes/dish_editor.h"

#include "dish_fixture.h"

#include <QPointer>
#include <QVector>

class DishEditorTest : public DishTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The dish in its editor, shown and active.
    TEditRyouri* OpenEditor(TRyouriFile* dish);
    // A new dish of the library in its editor.
    TEditRyouri* NewDish();
    // Key presses on whatever has the focus: one key per character, then Enter when asked.
    void Type(const QString& text, bool enter = false);
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Gives a field the focus, as a click would (a field entered selects its text).
    void Focus(QWidget* field);
    // Makes a cell of the grid current, with the focus in the grid.
    void GoTo(TEditRyouri& editor, int row, int col);
    // Code, name, net and prepared amount and unit of a grid row, joined by "|".
    QString RowText(TEditRyouri& editor, int row);

private:
    QVector<QPointer<TEditRyouri>> editors_;
};
