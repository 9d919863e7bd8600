#pragma once

// The menu document opens its editor through a factory that the menu editor registers at start;
// without one, opening a menu tells the user that the editor is not available yet.

#include <functional>

class QWidget;
class TKoFile;

// Makes the editor window of `menu` with `owner` as its owner. The menu's work rows hold its
// stored dishes when the factory runs; the window builds the dishes of the menu over them
// (TKo_RyouriFiles), saves through the menu document and closes it (Close) when it goes. A
// factory that makes no window tells the user why.
using TKoEditorFactory = std::function<QWidget*(QWidget* owner, TKoFile* menu)>;
void SetKoEditorFactory(TKoEditorFactory factory);
const TKoEditorFactory& KoEditorFactory();
