#include "report_reader.h"

#include <QRegularExpression>

#include <algorithm>

double TReportPage::SizeOf(const QString& text) const
{
    const auto it = std::find_if(Texts.begin(), Texts.end(), [&text](const DrawnText& t) { return t.Text == text; });
    return it == Texts.end() ? 0.0 : it->Size;
}

TReportReader::TReportReader(const QByteArray& file) : FFile(file)
{
    for (const QByteArray& contents : FFile.PageContents())
        Pages.push_back({TextsOf(contents), LinesOf(contents), JoinedTexts(contents)});
}

QSizeF TReportReader::PageSize() const
{
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[ 0 0 (\\d+) (\\d+) \\]"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(FFile.Bytes()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}
