#include "pdf/writer/pdf_writer.h"

#include "pdf/writer/pdf_contents.h"
#include "pdf/writer/pdf_text.h"

#include <QIODevice>
#include <QSaveFile>

TPDFMaker::TPDFMaker() = default;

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
    FRoot = nullptr;
    FInfo = nullptr;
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
    FStream = AStream;
    ClearObjects();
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
    FCanvas = FRoot->Pages()->AddPage()->Contents();
    ++FPage;
}

int TPDFMaker::AddObject()
{
    FObjects.emplace_back();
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

QByteArray TPDFMaker::GetFontResources() const
{
    QByteArray out;
    for (int i = 0; i < FFonts.Count(); ++i)
        out += "/F" + QByteArray::number(i) + ' ' + FFonts.GetItem(i)->Reference() + "\r\n";
    return out;
}

void TPDFMaker::WriteDocument(QIODevice& stream) const
{
    // The file goes out in pieces of about kChunk bytes through one reused buffer: a report of
    // many pages never holds a second copy of all its pages in memory.
    constexpr qsizetype kChunk = 256 * 1024;
    QByteArray chunk;
    chunk.reserve(2 * kChunk);
    qint64 written = 0;
    const auto flush = [&] {
        if (stream.write(chunk) != chunk.size())
            throw TPDFError(stream.errorString());
        written += chunk.size();
        chunk.resize(0);
    };
    if (!stream.seek(0))
        throw TPDFError(stream.errorString());
    chunk += "%PDF-1.2 \r\n";
    std::vector<qint64> offsets;
    offsets.reserve(FObjects.size());
    for (const auto& object : FObjects) {
        offsets.push_back(written + chunk.size());
        object->AppendObjectString(chunk);
        if (chunk.size() >= kChunk)
            flush();
    }
    const qint64 xref = written + chunk.size();
    const QByteArray size = QByteArray::number(qsizetype(FObjects.size()) + 1);
    chunk += "xref\r\n0 " + size + "\r\n0000000000 65535 f\r\n";
    for (const qint64 offset : offsets)
        chunk += FormatXrefOffset(offset) + " 00000 n\r\n";
    chunk += "trailer\r\n<<\r\n/Size " + size + "\r\n/Root " + FRoot->Reference() + "\r\n/Info " + FInfo->Reference()
             + "\r\n>>\r\nstartxref\r\n" + QByteArray::number(xref) + "\r\n%%EOF\r\n";
    flush();
}

void TPDFMaker::EndDoc(bool ACloseStream)
{
    if (!Printing())
        throw TPDFError(QStringLiteral("BeginDocが呼び出されていません"));
    FCanvas = nullptr;
    QIODevice* stream = FStream;
    FStream = nullptr;
    WriteDocument(*stream);
    if (!ACloseStream)
        return;
    if (auto* saveFile = qobject_cast<QSaveFile*>(stream)) {
        if (!saveFile->commit())
            throw TPDFError(saveFile->errorString());
    } else {
        stream->close();
    }
}
