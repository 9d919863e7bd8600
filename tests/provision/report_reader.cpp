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

TReportReader::TReportReader(const QByteArray& file) : FFile(file)
{
    // A shaded cell is filled in the grid's grey.
    const QByteArray shade = ColorToPDFRGB(0xBEBEBE) + " rg ";
    for (const QByteArray& contents : FFile.PageContents())
        Pages.push_back({TextsOf(contents), LinesOf(contents), JoinedTexts(contents), int(contents.count(shade))});
}

QSizeF TReportReader::PageSize() const
{
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[ 0 0 (\\d+) (\\d+) \\]"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(FFile.Bytes()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}
