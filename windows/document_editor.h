#pragma once

// A document's Open: the editor window that its kind makes through the factory the editor
// registers at start, made once and marked as the document's editor.

#include "core/common.h"
#include "core/document.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <type_traits>

// Makes the editor of `doc` through `factory` unless the document has one, and marks the document
// open in it; true when the document has its editor then, for the caller to show. Without a
// factory the user is told that `function` is not available yet. `ready` runs before the editor is
// made (the document reads what its editor starts from): when it is false, or the factory makes
// no editor, they have told the user why.
template <class TDocument>
bool OpenEditor(TDocument& doc, QWidget* owner,
                const std::function<QWidget*(QWidget*, std::type_identity_t<TDocument>*)>& factory,
                const QString& function, const std::function<bool()>& ready = {})
{
    if (doc.Form())
        return true;
    if (!factory) {
        ShowNotAvailable(function);
        return false;
    }
    if (ready && !ready())
        return false;
    QWidget* editor = factory(owner, &doc);
    if (!editor)
        return false;
    doc.MarkOpen(editor);
    return true;
}
