/*
 * Draws an intake against its reference values, either as one row of labels with a gauge bar or as
 * a radar chart with one axis per item. In both, Redraw paints into an image and the paint event
 * merely copies that image to the screen. Value setters and resizing lead to Redraw, so the image
 * follows the stored data. The radar base class does the geometry and the drawing, while its
 * subclasses supply the values, the names and the extra labels through virtual methods.
 */
#include "controls/graphs.h"

#include "controls/fonts.h"
#include "core/intake_bar.h"
#include "platform/numbers.h"

#include <QLabel>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

// Subtracts channel by channel and stops at 0, since QColor rejects negative channels: 200 - 120
// gives 80, 50 - 120 gives 0.
QColor Minus(const QColor& a, const QColor& b)
{
    return QColor(qMax(0, a.red() - b.red()), qMax(0, a.green() - b.green()), qMax(0, a.blue() - b.blue()));
}

// Shows the gauge image of its TIBGraph.
class TGaugeBox : public QWidget {
public:
    // Holds a reference and not a copy, so after Redraw has assigned a new image an update() of
    // this widget is enough to show it.
    TGaugeBox(const QImage& image, QWidget* parent) : QWidget(parent), FImage(image) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, FImage);
    }

private:
    const QImage& FImage;
};

} // namespace

// ---------------------------------------------------------------------------------------------

TIBGraph::TIBGraph(QWidget* parent) : QFrame(parent)
{
    setFont(UIFont());
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    // Loops over the addresses of the member pointers, so each label is created and stored in one
    // step, centred unless changed below.
    for (QLabel** label : {&NameLabel, &IntakeLbl, &TanniLabel, &EARlbl, &RDAlbl, &AIlbl, &DGlbl, &ULlbl}) {
        *label = new QLabel(this);
        (*label)->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    NameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The intake is right-aligned and its unit left-aligned, so number and unit meet at the border
    // of their columns.
    IntakeLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TanniLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Must exist before Arrange and Redraw, which both use it without a check.
    PBox = new TGaugeBox(FGauge, this);
    resize(600, 33);
    // Called directly because a hidden widget gets its resize event only when it is shown.
    ShowValues();
    Arrange();
}

// Zero means that no reference value is given, so it is shown as a dash and not as a number.
QString TIBGraph::ValueText(double value) const
{
    return value == 0 ? QStringLiteral("-") : FormatFloat(FValFormat, value);
}

// Words the goal by its kind: 7.5 with Under becomes "7.5 未満", and 20 with an upper value of 30
// becomes "20.0 ～ 30.0" for the format "0.0". A range needs only one of its two ends to be shown,
// the other kinds need a positive FDG.
QString TIBGraph::GoalText() const
{
    const QString dg = FormatFloat(FValFormat, FDG);
    switch (FULValType) {
    case TValType::Equal: return FDG > 0 ? dg : QStringLiteral("-");
    case TValType::Under: return FDG > 0 ? dg + QStringLiteral(" 未満") : QStringLiteral("-");
    case TValType::Over: return FDG > 0 ? dg + QStringLiteral(" 以上") : QStringLiteral("-");
    case TValType::below: return FDG > 0 ? dg + QStringLiteral(" 以下") : QStringLiteral("-");
    case TValType::Between:
        return FDG > 0 || FGUL > 0 ? dg + QStringLiteral(" ～ ") + FormatFloat(FValFormat, FGUL) : QStringLiteral("-");
    }
    return {};
}

void TIBGraph::ShowValues()
{
    NameLabel->setText(FValName);
    TanniLabel->setText(FValTanni);
    IntakeLbl->setText(FormatFloat(FIntakeFormat, FIntake));
    EARlbl->setText(ValueText(FEAR));
    RDAlbl->setText(ValueText(FRDA));
    AIlbl->setText(ValueText(FAI));
    ULlbl->setText(ValueText(FUL));
    DGlbl->setText(GoalText());
}

// Each value setter refreshes the labels and then the gauge, because the scale depends on the
// reference values and the bar on the intake.
void TIBGraph::SetIntake(double value) { FIntake = value; ShowValues(); Redraw(); }
void TIBGraph::SetEAR(double value) { FEAR = value; ShowValues(); Redraw(); }
void TIBGraph::SetRDA(double value) { FRDA = value; ShowValues(); Redraw(); }
void TIBGraph::SetAI(double value) { FAI = value; ShowValues(); Redraw(); }
void TIBGraph::SetUL(double value) { FUL = value; ShowValues(); Redraw(); }
void TIBGraph::SetDG(double value) { FDG = value; ShowValues(); Redraw(); }
void TIBGraph::SetGUL(double value) { FGUL = value; ShowValues(); Redraw(); }
void TIBGraph::SetULValType(TValType value) { FULValType = value; ShowValues(); Redraw(); }
// Formats and texts appear only in the labels, so these setters leave the gauge image alone.
void TIBGraph::SetValFormat(const QString& value) { FValFormat = value; ShowValues(); }
void TIBGraph::SetIntakeFormat(const QString& value) { FIntakeFormat = value; ShowValues(); }
void TIBGraph::SetValName(const QString& value) { FValName = value; ShowValues(); }
void TIBGraph::SetValTanni(const QString& value) { FValTanni = value; ShowValues(); }

void TIBGraph::Arrange()
{
    const int w = width();
    const int h = height();
    int x = 2;
    // Places a label at x and moves x on by its width. The label shares add up to 70 percent and
    // the gauge takes the other 30, so a wider column must be paid for by another one.
    const auto column = [&](QLabel* label, int percent) {
        const int cw = w * percent / 100;
        label->setGeometry(x, 0, cw, h);
        x += cw;
    };
    column(NameLabel, 21);
    column(IntakeLbl, 6);
    column(TanniLabel, 6);
    column(EARlbl, 6);
    column(RDAlbl, 6);
    column(AIlbl, 6);
    column(DGlbl, 13);
    column(ULlbl, 6);
    // At the initial width of 600 the labels end at x = 422 and the gauge is 177 wide, ending at
    // 599, inside the frame.
    PBox->setGeometry(x, 2, w * 30 / 100 - 3, h - 5);
}

void TIBGraph::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Comes before Redraw, which takes the image size from PBox.
    Arrange();
    Redraw();
}

// Returns pixels per unit, chosen so that the main reference value sits at 80 percent of the gauge
// and leaves room for an excess. With 177 pixels and a goal of 2000 the scale is 0.0708: the goal
// is drawn at x = 142 and an intake of 1850 ends at 131.
double TIBGraph::GraphScale(int gaugeWidth) const
{
    // Without any reference value there is nothing to compare with, and 0 tells Redraw to leave
    // the gauge empty.
    if (FDG + FGUL + FRDA + FEAR + FAI + FUL == 0)
        return 0;
    double reference = 0;
    if (FULValType == TValType::Between)
        reference = qMax(FDG, FGUL);
    else if (FDG > 0 || FGUL > 0)
        reference = FDG;
    else {
        // Without a goal, the first positive value in this order sets the scale.
        for (double v : {FRDA, FEAR, FAI, FUL}) {
            if (v > 0) {
                reference = v;
                break;
            }
        }
    }
    // Keeps the division below from meeting a zero; the gauge then counts one pixel per unit.
    if (reference <= 0)
        return 1;
    return gaugeWidth * 80.0 / 100.0 / reference;
}

QColor TIBGraph::BarColor() const
{
    const bool energy = FValName == QStringLiteral("ｴﾈﾙｷﾞｰ");
    // IntakeBarMark decides which reference value the intake is judged by, and this method only
    // turns the answer into a colour. The braces fill its argument by position, so the order must
    // match that type.
    switch (IntakeBarMark({FIntake, FEAR, FRDA, FAI, FDG, FGUL, FUL, FULValType, energy})) {
    case TIntakeMark::Downer: return DownerMark;
    case TIntakeMark::EAR: return EARMark;
    case TIntakeMark::RDA: return RDAMark;
    case TIntakeMark::AI: return AIMark;
    case TIntakeMark::DG: return DGMark;
    case TIntakeMark::UL: return ULMark;
    }
    return DownerMark;
}

// Draws a triangle with its tip at the value's position on the line mt and its base on mb, mo
// pixels to either side. A value of 0 is not given and gets no mark.
void TIBGraph::DrawMark(QPainter& painter, double value, const QColor& color, int mt, int mb, int mo, double scale)
{
    if (value == 0)
        return;
    const int x = int(Round(value * scale));
    const QPolygon triangle({QPoint(x, mt), QPoint(x - mo, mb), QPoint(x + mo, mb)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(triangle);
    // A light left edge and darker right and bottom edges make the mark look raised.
    painter.setPen(LightColor);
    painter.drawLine(x, mt, x - mo, mb);
    painter.setPen(Minus(color, ShadowColor));
    painter.drawLine(x - mo, mb, x + mo, mb);
    painter.drawLine(x + mo, mb, x, mt);
}

void TIBGraph::Redraw()
{
    // Between: the goal range runs from the smaller to the larger value.
    if (FULValType == TValType::Between && FGUL > 0 && FDG > FGUL) {
        // Changes the stored values and not just the drawing, so the labels have to be written
        // again: 30 and 20 become 20 and 30. An upper value of 0 counts as not given and is left
        // in place.
        std::swap(FDG, FGUL);
        ShowValues();
    }
    const QSize size = PBox->size();
    // A box without area cannot hold an image, as may happen when the widget is very small.
    if (size.isEmpty())
        return;
    FGauge = QImage(size, QImage::Format_RGB32);
    FGauge.fill(palette().color(QPalette::Window));
    const double scale = GraphScale(size.width());
    if (scale > 0) {
        QPainter painter(&FGauge);
        // Splits the height into the bar above and a strip for the marks below. For a height of 28
        // the bar ends at gb = 20, the marks run from mt = 21 to mb = 27, their half width mo is 3
        // and their middle mm is 24.
        const int gb = int(Round(size.height() * 70.0 / 100.0));
        const int mt = gb + 1;
        const int mb = size.height() - 1;
        const int mo = int(Round((mb - mt) / 2.0));
        const int mm = mt + mo;
        painter.fillRect(0, 0, size.width(), mt, BackColor);

        // The goal: a triangle for Equal, a band otherwise.
        if (FDG != 0 || FGUL != 0) {
            if (FULValType == TValType::Equal) {
                DrawMark(painter, FDG, DGMark, mt, mb, mo, scale);
            } else {
                // These start values serve the two upper limits, Under and below, whose band runs
                // from 0 to the goal. Over turns it round, from the goal to the right edge.
                int x1 = 0;
                int x2 = int(Round(FDG * scale));
                if (FULValType == TValType::Over) {
                    x1 = x2;
                    x2 = size.width();
                } else if (FULValType == TValType::Between) {
                    x1 = int(Round(FDG * scale));
                    x2 = int(Round(FGUL * scale));
                }
                const int b = x2 - x1 < 2 * mo ? int(Round((2 * mo - (x2 - x1)) / 2.0)) : mo;
                // A six-sided band with its points at half height. For a goal of 20 to 30 on 177
                // pixels the scale is 4.72, so x1 = 94, x2 = 142 and b = 3: the flat top runs from
                // 97 to 139.
                const QPolygon band({QPoint(x1, mm), QPoint(x1 + b, mt), QPoint(x2 - b, mt), QPoint(x2, mm), QPoint(x2 - b, mb),
                                     QPoint(x1 + b, mb)});
                painter.setPen(Qt::NoPen);
                painter.setBrush(DGMark);
                painter.drawPolygon(band);
                painter.setPen(LightColor);
                painter.drawLine(band[0], band[1]);
                painter.drawLine(band[1], band[2]);
                painter.setPen(Minus(DGMark, ShadowColor));
                painter.drawLine(band[2], band[3]);
                painter.drawLine(band[3], band[4]);
                painter.drawLine(band[4], band[5]);
                painter.drawLine(band[5], band[0]);
            }
        }
        // Where marks overlap, the one drawn later lies on top, so FUL covers the others.
        DrawMark(painter, FAI, AIMark, mt, mb, mo, scale);
        DrawMark(painter, FEAR, EARMark, mt, mb, mo, scale);
        DrawMark(painter, FRDA, RDAMark, mt, mb, mo, scale);
        DrawMark(painter, FUL, ULMark, mt, mb, mo, scale);

        if (FIntake != 0) {
            const QColor bar = BarColor();
            const int right = int(Round(scale * FIntake));
            // The two ends of the bar's shading: a red channel of 130 gives 195 for the light end,
            // and 130 / 1.3 = 100 for the dark one.
            const QColor light(qMin(255, int(bar.red() * 1.5)), qMin(255, int(bar.green() * 1.5)), qMin(255, int(bar.blue() * 1.5)));
            ShadowColor = QColor(int(Round(bar.red() / 1.3)), int(Round(bar.green() / 1.3)), int(Round(bar.blue() / 1.3)));
            for (int y = gb; y >= 0; --y) {
                const auto channel = [&](int l, int s) { return qBound(0, s + int(Round(double(l - s) / gb * (gb - y))), 255); };
                painter.setPen(QColor(channel(light.red(), ShadowColor.red()), channel(light.green(), ShadowColor.green()),
                                      channel(light.blue(), ShadowColor.blue())));
                // An intake beyond the scale gives a line longer than the image; the painter clips
                // it, so the bar just fills the gauge.
                painter.drawLine(0, y, right, y);
            }
            painter.setPen(LightColor);
            painter.drawLine(0, 0, 0, gb);
            painter.drawLine(0, 0, right, 0);
            painter.setPen(Minus(bar, ShadowColor));
            painter.drawLine(right, 0, right, gb);
            painter.drawLine(0, gb, right, gb);
        }
    }
    // Stands outside the scale test so that an emptied gauge is shown as well.
    PBox->update();
}

// ---------------------------------------------------------------------------------------------

TRadarGraph::TRadarGraph(QWidget* parent, double centreHeight) : QWidget(parent), FCentreHeight(centreHeight)
{
    setFont(UIFont());
}

void TRadarGraph::SetGraphLineColor(const QColor& value) { FGraphLineColor = value; Redraw(); }
void TRadarGraph::SetLineColor(const QColor& value) { FLineColor = value; Redraw(); }
void TRadarGraph::SetMaxPercentColor(const QColor& value) { FMaxPercentColor = value; Redraw(); }

// R is the radius of the limit value and R100 that of 100 percent. In a widget of 300 x 260 with a
// graph size of 60, R is 78; a limit of 150 would make R100 52 and R50 26. The limit must not be
// 0.
TRadarRings TRadarGraph::Rings() const
{
    TRadarRings rings;
    const int drawing = qMin(width(), height());
    rings.R = int(Round(drawing * FGraphSize / 100.0 / 2.0));
    rings.R100 = int(Round(rings.R * 100.0 / FLimitValue));
    rings.R50 = int(Round(rings.R100 / 2.0));
    rings.Centre = QPoint(int(Round(width() / 2.0)), int(Round(height() * FCentreHeight)));
    return rings;
}

QList<TGItem> TRadarGraph::Axes() const
{
    const QList<std::pair<int, double>> values = Values();
    const TRadarRings rings = Rings();
    QList<TGItem> axes;
    const int n = int(values.size());
    for (int j = 0; j < n; ++j) {
        TGItem item;
        // The item's number in the subclass's own list, which can differ from the axis number j
        // when items are left out.
        item.Index = values[j].first;
        item.Val = values[j].second;
        // The first axis points straight up, and the others follow clockwise because y grows
        // downwards. Six items stand 60 degrees apart.
        item.Angle = j * 2 * M_PI / n - M_PI / 2;
        // Not limited to R, so a value above the limit reaches beyond the outer ring.
        const double r = rings.R * item.Val / FLimitValue;
        item.PX = rings.Centre.x() + int(Round(r * std::cos(item.Angle)));
        item.PY = rings.Centre.y() + int(Round(r * std::sin(item.Angle)));
        axes << item;
    }
    return axes;
}

void TRadarGraph::Redraw()
{
    const QList<TGItem> axes = Axes();
    // Without axes or area no new image is made; this is also the path taken while a chart has no
    // items yet.
    if (axes.isEmpty() || width() <= 0 || height() <= 0) {
        update();
        return;
    }
    FPicture = QImage(size(), QImage::Format_RGB32);
    FPicture.fill(Qt::white);
    QPainter painter(&FPicture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    const TRadarRings rings = Rings();
    const QPoint c = rings.Centre;
    const int textHeight = painter.fontMetrics().height();
    const auto at = [&](double angle, double r) {
        return QPoint(c.x() + int(Round(r * std::cos(angle))), c.y() + int(Round(r * std::sin(angle))));
    };
    // A ring is a polygon with its corners on the axes and not a circle, so equal percentages on
    // all axes would lie exactly on it.
    const auto ring = [&](int r) {
        QPolygon polygon;
        for (const TGItem& axis : axes)
            polygon << at(axis.Angle, r);
        return polygon;
    };
    for (const TGItem& axis : axes) {
        painter.setPen(QPen(QColor(187, 187, 187), 1));
        // The grey line runs past the outer ring towards the name; the part inside the ring is
        // then covered in the line colour.
        painter.drawLine(c, at(axis.Angle, rings.R + textHeight));
        painter.setPen(QPen(FLineColor, 1));
        painter.drawLine(c, at(axis.Angle, rings.R));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(FLineColor, 1));
    painter.drawPolygon(ring(rings.R));
    painter.setPen(QPen(FMaxPercentColor, 2));
    painter.drawPolygon(ring(rings.R100));
    painter.setPen(QPen(FLineColor, 1));
    painter.drawPolygon(ring(rings.R50));
    QPolygon values;
    for (const TGItem& axis : axes)
        values << QPoint(axis.PX, axis.PY);
    // Drawn after the rings so that the value line stays visible where they cross.
    painter.setPen(QPen(FGraphLineColor, 3));
    painter.drawPolygon(values);

    // Names around the chart.
    painter.setPen(Qt::black);
    for (const TGItem& axis : axes) {
        // Three pixels beyond the end of the grey line, moved up by half a line so that the name
        // is centred on the axis.
        const QPoint p = at(axis.Angle, rings.R + textHeight + 3) - QPoint(0, textHeight / 2);
        const QString name = AxisName(axis.Index);
        const int w = painter.fontMetrics().horizontalAdvance(name);
        // The clockwise angle from the top in degrees, brought into 0 to 360. It decides which
        // side of the point the name is on: within 9 degrees of the vertical it is centred, at 120
        // it starts at the point, at 240 it ends there.
        double phi = std::fmod(axis.Angle + M_PI / 2, 2 * M_PI) * 180 / M_PI;
        if (phi < 0)
            phi += 360;
        int x = p.x();
        if (phi > 351 || phi < 9 || (phi > 171 && phi < 189) || CentreAllNames())
            x -= w / 2;
        else if (phi > 180)
            x -= w;
        // A long name beside a narrow chart stays whole inside the picture.
        x = std::clamp(x, 0, std::max(0, width() - w));
        // Clears the chart lines behind the name. The y of the point is the top of the text, while
        // drawText expects the baseline, hence the added ascent.
        painter.fillRect(x, p.y(), w, textHeight, Qt::white);
        painter.drawText(x, p.y() + painter.fontMetrics().ascent(), name);
    }
    DrawExtras(painter, axes, rings);
    update();
}

void TRadarGraph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, FPicture);
}

void TRadarGraph::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Redraw();
}

// ---------------------------------------------------------------------------------------------

TISGraph::TISGraph(QWidget* parent) : TRadarGraph(parent, 0.5)
{
    // The setter already calls Redraw here, which finds no items and returns early.
    SetGraphLineColor(Qt::red);
}

// Does not redraw, so that many items can be added at the cost of a single Redraw by the caller.
void TISGraph::AddItem(const QString& Name, double Percent, bool Use)
{
    FItems.append({Name, Percent, Use});
}

QList<std::pair<int, double>> TISGraph::Values() const
{
    QList<std::pair<int, double>> values;
    // Keeps the position in FItems as the index: if the second of three items is not used, the
    // axes carry 0 and 2.
    for (int i = 0; i < FItems.size(); ++i) {
        if (FItems[i].Use)
            values.append({i, FItems[i].Percent});
    }
    return values;
}

void TISGraph::DrawExtras(QPainter& painter, const QList<TGItem>&, const TRadarRings& rings)
{
    painter.setPen(Qt::black);
    const QPoint c = rings.Centre;
    const int ascent = painter.fontMetrics().ascent();
    // The scale labels stand just right of the top axis, each with its upper edge 5 pixels below
    // its ring.
    painter.drawText(c.x() + 2, c.y() - rings.R50 + 5 + ascent, QStringLiteral("50"));
    painter.drawText(c.x() + 2, c.y() - rings.R100 + 5 + ascent, QStringLiteral("100"));
    painter.drawText(c.x() + 2, c.y() - rings.R + 5 + ascent, QString::number(LimitValue()));
}

// With three axes the first reaches R above the centre, but the other two only R / 2 below it, so
// the centre is put at 60 percent of the height.
TPFCGraph::TPFCGraph(QWidget* parent) : TRadarGraph(parent, 0.6)
{
    FItems = {{QStringLiteral("タンパク質（P）"), 1, 1}, {QStringLiteral("脂質（F）"), 1, 1}, {QStringLiteral("炭水化物（C）"), 1, 1}};
}

// The index is used unchecked and must be 0, 1 or 2, in the order of the constructor's list.
void TPFCGraph::Set(int index, double value, double maxValue)
{
    FItems[index].Percent = value;
    FItems[index].MaxParcent = maxValue;
    Redraw();
}

QList<std::pair<int, double>> TPFCGraph::Values() const
{
    QList<std::pair<int, double>> values;
    for (int i = 0; i < FItems.size(); ++i) {
        // A recommended ratio of 0 counts as 1 (and stays 1).
        if (FItems[i].MaxParcent == 0)
            FItems[i].MaxParcent = 1;
        // Each share is measured against its recommended one: 28 with a recommended 25 gives 112
        // percent. Without the replacement above, a 0 would divide by zero.
        values.append({i, FItems[i].Percent / FItems[i].MaxParcent * 100});
    }
    return values;
}

// Writes the recommended ratio beside each axis, a tenth of the radius outside the 100 percent
// ring, because that ring is where the ratio would be met exactly.
void TPFCGraph::DrawExtras(QPainter& painter, const QList<TGItem>& axes, const TRadarRings& rings)
{
    painter.setPen(Qt::black);
    const int textHeight = painter.fontMetrics().height();
    for (const TGItem& axis : axes) {
        const double r = 1.1 * rings.R100;
        const QString text = FormatFloat(QStringLiteral("0.0"), FItems[axis.Index].MaxParcent);
        const int x = rings.Centre.x() + int(Round(r * std::cos(axis.Angle))) + 4;
        const int y = rings.Centre.y() - textHeight / 2 + int(Round(r * std::sin(axis.Angle)));
        painter.drawText(x, y + painter.fontMetrics().ascent(), text);
    }
}
