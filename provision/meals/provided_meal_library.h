#pragma once

// TPMLib "給食データ": the library of the provided meals, over the program's provided-meal store
// (made when there is none). Its documents are not printed from the library and no file is
// imported into it.

#include "windows/library_window.h"

class TPMLib : public TBaseFileList {
    Q_OBJECT
public:
    explicit TPMLib(QWidget* owner = nullptr);
};
