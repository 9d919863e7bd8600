#pragma once

// The windows a diary and a day menu open in, made through factories that the windows register
// when they are part of the program: the diary window and the day-menu editor of an ordinary
// diary, and those of the menu calendar of a provided meal. Until a window is registered,
// opening a document that needs it tells the user that it is not available yet.

#include "core/types.h"

#include <functional>

class QWidget;
class TDiFile;
class TDiKoFile;

// Makes the window of `diary` with `owner` as its owner. The window shows the diary's day menus,
// saves through TDiFile::Save and closes the diary (Close) when it goes. A factory that makes no
// window tells the user why.
using TDiaryWindowFactory = std::function<QWidget*(QWidget* owner, TDiFile* diary)>;
// Makes the editor of the day menu `day`, whose work rows hold its dishes when the factory runs;
// the editor marks the day for its diary's save (PreSave) and closes the day menu when it goes.
using TDayMenuEditorFactory = std::function<QWidget*(QWidget* owner, TDiKoFile* day)>;

// The factories by the kind of the diary: ftCallender or ftPMCallender (a person's diary opens
// no window). Setting an empty factory removes one.
void SetDiaryWindowFactory(TSVFileType diaryKind, TDiaryWindowFactory factory);
const TDiaryWindowFactory& DiaryWindowFactory(TSVFileType diaryKind);
void SetDayMenuEditorFactory(TSVFileType diaryKind, TDayMenuEditorFactory factory);
const TDayMenuEditorFactory& DayMenuEditorFactory(TSVFileType diaryKind);
