#include "report_reader.h"

#include "pdf/writer/pdf_text.h"

#include <QRegularExpression>

#include <algorithm>

double TReportPage::SizeOf(const QString& text) const
{
    const auto it = std::find_if(Texts.begin(), Texts.end(), [&text](const DrawnText& t) { return t.Text == text; });
    return it == Texts.end() ? 0.0 : it->Size;
}

double TReportPage::YOf(const QString& text) const
{
    const auto it = std::find_if(Texts.begin(), Texts.end(), [&text](const DrawnText& t) { return t.Text == text; });
    return it == Texts.end() ? 0.0 : it->Y;
}

namespace {

// The shapes filled in `color`: the fill colour is the graphics state's when "f" comes, set
// anywhere before it; q and Q save and restore it.
int FillsIn(const QByteArray& contents, TColor color)
{
    const QByteArray wanted = ColorToPDFRGB(color);
    QByteArray current;
    std::vector<QByteArray> saved;
    int fills = 0;
    for (const QByteArray& op : contents.split('\r')) {
        if (op.endsWith(" rg "))
            current = op.left(op.size() - 4);
        else if (op == "q")
            saved.push_back(current);
        else if (op == "Q" && !saved.empty()) {
            current = saved.back();
            saved.pop_back();
        } else if (op == "f")
            fills += current == wanted;
    }
    return fills;
}

} // namespace

TReportReader::TReportReader(const QByteArray& file) : FFile(file)
{
    // A shaded cell is filled in the grid's grey.
    for (const QByteArray& contents : FFile.PageContents())
        Pages.push_back({TextsOf(contents), LinesOf(contents), JoinedTexts(contents), FillsIn(contents, 0xBEBEBE)});
}

QSizeF TReportReader::PageSize() const
{
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[ 0 0 (\\d+) (\\d+) \\]"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(FFile.Bytes()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}
