#pragma once

// TListDiary "ダイアリー": the library of the diaries, over the program's diary store (made when
// there is none). Opening a diary shows it in the diary window. No file is imported into it and
// nothing is printed from it.

#include "windows/library_window.h"

class TListDiary : public TBaseFileList {
    Q_OBJECT
public:
    explicit TListDiary(QWidget* owner = nullptr);
};
