#pragma once

// TPDFMaker: the program's own writer of PDF 1.2 files. Text and vector graphics only: no
// images, no embedded fonts, no encryption; page contents are compressed (FlateDecode). A
// document is begun on a stream and drawn page after page on Canvas. When the next page begins,
// a page goes out to the stream and its contents are compressed while the next one is drawn;
// they go out when that one ends in turn. Each page's objects are freed then: the writer keeps
// only what later objects refer to (the numbers of the pages, the fonts, the offsets of the
// cross-reference table), so a long report needs no more memory than a short one. EndDoc writes
// the last page, the document's own objects and fonts, and the cross-reference table.
//
// Objects are numbered in creation order: 1 catalog, 2 page tree, 3 information, 4 the first
// page, 5 its contents, then fonts at their first use and further pages with their contents. A
// page's resources name the fonts of the document so far, which include every font it uses.

#include "pdf/writer/page_compressor.h"
#include "pdf/writer/pdf_fonts.h"
#include "pdf/writer/pdf_objects.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QIODevice;
class TPDFContents;

class TPDFMaker {
public:
    TPDFMaker();
    ~TPDFMaker();
    TPDFMaker(const TPDFMaker&) = delete;
    TPDFMaker& operator=(const TPDFMaker&) = delete;

    // Page size in points, 596 x 842 by default. Setting it while a document is open raises
    // "出力中はサイズ変更はできません。"; values of 0 or less are ignored.
    int PageWidth() const { return FPageWidth; }
    int PageHeight() const { return FPageHeight; }
    void SetPageWidth(int value);
    void SetPageHeight(int value);

    // Starts a document at the start of the stream (not owned) with its first page; raises
    // "Invarid Stream" for a null stream. Objects of an earlier document are discarded.
    void BeginDoc(QIODevice* AStream);
    // The current page's contents; raises "BeginDocが呼び出されていません" when no document is open.
    TPDFContents* Canvas() const;
    // Writes the current page out and appends a new one; Canvas becomes its contents, and the
    // contents of earlier pages are gone.
    void NewPage();
    // Writes the rest of the file; with ACloseStream the stream is then closed (a file flushed
    // first). Raises with the stream's message when any writing of the document failed.
    void EndDoc(bool ACloseStream);
    // Pages begun in the current document.
    int Page() const { return FPage; }
    bool Printing() const { return FCanvas != nullptr; }

    // Written as hexadecimal strings of their CP932 bytes into the information dictionary.
    QString Author, Title, Creator, Subject;

    // For the objects of this writer.
    // Creates an object that takes the next number; the writer owns it.
    template <class T, class... Args> T* NewObject(Args&&... args)
    {
        auto object = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* raw = object.get();
        FObjects[size_t(raw->ObjectID() - 1)] = std::move(object);
        return raw;
    }
    // Reserves the next number for an object under construction.
    int AddObject();
    int ObjectCount() const { return int(FObjects.size()); }
    // Appends a top-level font and returns its 0-based index (the n of /Fn).
    int AddFont(TPDFFont* font);
    // The font object of an id, created with its definition at the first request.
    TPDFFont* GetFont(TPDFFontID fontID);
    // "/Fn m 0 R\r\n" for every font of the document in order.
    QByteArray GetFontResources() const;
    TPDFCatalog* Root() const { return FRoot; }
    TPDFInfo* Info() const { return FInfo; }

private:
    void ClearObjects();
    // Writes the current page, hands its contents to the compressor and frees both.
    void EndPage();
    // Writes the contents the compressor has in hand, once compressed.
    void WriteCompressedContents();
    // Appends the object to the bytes for the stream and notes its offset.
    void WriteObject(const TPDFObject& object);
    // Writes the bytes kept for the stream; the first failure is kept for EndDoc and nothing
    // more is written after it.
    void Flush();

    QIODevice* FStream = nullptr;
    TPDFCatalog* FRoot = nullptr;
    // By number - 1; an object written and freed leaves its place empty.
    std::vector<std::unique_ptr<TPDFObject>> FObjects;
    // Where each object begins in the file, by number - 1; -1 until it is written.
    std::vector<qint64> FOffsets;
    // Bytes for the stream, written in pieces of some hundred kilobytes.
    QByteArray FPending;
    qint64 FWritten = 0;
    QString FWriteError;
    TPDFPage* FPageObject = nullptr;
    TPDFObjectList FFonts;
    std::array<TPDFFont*, kPDFFontCount> FFontByID{};
    TPDFContents* FCanvas = nullptr;
    TPageCompressor FCompressor;
    int FCompressedContents = 0; // the object number of the contents in the compressor
    // The storage of an earlier page's operators, for the next page to write into.
    std::string FSpareOperators;
    TPDFInfo* FInfo = nullptr;
    int FPage = 0;
    int FPageWidth = 596;
    int FPageHeight = 842;
};
