#pragma once

// TPDFMaker: the program's own writer of PDF 1.2 files. Text and vector graphics only: no
// images, no embedded fonts, no encryption; page contents are compressed (FlateDecode). A
// document is begun on a stream, drawn page after page on Canvas and written whole, in one
// pass, by EndDoc.
//
// Objects are numbered in creation order: 1 catalog, 2 page tree, 3 information, 4 the first
// page, 5 its contents, then fonts at their first use and further pages with their contents.

#include "pdf/writer/pdf_fonts.h"
#include "pdf/writer/pdf_objects.h"

#include <QString>

#include <array>
#include <memory>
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

    // Starts a document on the stream (not owned) with its first page; raises "Invarid Stream"
    // for a null stream. Objects of an earlier document are discarded.
    void BeginDoc(QIODevice* AStream);
    // The current page's contents; raises "BeginDocが呼び出されていません" when no document is open.
    TPDFContents* Canvas() const;
    // Appends a page; Canvas becomes its contents.
    void NewPage();
    // Writes the whole file from the start of the stream; with ACloseStream the stream is then
    // closed (a QSaveFile is committed). Raises with the stream's message when writing fails.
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
    // The whole file from the start of the stream; raises with the stream's message.
    void WriteDocument(QIODevice& stream) const;

    QIODevice* FStream = nullptr;
    TPDFCatalog* FRoot = nullptr;
    std::vector<std::unique_ptr<TPDFObject>> FObjects;
    TPDFObjectList FFonts;
    std::array<TPDFFont*, kPDFFontCount> FFontByID{};
    TPDFContents* FCanvas = nullptr;
    TPDFInfo* FInfo = nullptr;
    int FPage = 0;
    int FPageWidth = 596;
    int FPageHeight = 842;
};
