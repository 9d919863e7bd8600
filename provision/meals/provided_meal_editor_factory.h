#pragma once

// The provided-meal document opens its editor through a factory that the editor registers when it
// is part of the program; without one, opening a provided meal tells the user that the editor is
// not available yet.

#include <functional>

class QWidget;
class TProvideMealFile;

// Makes the editor window of `meal` with `owner` as its owner. The window loads the document
// (Load), saves through TProvideMealFile::Save(RData, IBN) and closes the document (Close) when it
// goes. A factory that makes no window has told the user why.
using TProvideMealEditorFactory = std::function<QWidget*(QWidget* owner, TProvideMealFile* meal)>;
void SetProvideMealEditorFactory(TProvideMealEditorFactory factory);
const TProvideMealEditorFactory& ProvideMealEditorFactory();
