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

QByteArray TPDFMaker::DocumentBytes() const
{
    QByteArray out = "%PDF-1.2 \r\n";
    // The page contents make up nearly all of the file: room for them at once.
    qsizetype contents = 0;
    for (int i = 0; i < FRoot->Pages()->Kids().Count(); ++i)
        contents += static_cast<TPDFPage*>(FRoot->Pages()->Kids().GetItem(i))->Contents()->Buffer().size();
    out.reserve(contents + 2048 * qsizetype(FObjects.size()) + 65536);
    std::vector<qsizetype> offsets;
    offsets.reserve(FObjects.size());
    for (const auto& object : FObjects) {
        offsets.push_back(out.size());
        object->AppendObjectString(out);
    }
    const qsizetype xref = out.size();
    const QByteArray size = QByteArray::number(qsizetype(FObjects.size()) + 1);
    out += "xref\r\n0 " + size + "\r\n0000000000 65535 f\r\n";
    for (const qsizetype offset : offsets)
        out += FormatXrefOffset(offset) + " 00000 n\r\n";
    out += "trailer\r\n<<\r\n/Size " + size + "\r\n/Root " + FRoot->Reference() + "\r\n/Info " + FInfo->Reference()
           + "\r\n>>\r\nstartxref\r\n" + QByteArray::number(xref) + "\r\n%%EOF\r\n";
    return out;
}

void TPDFMaker::EndDoc(bool ACloseStream)
{
    if (!Printing())
        throw TPDFError(QStringLiteral("BeginDocが呼び出されていません"));
    const QByteArray bytes = DocumentBytes();
    FCanvas = nullptr;
    QIODevice* stream = FStream;
    FStream = nullptr;
    if (!stream->seek(0) || stream->write(bytes) != bytes.size())
        throw TPDFError(stream->errorString());
    if (!ACloseStream)
        return;
    if (auto* saveFile = qobject_cast<QSaveFile*>(stream)) {
        if (!saveFile->commit())
            throw TPDFError(saveFile->errorString());
    } else {
        stream->close();
    }
}
