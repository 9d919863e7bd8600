#pragma once

// What a page shows of a chart's texts, read back from the drawing: where each text stands (its
// width measured in the Gothic font the charts write with), which texts cover one another and
// which a data line crosses. The charts' own record of their texts is not consulted.

#include "pdf/report/chart_texts.h"
#include "pdf/writer/text_measure.h"
#include "pdf_inspect.h"

#include <QStringList>

#include <algorithm>
#include <vector>

struct ShownText {
    QString Text;
    TChartBox Box;
};

inline std::vector<ShownText> ShownTexts(const QByteArray& page, TPDFMaker& maker)
{
    TPDFTextMeasure measure(maker);
    measure.Font = TPDFFontID::fiGothic;
    std::vector<ShownText> shown;
    for (const DrawnText& text : TextsOf(page)) {
        measure.FontSize = float(text.Size);
        const float width = measure.TextWidth(text.Text);
        shown.push_back({text.Text, TextBox(float(text.X), float(text.Y), width, float(text.Size))});
    }
    return shown;
}

// The texts that lie inside the box around the texts named `anchors` (a chart's axis names,
// which stand outermost), grown by `margin`.
inline std::vector<ShownText> TextsAround(const std::vector<ShownText>& texts, const QStringList& anchors, float margin)
{
    TChartBox area{1e9f, 1e9f, -1e9f, -1e9f};
    for (const ShownText& text : texts) {
        if (anchors.contains(text.Text)) {
            area = {std::min(area.Left, text.Box.Left), std::min(area.Bottom, text.Box.Bottom),
                    std::max(area.Right, text.Box.Right), std::max(area.Top, text.Box.Top)};
        }
    }
    area = area.Grown(margin);
    std::vector<ShownText> inside;
    for (const ShownText& text : texts) {
        const TChartBox& b = text.Box;
        if (b.Left >= area.Left && b.Right <= area.Right && b.Bottom >= area.Bottom && b.Top <= area.Top)
            inside.push_back(text);
    }
    return inside;
}

// 「a」 over 「b」 for every two texts that cover one another.
inline QStringList CoveringTexts(const std::vector<ShownText>& texts)
{
    QStringList faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j) {
            if (texts[i].Box.Overlaps(texts[j].Box))
                faults << QStringLiteral("「%1」 over 「%2」").arg(texts[i].Text, texts[j].Text);
        }
    }
    return faults;
}

// 「a」 under a line for every text that a line of `width` (the data polygon's) runs through.
inline QStringList CrossedTexts(const std::vector<ShownText>& texts, const std::vector<DrawnLine>& lines, double width)
{
    QStringList faults;
    for (const ShownText& text : texts) {
        for (const DrawnLine& line : lines) {
            TPDFPoint from{float(line.X1), float(line.Y1)};
            TPDFPoint to{float(line.X2), float(line.Y2)};
            if (line.Width == width && ClipSegment(from, to, text.Box.Grown(float(width) / 2))) {
                faults << QStringLiteral("「%1」 under a line").arg(text.Text);
                break;
            }
        }
    }
    return faults;
}
