/*
 * Opens dish documents in their editors and sends keys to them. OpenEditor notes each editor in
 * editors_, and TearDown deletes those still alive. Keys go to whatever widget has the focus, so a
 * test places it with Focus or GoTo before it calls Type or Press.
 */
#include "dish_editor_fixture.h"

#include "controls/string_grid_ex.h"

#include <QApplication>
#include <QTest>

void DishEditorTest::SetUp()
{
    DishTest::SetUp();
    InstallRyouriEditor();
}

// An editor the test has already destroyed left a null pointer here, and deleting null does
// nothing.
void DishEditorTest::TearDown()
{
    // Gone without their close question, before their dishes go.
    for (const QPointer<TEditRyouri>& editor : editors_)
        delete editor.data();
    SetRyouriEditorFactory({});
    DishTest::TearDown();
}

TEditRyouri* DishEditorTest::OpenEditor(TRyouriFile* dish)
{
    dish->Open(nullptr);
    // Null when the dish has no form or one of another type, so callers assert the result.
    auto* editor = dynamic_cast<TEditRyouri*>(dish->Form());
    if (!editor)
        return nullptr;
    editors_ << editor;
    editor->show();
    editor->activateWindow();
    QApplication::setActiveWindow(editor);
    (void)QTest::qWaitForWindowActive(editor);
    return editor;
}

TEditRyouri* DishEditorTest::NewDish()
{
    return OpenEditor(static_cast<TRyouriFile*>(Store().CreateNewItem(Root())));
}

void DishEditorTest::Type(const QString& text, bool enter)
{
    // The focus is looked up again for each character, since a key may open a cell editor that
    // takes the focus.
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    if (enter)
        Press(Qt::Key_Return);
}

void DishEditorTest::Press(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

void DishEditorTest::Focus(QWidget* field)
{
    field->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

void DishEditorTest::GoTo(TEditRyouri& editor, int row, int col)
{
    editor.ZaiGrid->setFocus();
    editor.ZaiGrid->setCurrentCell(row, col);
    QApplication::processEvents();
}

QString DishEditorTest::RowText(TEditRyouri& editor, int row)
{
    QStringList cells;
    // Starts at colCode, so the "*" mark of column 0 stays out.
    for (int c = TEditRyouri::colCode; c < TEditRyouri::colCount; ++c)
        cells << editor.ZaiGrid->Cells(c, row);
    return cells.join(QLatin1Char('|'));
}
