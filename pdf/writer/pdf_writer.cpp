/*
 * Builds a PDF document and sends it to a stream in pieces. BeginDoc must come first; then the
 * caller draws on Canvas, calls NewPage between pages and ends with EndDoc. Bytes collect in
 * FPending until Flush hands them over, so the file position of the next byte is FWritten plus the
 * size of FPending, and the cross-reference table rests on that sum. FObjects and FOffsets grow
 * together and are both indexed by object number minus one. The compressor holds the contents of
 * one page at a time, which is why a page's contents follow later than its page object.
 */
#include "pdf/writer/pdf_writer.h"

#include "pdf/writer/pdf_contents.h"
#include "pdf/writer/pdf_text.h"

#include <QFileDevice>
#include <QIODevice>

namespace {

// The bytes for the stream go out in pieces of about this size.
constexpr qsizetype kChunk = 256 * 1024;

} // namespace

TPDFMaker::TPDFMaker() = default;

TPDFMaker::~TPDFMaker()
{
    ClearObjects();
}

void TPDFMaker::ClearObjects()
{
    // The compressor may still have a page of a document that was given up.
    if (FCompressor.Busy())
        FCompressor.Abandon();
    FFonts.Clear();
    FFontByID.fill(nullptr);
    // Objects go in the reverse of their creation order, the catalog last.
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
    // Kept like a failed write: Flush then writes nothing, and EndDoc raises the message.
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
    // The compressor must be empty before Start. Finishing the earlier page also hands back its
    // operator storage, which NewPage passes on to the next page.
    WriteCompressedContents();
    // The numbers are read now because both objects are freed below, while the contents still need
    // theirs when they are written.
    const int page = FPageObject->ObjectID();
    const int contents = FCanvas->ObjectID();
    WriteObject(*FPageObject);
    FCompressor.Start(FCanvas->TakeOperators());
    FCompressedContents = contents;
    FPageObject = nullptr;
    FCanvas = nullptr;
    // The slot stays in the vector, empty, so that later numbers do not shift; EndDoc skips it.
    FObjects[size_t(page - 1)].reset();
    FObjects[size_t(contents - 1)].reset();
}

void TPDFMaker::WriteCompressedContents()
{
    if (!FCompressor.Busy())
        return;
    const QByteArrayView data = FCompressor.Finish(FSpareOperators);
    // Must be noted before anything of the object is appended.
    FOffsets[size_t(FCompressedContents - 1)] = FWritten + FPending.size();
    FPending += QByteArray::number(FCompressedContents);
    FPending += " 0 obj\r\n<<\r\n/Length ";
    FPending += QByteArray::number(data.size());
    FPending += "\r\n/Filter /FlateDecode\r\n>>\r\nstream\r\n";
    FPending.append(data);
    // The line feed before "endstream" is not part of the data and is not counted in /Length.
    FPending += "\nendstream\r\nendobj\r\n";
    if (FPending.size() >= kChunk)
        Flush();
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
    // Counted and emptied after a failure as well, so that offsets stay consistent and the buffer
    // does not grow.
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
    // Created before the font object: if it raises, no number has been taken and no font without a
    // definition is listed.
    std::unique_ptr<TPDFFontDef> def = CreateFontDef(fontID); // raises for an unknown id
    auto* font = NewObject<TPDFFont>();
    font->FontName = AddFont(font);
    font->SetFontDef(std::move(def));
    FFontByID[index] = font;
    return font;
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
    // EndPage has only started compressing the last page; this waits for it and writes it.
    WriteCompressedContents();
    // The catalog, the page tree, the information and the fonts: everything not yet written.
    for (const auto& object : FObjects) {
        if (object)
            WriteObject(*object);
    }
    const qint64 xref = FWritten + FPending.size();
    // Entry 0 of the table counts too: one page without fonts makes 5 objects and /Size 6.
    const QByteArray size = QByteArray::number(qsizetype(FObjects.size()) + 1);
    FPending += "xref\r\n0 " + size + "\r\n0000000000 65535 f\r\n";
    for (const qint64 offset : FOffsets)
        FPending += FormatXrefOffset(offset) + " 00000 n\r\n";
    FPending += "trailer\r\n<<\r\n/Size " + size + "\r\n/Root " + FRoot->Reference() + "\r\n/Info "
                + FInfo->Reference() + "\r\n>>\r\nstartxref\r\n" + QByteArray::number(xref) + "\r\n%%EOF\r\n";
    Flush();
    // Copied out because ClearObjects empties the error text.
    QIODevice* stream = FStream;
    const QString error = FWriteError;
    // Every object is written; the fonts and the page tree go with the rest.
    ClearObjects();
    FStream = nullptr;
    if (!error.isEmpty())
        throw TPDFError(error);
    if (!ACloseStream)
        return;
    // A file keeps the last bytes until they are flushed: a failure then is the file's too.
    auto* file = qobject_cast<QFileDevice*>(stream);
    const bool flushed = !file || file->flush();
    // Read before close, which resets the error of the file.
    const QString flushError = flushed ? QString() : file->errorString();
    stream->close();
    if (!flushed)
        throw TPDFError(flushError);
}
