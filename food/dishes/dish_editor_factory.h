#pragma once

// The dish document opens its editor through a factory that the dish editor registers at
// start; without one, opening a dish tells the user that the editor is not available yet.

#include "food/dishes/dish_content.h"

#include <QVector>

#include <functional>

class QWidget;
class TRyouriFile;

// What the dish document needs of its editor window (the window implements it).
class IRyouriEditor {
public:
    // Fills the window from the document (name, servings, memo) and the stored lines, in order;
    // the window counts as unchanged afterwards.
    virtual void LoadFileData(const QVector<RyDataRecord>& lines) = 0;

protected:
    ~IRyouriEditor() = default;
};

// Makes the editor window of `dish` with `owner` as its owner; the window implements
// IRyouriEditor, saves through TRyouriFile::Save(content) and closes the document (Close) when
// it goes.
using TRyouriEditorFactory = std::function<QWidget*(QWidget* owner, TRyouriFile* dish)>;
void SetRyouriEditorFactory(TRyouriEditorFactory factory);
const TRyouriEditorFactory& RyouriEditorFactory();
