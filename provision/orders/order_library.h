#pragma once

// TOrdarDataList "発注データ": the library of the order documents, over the program's order
// store (made when there is none). Order documents carry nothing to copy, cut or export, so those
// commands stay off while the selection holds one; the library prints nothing.

#include "windows/library_window.h"

class TOrdarDataList : public TBaseFileList {
    Q_OBJECT
public:
    explicit TOrdarDataList(QWidget* owner = nullptr);

protected:
    void ListView1SelectItem() override;
};
