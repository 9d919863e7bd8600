/*
 * Numbers the indirect objects of the file and writes the bodies of the document-level ones.
 * Constructing a catalog creates the page tree root, and each page added there creates its own
 * contents. Objects refer to each other by number through Reference, so a body can name an object
 * that stands elsewhere in the file.
 */
#include "pdf/writer/pdf_objects.h"

#include "pdf/writer/pdf_contents.h"
#include "pdf/writer/pdf_text.h"
#include "pdf/writer/pdf_writer.h"

#include <QDateTime>

namespace {
const QByteArray kCrLf = "\r\n";
}

// The number is taken in the base, before a derived class initialises its members. A catalog
// numbered 1 therefore gets page tree 2, and a page numbered 5 gets contents 6.
TPDFObject::TPDFObject(TPDFMaker& owner) : FOwner(owner), FObjectID(owner.AddObject()) {}

void TPDFObject::AppendObjectString(QByteArray& out) const
{
    out += QByteArray::number(FObjectID);
    out += " 0 obj\r\n";
    // "endobj" is appended directly after the body, so a body must end with its own line break.
    AppendObjectBody(out);
    out += "endobj\r\n";
}

QByteArray TPDFObject::Reference() const
{
    return QByteArray::number(FObjectID) + " 0 R";
}

int TPDFObjectList::AddItem(TPDFObject* item)
{
    if (!item)
        return -1;
    FItems.push_back(item);
    return int(FItems.size()) - 1;
}

TPDFObject* TPDFObjectList::GetItem(int index) const
{
    // The check is made on the signed value, before the cast would turn -1 into a huge index.
    if (index < 0 || index >= Count())
        throw TPDFError(QStringLiteral("Internel Error Invalid Index %1").arg(index));
    return FItems[size_t(index)];
}

TPDFCatalog::TPDFCatalog(TPDFMaker& owner) : TPDFObject(owner), FPages(owner.NewObject<TPDFPages>()) {}

QByteArray TPDFCatalog::GetObjectBody() const
{
    return "<<" + kCrLf + "/Type /Catalog" + kCrLf + "/Pages " + FPages->Reference() + kCrLf + ">>" + kCrLf;
}

TPDFPages::TPDFPages(TPDFMaker& owner) : TPDFObject(owner) {}

TPDFPage* TPDFPages::AddPage()
{
    auto* page = Owner().NewObject<TPDFPage>(this);
    FKids.push_back(page->ObjectID());
    return page;
}

void TPDFPages::SetWidth(int value)
{
    if (value > 0)
        FWidth = value;
}

void TPDFPages::SetHeight(int value)
{
    if (value > 0)
        FHeight = value;
}

QByteArray TPDFPages::GetObjectBody() const
{
    QByteArray kids = "[";
    // Pages 4 and 9 give "[4 0 R 9 0 R ]", in the order they were added.
    for (const int id : FKids)
        kids += QByteArray::number(id) + " 0 R ";
    kids += ']';
    return "<<" + kCrLf + "/Kids " + kids + kCrLf + "/Count " + QByteArray::number(qsizetype(FKids.size()))
           + kCrLf + "/Type /Pages" + kCrLf + "/MediaBox [ 0 0 " + QByteArray::number(FWidth) + ' '
           + QByteArray::number(FHeight) + " ]" + kCrLf + ">>" + kCrLf;
}

TPDFPage::TPDFPage(TPDFMaker& owner, TPDFPages* parent)
    : TPDFObject(owner), FParent(parent), FContents(owner.NewObject<TPDFContents>())
{
}

QByteArray TPDFPage::GetObjectBody() const
{
    // The font resources are asked from the writer when the body is built, not when the page is
    // created.
    return "<<" + kCrLf + "/Type /Page" + kCrLf + "/Parent " + FParent->Reference() + kCrLf + "/Resources <<" + kCrLf
           + "/Font <<" + kCrLf + Owner().GetFontResources() + ">>" + kCrLf + "/ProcSet [ /PDF /Text ]" + kCrLf
           + ">>" + kCrLf + "/Contents " + FContents->Reference() + kCrLf + ">>" + kCrLf;
}

QByteArray TPDFInfo::GetObjectBody() const
{
    // As hexadecimal strings, the texts need no escaping of brackets or backslashes.
    const auto hex = [](const QString& text) { return '<' + TextToHex(ToPDFText(text)) + '>'; };
    const TPDFMaker& maker = Owner();
    return "<<" + kCrLf + "/CreationDate (D:"
           + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1() + ")" + kCrLf
           + "/Creator " + hex(maker.Creator) + kCrLf + "/Producer (MorvitPDF10)" + kCrLf + "/Author "
           + hex(maker.Author) + kCrLf + "/Title " + hex(maker.Title) + kCrLf + "/Subject " + hex(maker.Subject)
           + kCrLf + ">>" + kCrLf;
}
