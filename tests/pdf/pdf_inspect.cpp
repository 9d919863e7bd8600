/*
 * Takes a written PDF apart with plain byte searches and turns its page operators back into texts
 * and lines that tests can compare. The constructor collects the object offsets, and the object,
 * stream and page lookups build on them; the drawing readers then go through one page's operators,
 * split at CR. All of it relies on a fixed layout, such as CRLF after object headers, and would
 * not read just any PDF. Dates can be overwritten before hashing, so that digests do not change
 * with the day.
 */
#include "pdf_inspect.h"

#include "platform/cp932.h"

#include <QCryptographicHash>
#include <QList>
#include <QProcess>
#include <QRegularExpression>

#include <optional>

#include <zlib.h>

// Leaves FOffsets empty when startxref or the table is not found; XrefProblem then reports it and
// Object returns nothing.
PdfInspect::PdfInspect(QByteArray file) : FFile(std::move(file))
{
    const qsizetype start = FFile.lastIndexOf("startxref");
    if (start < 0)
        return;
    FXref = FFile.mid(start + 11).split('\r').first().toLongLong();
    const qint64 xref = FXref;
    const QList<QByteArray> lines = FFile.mid(xref).split('\n');
    if (lines.size() < 3 || !lines[0].startsWith("xref"))
        return;
    const int count = lines[1].trimmed().split(' ').last().toInt();
    // lines[0] is the keyword, lines[1] the range and lines[2] the entry of object 0, so object 1
    // comes from lines[3] and lands in FOffsets[0]. With "0 6" in lines[1], objects 1 to 5 are
    // read.
    for (int i = 1; i < count && i + 2 < lines.size(); ++i)
        FOffsets.push_back(lines[size_t(i + 2)].left(10).toLongLong());
}

QString PdfInspect::XrefProblem() const
{
    if (FOffsets.empty())
        return QStringLiteral("no cross-reference table");
    for (size_t i = 0; i < FOffsets.size(); ++i) {
        const QByteArray head = QByteArray::number(qsizetype(i + 1)) + " 0 obj\r\n";
        if (FFile.mid(FOffsets[i], head.size()) != head)
            return QStringLiteral("object %1 is not at offset %2").arg(i + 1).arg(FOffsets[i]);
    }
    const QByteArray table = FFile.mid(FXref);
    const QList<QByteArray> lines = table.split('\n');
    for (size_t i = 2; i < FOffsets.size() + 3; ++i) {
        if (lines[i].size() != 19) // 20 bytes with the LF
            return QStringLiteral("cross-reference line %1 is not 20 bytes").arg(i);
    }
    return {};
}

QByteArray PdfInspect::Object(int n) const
{
    // Numbers start at 1, so the 0 that RefAfter gives for a missing key ends here as an empty
    // body.
    if (n < 1 || n > int(FOffsets.size()))
        return {};
    const qint64 start = FFile.indexOf("\r\n", FOffsets[size_t(n - 1)]) + 2;
    const qint64 end = FFile.indexOf("endobj\r\n", start);
    return FFile.mid(start, end - start);
}

QByteArray PdfInspect::Trailer() const
{
    return FFile.mid(FFile.lastIndexOf("trailer"));
}

namespace {
// Reads the first number after the key, or 0 when the key is missing: "/Pages 3 0 R" gives object
// 3. Direct values such as /Length are read the same way.
int RefAfter(const QByteArray& body, const QByteArray& key)
{
    const qsizetype at = body.indexOf(key);
    return at < 0 ? 0 : body.mid(at + key.size(), 24).simplified().split(' ').first().toInt();
}
} // namespace

QByteArray PdfInspect::StreamData(int n) const
{
    const QByteArray body = Object(n);
    const qsizetype data = body.indexOf("stream\r\n") + 8;
    return body.mid(data, RefAfter(body, "/Length "));
}

namespace {

QByteArray Inflated(const QByteArray& data)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {};
    QByteArray out;
    char piece[16384];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    int rc = Z_OK;
    // Input that stops short makes inflate return Z_BUF_ERROR once it can get no further, which
    // ends the loop; the partial output is then dropped, so a damaged page cannot pass for a short
    // one.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(piece);
        z.avail_out = sizeof piece;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(piece, qsizetype(sizeof piece - z.avail_out));
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}

} // namespace

std::vector<QByteArray> PdfInspect::PageContents() const
{
    std::vector<QByteArray> pages;
    const int tree = RefAfter(Object(1), "/Pages ");
    const QByteArray kids = Object(tree);
    const qsizetype open = kids.indexOf("/Kids [");
    const QList<QByteArray> refs = kids.mid(open + 7, kids.indexOf(']', open) - open - 7).simplified().split(' ');
    // A reference is three words, so "5 0 R 7 0 R" gives objects 5 and 7. An empty array splits
    // into one empty word and yields no page.
    for (qsizetype i = 0; i + 2 < refs.size(); i += 3) {
        const int contents = RefAfter(Object(refs[i].toInt()), "/Contents ");
        const QByteArray data = StreamData(contents);
        pages.push_back(Object(contents).contains("/Filter /FlateDecode") ? Inflated(data) : data);
    }
    return pages;
}

namespace {

// Drops the backslash and keeps the byte after it, so \( becomes ( and two backslashes become one.
// This happens on bytes, before decoding, because the second byte of a CP932 character can be a
// backslash too.
QByteArray Unescape(const QByteArray& literal)
{
    QByteArray out;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal[i] == '\\' && i + 1 < literal.size())
            ++i;
        out += literal[i];
    }
    return out;
}

} // namespace

// Font, size and position stay in current between operators, so a text shown without a new Tf or
// Td is reported with the last ones seen.
std::vector<DrawnText> TextsOf(const QByteArray& contents)
{
    std::vector<DrawnText> texts;
    DrawnText current;
    for (const QByteArray& line : contents.split('\r')) {
        if (line.endsWith(" Tf")) {
            const QList<QByteArray> parts = line.split(' ');
            current.Font = parts[0];
            current.Size = parts[1].toDouble();
        } else if (line.endsWith(" Td")) {
            const QList<QByteArray> parts = line.split(' ');
            current.X = parts[0].toDouble();
            current.Y = parts[1].toDouble();
        } else if (line.endsWith(") Tj")) {
            current.Text = platform::cp932::Decode(Unescape(line.mid(1, line.size() - 5)));
            current.Hex = false;
            texts.push_back(current);
        } else if (line.endsWith("> Tj")) {
            current.Text = platform::cp932::Decode(QByteArray::fromHex(line.mid(1, line.size() - 5)));
            current.Hex = true;
            texts.push_back(current);
        }
    }
    return texts;
}

std::vector<DrawnLine> LinesOf(const QByteArray& contents)
{
    // A line is a subpath of one m and one l, stroked with S; one path may hold several. Their
    // colour and width are the graphics state's when they are stroked, set before the path or
    // inside it; q and Q save and restore them.
    struct State {
        QByteArray Color;
        double Width = 0;
    };
    struct Subpath {
        DrawnLine Line;
        int Segments = 0;
    };
    std::vector<DrawnLine> lines;
    std::vector<State> saved;
    State state;
    std::vector<Subpath> path;
    bool curved = false;
    for (const QByteArray& op : contents.split('\r')) {
        const QList<QByteArray> parts = op.split(' ');
        if (op.endsWith(" RG ")) {
            state.Color = op.left(op.size() - 4);
        } else if (op.endsWith(" w")) {
            state.Width = parts[0].toDouble();
        } else if (op == "q") {
            saved.push_back(state);
        } else if (op == "Q" && !saved.empty()) {
            state = saved.back();
            saved.pop_back();
        } else if (op.endsWith(" m")) {
            path.push_back({DrawnLine{parts[0].toDouble(), parts[1].toDouble(), 0, 0, 0, {}}, 0});
        } else if (op.endsWith(" l") && !path.empty()) {
            // A second l overwrites the end point but raises Segments to 2, which keeps polylines
            // out of the result.
            path.back().Line.X2 = parts[0].toDouble();
            path.back().Line.Y2 = parts[1].toDouble();
            ++path.back().Segments;
        } else if (op.endsWith(" c") || op == "h") {
            // One curve or h bars the whole path, not just its own subpath, until the next
            // painting operator.
            curved = true;
        } else if (op == "S" || op == "s" || op == "f" || op == "B" || op == "n" || op == "W") {
            for (Subpath& sub : path) {
                if (op == "S" && !curved && sub.Segments == 1) {
                    sub.Line.Color = state.Color;
                    sub.Line.Width = state.Width;
                    lines.push_back(sub.Line);
                }
            }
            path.clear();
            curved = false;
        }
    }
    return lines;
}

QString JoinedTexts(const QByteArray& contents)
{
    QStringList parts;
    for (const DrawnText& text : TextsOf(contents))
        parts << text.Text;
    return parts.join(QLatin1Char('|'));
}

QString TextAt(const QByteArray& contents, double y)
{
    for (const DrawnText& text : TextsOf(contents)) {
        if (qAbs(text.Y - y) < 0.005)
            return text.Text;
    }
    return {};
}

// Both replacements are as long as what they overwrite, 14 digits for the time and 20 hexadecimal
// ones for the date, so the cross-reference offsets stay true. The caption can be matched only in
// uncompressed bytes, which is why ContentsDigest passes inflated pages.
QByteArray WithFixedDates(QByteArray file)
{
    const QByteArray creation = "/CreationDate (D:";
    for (qsizetype at = file.indexOf(creation); at >= 0; at = file.indexOf(creation, at + 1))
        file.replace(at + creation.size(), 14, "20000101000000");
    // "作成日:yyyy/MM/dd" goes out as a hexadecimal string: ten date bytes after the caption.
    const QByteArray caption = platform::cp932::Encode(QStringLiteral("作成日:")).toHex().toUpper();
    const QByteArray fixedDate = QByteArray("2000/01/01").toHex().toUpper();
    for (qsizetype at = file.indexOf(caption); at >= 0; at = file.indexOf(caption, at + 1))
        file.replace(at + caption.size(), fixedDate.size(), fixedDate);
    return file;
}

QByteArray Sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray ContentsDigest(const PdfInspect& pdf)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArray& page : pdf.PageContents()) {
        hash.addData(WithFixedDates(page));
        // The length marks where a page ends: without it, pages "ab" and "c" would hash like "a"
        // and "bc".
        hash.addData(QByteArray::number(page.size()) + '\n');
    }
    return hash.result().toHex();
}

ToolRun RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

QString PdfText(const QString& file)
{
    // The last "-" sends the text to standard output, where RunTool picks it up.
    const ToolRun run = RunTool(QStringLiteral("pdftotext"),
                                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), file, QStringLiteral("-")});
    static const QRegularExpression date(QStringLiteral("\\d{4}/\\d{2}/\\d{2}"));
    return QString::fromUtf8(run.Out).replace(date, QStringLiteral("2000/01/01"));
}
