#pragma once

// The graph controls of the nutrition summary:
// - TIBGraph: one intake-standard nutrient in a row: name, intake and unit, the reference
//   values as text (EAR, RDA, AI, goal, UL; "-" for 0) and a gauge in which triangles mark the
//   reference values and a shaded bar shows the intake, coloured by the band it falls in. The
//   reference value stands at 80 % of the gauge width.
// - TISGraph: a radar chart of intake-goal attainment in percent, rings at 50 %, 100 % and
//   LimitValue %.
// - TPFCGraph: the triangle of the protein, fat and carbohydrate energy ratios against their
//   recommended ratios.
// Geometry uses Round (half to even); numbers are shown by the format pattern ("." always).

#include "core/chart_items.h"
#include "core/types.h"

#include <QFrame>
#include <QImage>
#include <QList>
#include <QWidget>

class QLabel;

class TIBGraph : public QFrame {
    Q_OBJECT
public:
    explicit TIBGraph(QWidget* parent = nullptr);

    double Intake() const { return FIntake; }
    void SetIntake(double value);
    double EAR() const { return FEAR; }
    void SetEAR(double value);
    double RDA() const { return FRDA; }
    void SetRDA(double value);
    double AI() const { return FAI; }
    void SetAI(double value);
    double UL() const { return FUL; }
    void SetUL(double value);
    double DG() const { return FDG; }
    void SetDG(double value);
    double GUL() const { return FGUL; }
    void SetGUL(double value);
    TValType ULValType() const { return FULValType; }
    void SetULValType(TValType value);
    // The format of the reference values and goals.
    QString ValFormat() const { return FValFormat; }
    void SetValFormat(const QString& value);
    // The format of the intake, which keeps the places of its nutrient.
    QString IntakeFormat() const { return FIntakeFormat; }
    void SetIntakeFormat(const QString& value);
    QString ValName() const { return FValName; }
    void SetValName(const QString& value);
    QString ValTanni() const { return FValTanni; }
    void SetValTanni(const QString& value);

    // The colours of the marks and bands.
    QColor LightColor = Qt::white;
    QColor ShadowColor{64, 65, 63};
    QColor BackColor{242, 242, 242};
    QColor EARMark{255, 158, 158};
    QColor RDAMark{54, 94, 255};
    QColor AIMark{55, 245, 159};
    QColor DGMark{24, 209, 234};
    QColor ULMark{255, 37, 41};
    QColor DownerMark{166, 166, 166};

    // Pixels per unit of the nutrient for a gauge `gaugeWidth` wide (0 when nothing is drawn).
    double GraphScale(int gaugeWidth) const;
    // The colour of the intake bar.
    QColor BarColor() const;
    // The goal text ("20 ～ 30", "15 未満", "-").
    QString GoalText() const;

    QLabel* NameLabel = nullptr;
    QLabel* IntakeLbl = nullptr;
    QLabel* TanniLabel = nullptr;
    QLabel* EARlbl = nullptr;
    QLabel* RDAlbl = nullptr;
    QLabel* AIlbl = nullptr;
    QLabel* DGlbl = nullptr;
    QLabel* ULlbl = nullptr;
    QWidget* PBox = nullptr;
    // The last drawn gauge.
    const QImage& Gauge() const { return FGauge; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange();
    void Redraw();
    void ShowValues();
    QString ValueText(double value) const;
    void DrawMark(QPainter& painter, double value, const QColor& color, int mt, int mb, int mo, double scale);

    double FIntake = 0, FEAR = 0, FRDA = 0, FAI = 0, FUL = 0, FDG = 0, FGUL = 0;
    TValType FULValType = TValType::Equal;
    QString FValFormat = QStringLiteral("0");
    QString FIntakeFormat = QStringLiteral("0");
    QString FValName = QStringLiteral(" ");
    QString FValTanni = QStringLiteral(" ");
    QImage FGauge;
};

// The rings of a radar chart of a control w × h.
struct TRadarRings {
    int R = 0;    // outer (limit) ring
    int R100 = 0; // 100 %
    int R50 = 0;  // 50 %
    QPoint Centre;
};

// The base of both radar charts: items, sizes, colours, and a picture drawn at every resize.
class TRadarGraph : public QWidget {
    Q_OBJECT
public:
    int GraphSize() const { return FGraphSize; }
    void SetGraphSize(int value) { FGraphSize = qBound(50, value, 100); }
    int LimitValue() const { return FLimitValue; }
    void SetLimitValue(int value) { FLimitValue = qBound(100, value, 150); }
    QColor GraphLineColor() const { return FGraphLineColor; }
    void SetGraphLineColor(const QColor& value);
    QColor LineColor() const { return FLineColor; }
    void SetLineColor(const QColor& value);
    QColor MaxPercentColor() const { return FMaxPercentColor; }
    void SetMaxPercentColor(const QColor& value);

    TRadarRings Rings() const;
    // The axes as drawn: angle, value and the value's point.
    QList<TGItem> Axes() const;
    const QImage& Picture() const { return FPicture; }
    void Redraw();

protected:
    // The centre stands at half the width and at `centreHeight` of the height.
    TRadarGraph(QWidget* parent, double centreHeight);
    // The items drawn: (collection index, percent of the axis) for each axis.
    virtual QList<std::pair<int, double>> Values() const = 0;
    virtual QString AxisName(int index) const = 0;
    virtual void DrawExtras(QPainter& painter, const QList<TGItem>& axes, const TRadarRings& rings) = 0;
    // True: every name is centred on its point; false: names on the left half end at it.
    virtual bool CentreAllNames() const = 0;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int FGraphSize = 50;
    int FLimitValue = 150;
    double FCentreHeight;
    QColor FGraphLineColor = Qt::red;
    QColor FLineColor = Qt::black;
    QColor FMaxPercentColor = Qt::green;
    QImage FPicture;
};

// An attainment item.
struct TNItem {
    QString Name;
    double Percent = 0;
    bool Use = true;
};

class TISGraph : public TRadarGraph {
    Q_OBJECT
public:
    explicit TISGraph(QWidget* parent = nullptr);
    // Appends an item; nothing is redrawn until the next Redraw or resize.
    void AddItem(const QString& Name, double Percent, bool Use);
    QList<TNItem>& Item() { return FItems; }

protected:
    QList<std::pair<int, double>> Values() const override;
    QString AxisName(int index) const override { return FItems[index].Name; }
    void DrawExtras(QPainter& painter, const QList<TGItem>& axes, const TRadarRings& rings) override;
    bool CentreAllNames() const override { return false; }

private:
    QList<TNItem> FItems;
};

class TPFCGraph : public TRadarGraph {
    Q_OBJECT
public:
    explicit TPFCGraph(QWidget* parent = nullptr);
    void SetP(double Value, double MaxValue) { Set(0, Value, MaxValue); }
    void SetF(double Value, double MaxValue) { Set(1, Value, MaxValue); }
    void SetC(double Value, double MaxValue) { Set(2, Value, MaxValue); }
    const QList<TPFCItem>& Item() const { return FItems; }

protected:
    QList<std::pair<int, double>> Values() const override;
    QString AxisName(int index) const override { return FItems[index].Name; }
    void DrawExtras(QPainter& painter, const QList<TGItem>& axes, const TRadarRings& rings) override;
    bool CentreAllNames() const override { return true; }

private:
    void Set(int index, double value, double maxValue);
    mutable QList<TPFCItem> FItems;
};
