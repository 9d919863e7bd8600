#pragma once

// A PDF document written into memory, for drawing on its pages in tests.

#include "pdf/report/print_item.h"
#include "pdf/writer/pdf_contents.h"
#include "pdf/writer/pdf_writer.h"
#include "pdf_inspect.h"

#include <QBuffer>

class MemoryDoc {
public:
    MemoryDoc()
    {
        FBuffer.open(QIODevice::ReadWrite);
        Maker.BeginDoc(&FBuffer);
    }
    TPDFContents* Canvas() { return Maker.Canvas(); }
    // What the current page holds; the next drawing goes on a new page.
    QByteArray TakePage()
    {
        const QByteArray written = Maker.Canvas()->Buffer();
        Maker.NewPage();
        return written;
    }
    // Prints an item as page 1 into the rectangle; returns what the page holds.
    QByteArray PrintItem(TQXPrintItem& item, const TPDFRect& rect, bool* result = nullptr)
    {
        bool h = false;
        bool v = false;
        const bool done = item.Print(*Maker.Canvas(), rect, h, v, 1);
        if (result)
            *result = done;
        return TakePage();
    }
    PdfInspect End()
    {
        Maker.EndDoc(false);
        return PdfInspect(FBuffer.data());
    }

    TPDFMaker Maker;

private:
    QBuffer FBuffer;
};
