#pragma once

// TQXPrintText: a framed text box for remarks under or beside a table. Its Value is wrapped to
// the box and drawn line by line from one line below the frame's top, as many lines as the
// height allows (a line left out is a layout fault). Placed like a grid (Right and Bottom are a width and a height).

#include "pdf/report/print_item.h"

class TQXPrintText : public TQXPrintItem {
public:
    explicit TQXPrintText(TPDFMaker& maker) : TQXPrintItem(maker) {}
    bool Print(TPDFContents& Canvas, const TPDFRect& PrintRect, bool& HPageCnt, bool& VPageCnt, int PrintPage) override;
};
