#include "pdf/report/pfc_chart.h"

#include "pdf/writer/pdf_contents.h"
#include "platform/numbers.h"

#include <cmath>

TQXPrintPFC::TQXPrintPFC(TPDFMaker& maker)
    : TQXPolarChart(maker, 70),
      FItems{{QStringLiteral("タンパク質（P）")}, {QStringLiteral("脂質（F）")}, {QStringLiteral("炭水化物（C）")}}
{
}

void TQXPrintPFC::Set(size_t index, double value, double maxValue)
{
    FItems[index].Percent = value;
    FItems[index].MaxParcent = maxValue;
}

bool TQXPrintPFC::Print(TPDFContents& Canvas, const TPDFRect& PrintRect, bool&, bool&, int PrintPage)
{
    if (WaitsForPage(PrintPage))
        return false;
    Place(PrintRect, TPlacement::AbsoluteRight);
    Canvas.StrokeColor = kPDFBlack;
    BeginChart(Canvas);
    FAxes.clear();
    for (size_t i = 0; i < FItems.size(); ++i) {
        TGItem axis;
        axis.Index = int(i);
        axis.Name = FItems[i].Name;
        axis.Val = FItems[i].MaxParcent != 0 ? FItems[i].Percent / FItems[i].MaxParcent * 100 : 0;
        FAxes.push_back(axis);
    }
    SetAngles();
    FCenterX = float(FRealRect.Left) + float(FRealRect.Right - FRealRect.Left) / 2;
    FCenterY = float(FRealRect.Top - (FRealRect.Top - FRealRect.Bottom) * 0.6);
    FWriteWidth = float(FRealRect.Top - FRealRect.Bottom);
    SetRadii(float(Nearest(FWriteWidth * FGraphSize / 100 / 2)));
    DrawBackground(Canvas, false);
    DrawLabels(Canvas);
    DrawPolygon(Canvas);
    Finish(false);
    return true;
}

void TQXPrintPFC::DrawLabels(TPDFContents& canvas)
{
    const float s = canvas.TextWidth(QStringLiteral("◆"));
    canvas.FontSize = 8;
    canvas.StrokeColor = LineColor;
    canvas.LineWidth = 1;
    for (int i = 0; i < int(FAxes.size()); ++i) {
        const TGItem& axis = FAxes[size_t(i)];
        const TPDFPoint at = LabelPoint(i, s);
        DrawLabel(canvas, float(Nearest(at.X - canvas.TextWidth(axis.Name) / 2)), at.Y, s, axis.Name);
        const QString target = FormatFloat(QStringLiteral("0.0"), FItems[size_t(i)].MaxParcent);
        const float x = float(Nearest(FCenterX + Nearest(F100Radius * std::cos(axis.Angle)) - canvas.TextWidth(target) / 2));
        const float y = FCenterY - s / 2 + float(Nearest(F100Radius * std::sin(axis.Angle)));
        canvas.FillColor = kPDFBlack;
        canvas.TextOut(x, y, target);
    }
}

void TQXPrintPFC::DrawPolygon(TPDFContents& canvas)
{
    const std::vector<TPDFPoint> points = DataPolygon(canvas);
    for (size_t i = 0; i < points.size(); ++i) {
        const TPDFPoint& from = points[i];
        const TPDFPoint& to = points[(i + 1) % points.size()];
        canvas.LineTo(from.X, from.Y, to.X, to.Y);
    }
}
