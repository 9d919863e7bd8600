#include "pdf/writer/pdf_writer.h"

#include "pdf/writer/pdf_contents.h"
#include "pdf/writer/pdf_text.h"

#include <QIODevice>
#include <QSaveFile>

#include <new>

#include <libdeflate.h>

namespace {

// The bytes for the stream go out in pieces of about this size.
constexpr qsizetype kChunk = 256 * 1024;

} // namespace

TPDFMaker::TPDFMaker() : FCompressor(nullptr, &libdeflate_free_compressor) {}

TPDFMaker::~TPDFMaker()
{
    ClearObjects();
}

void TPDFMaker::ClearObjects()
{
    FFonts.Clear();
    FFontByID.fill(nullptr);
    while (!FObjects.empty())
        FObjects.pop_back();
    FOffsets.clear();
    FPending.clear();
    FWritten = 0;
    FWriteError.clear();
    FRoot = nullptr;
    FInfo = nullptr;
    FPageObject = nullptr;
    FCanvas = nullptr;
    FSpareOperators = {};
}

void TPDFMaker::SetPageWidth(int value)
{
    if (Printing())
        throw TPDFError(QStringLiteral("出力中はサイズ変更はできません。"));
    if (value > 0)
        FPageWidth = value;
}

void TPDFMaker::SetPageHeight(int value)
{
    if (Printing())
        throw TPDFError(QStringLiteral("出力中はサイズ変更はできません。"));
    if (value > 0)
        FPageHeight = value;
}

void TPDFMaker::BeginDoc(QIODevice* AStream)
{
    if (!AStream)
        throw TPDFError(QStringLiteral("Invarid Stream"));
    ClearObjects();
    FStream = AStream;
    if (!FStream->seek(0))
        FWriteError = FStream->errorString();
    FPending.reserve(2 * kChunk);
    FPending += "%PDF-1.2 \r\n";
    FRoot = NewObject<TPDFCatalog>();
    FRoot->Pages()->SetWidth(FPageWidth);
    FRoot->Pages()->SetHeight(FPageHeight);
    FInfo = NewObject<TPDFInfo>();
    FPage = 0;
    NewPage();
}

TPDFContents* TPDFMaker::Canvas() const
{
    if (!FCanvas)
        throw TPDFError(QStringLiteral("BeginDocが呼び出されていません"));
    return FCanvas;
}

void TPDFMaker::NewPage()
{
    if (!FRoot)
        throw TPDFError(QStringLiteral("BeginDocが呼び出されていません"));
    EndPage();
    FPageObject = FRoot->Pages()->AddPage();
    FCanvas = FPageObject->Contents();
    FCanvas->ReuseBuffer(std::move(FSpareOperators));
    ++FPage;
}

void TPDFMaker::EndPage()
{
    if (!FPageObject)
        return;
    const int page = FPageObject->ObjectID();
    const int contents = FCanvas->ObjectID();
    WriteObject(*FPageObject);
    WriteObject(*FCanvas);
    FSpareOperators = FCanvas->TakeOperators();
    FPageObject = nullptr;
    FCanvas = nullptr;
    FObjects[size_t(page - 1)].reset();
    FObjects[size_t(contents - 1)].reset();
}

void TPDFMaker::WriteObject(const TPDFObject& object)
{
    FOffsets[size_t(object.ObjectID() - 1)] = FWritten + FPending.size();
    object.AppendObjectString(FPending);
    if (FPending.size() >= kChunk)
        Flush();
}

void TPDFMaker::Flush()
{
    if (FWriteError.isEmpty() && FStream->write(FPending) != FPending.size())
        FWriteError = FStream->errorString();
    FWritten += FPending.size();
    FPending.resize(0);
}

int TPDFMaker::AddObject()
{
    FObjects.emplace_back();
    FOffsets.push_back(-1);
    return int(FObjects.size());
}

int TPDFMaker::AddFont(TPDFFont* font)
{
    return FFonts.AddItem(font);
}

TPDFFont* TPDFMaker::GetFont(TPDFFontID fontID)
{
    const auto index = size_t(fontID);
    if (index < FFontByID.size() && FFontByID[index])
        return FFontByID[index];
    std::unique_ptr<TPDFFontDef> def = CreateFontDef(fontID); // raises for an unknown id
    auto* font = NewObject<TPDFFont>();
    font->FontName = AddFont(font);
    font->SetFontDef(std::move(def));
    FFontByID[index] = font;
    return font;
}

QByteArrayView TPDFMaker::Compress(const char* data, size_t size)
{
    if (!FCompressor)
        FCompressor.reset(libdeflate_alloc_compressor(1));
    if (!FCompressor)
        throw std::bad_alloc();
    const auto bound = qsizetype(libdeflate_zlib_compress_bound(FCompressor.get(), size));
    if (FCompressed.size() < bound)
        FCompressed.resize(bound);
    const size_t length = libdeflate_zlib_compress(FCompressor.get(), data, size, FCompressed.data(), size_t(FCompressed.size()));
    if (length == 0)
        throw std::bad_alloc(); // into a buffer of the bound's size only memory can run out
    return QByteArrayView(FCompressed.constData(), qsizetype(length));
}

QByteArray TPDFMaker::GetFontResources() const
{
    QByteArray out;
    for (int i = 0; i < FFonts.Count(); ++i)
        out += "/F" + QByteArray::number(i) + ' ' + FFonts.GetItem(i)->Reference() + "\r\n";
    return out;
}

void TPDFMaker::EndDoc(bool ACloseStream)
{
    if (!Printing())
        throw TPDFError(QStringLiteral("BeginDocが呼び出されていません"));
    EndPage();
    // The catalog, the page tree, the information and the fonts: everything not yet written.
    for (const auto& object : FObjects) {
        if (object)
            WriteObject(*object);
    }
    const qint64 xref = FWritten + FPending.size();
    const QByteArray size = QByteArray::number(qsizetype(FObjects.size()) + 1);
    FPending += "xref\r\n0 " + size + "\r\n0000000000 65535 f\r\n";
    for (const qint64 offset : FOffsets)
        FPending += FormatXrefOffset(offset) + " 00000 n\r\n";
    FPending += "trailer\r\n<<\r\n/Size " + size + "\r\n/Root " + FRoot->Reference() + "\r\n/Info "
                + FInfo->Reference() + "\r\n>>\r\nstartxref\r\n" + QByteArray::number(xref) + "\r\n%%EOF\r\n";
    Flush();
    QIODevice* stream = FStream;
    const QString error = FWriteError;
    // Every object is written; the fonts and the page tree go with the rest.
    ClearObjects();
    FStream = nullptr;
    if (!error.isEmpty())
        throw TPDFError(error);
    if (!ACloseStream)
        return;
    if (auto* saveFile = qobject_cast<QSaveFile*>(stream)) {
        if (!saveFile->commit())
            throw TPDFError(saveFile->errorString());
    } else {
        stream->close();
    }
}
