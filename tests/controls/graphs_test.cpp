/*
 * Checks the figures behind the graphs, mostly without painting: scale, bar colour and labels of
 * the intake bar, and rings and axis end points of the two radar graphs. The setters are called in
 * sequence on one object, so each expectation rests on the values set before it.
 */
#include "controls/graphs.h"
#include "qt_print.h"

#include <gtest/gtest.h>

#include <QLabel>

TEST(IBGraph, ScaleAndBarColour)
{
    TIBGraph graph;
    graph.SetIntake(11);
    EXPECT_EQ(graph.GraphScale(200), 0); // no reference value: no gauge
    graph.SetEAR(10);
    graph.SetRDA(12);
    EXPECT_DOUBLE_EQ(12 * graph.GraphScale(200), 160); // RDA at 80 % of the width
    // 11 lies between 10 and 12, so it reaches the first mark; with the name set below the same
    // intake already gets the higher one.
    EXPECT_EQ(graph.BarColor(), graph.EARMark);
    graph.SetValName(QStringLiteral("ｴﾈﾙｷﾞｰ"));
    EXPECT_EQ(graph.BarColor(), graph.RDAMark);
    graph.SetIntake(12);
    EXPECT_EQ(graph.BarColor(), graph.RDAMark);
    EXPECT_EQ(graph.ULlbl->text(), QStringLiteral("-"));
    graph.SetUL(20);
    graph.SetIntake(25);
    EXPECT_EQ(graph.BarColor(), graph.ULMark);
}

TEST(IBGraph, GoalRange)
{
    TIBGraph graph;
    graph.SetULValType(TValType::Between);
    // The bounds are given the wrong way round and have to come out swapped, 20 as lower and 30 as
    // upper.
    graph.SetGUL(20);
    graph.SetDG(30);
    EXPECT_EQ(graph.DG(), 20);
    EXPECT_EQ(graph.GUL(), 30);
    EXPECT_EQ(graph.DGlbl->text(), QStringLiteral("20 ～ 30"));
    EXPECT_DOUBLE_EQ(30 * graph.GraphScale(100), 80);
    graph.SetIntake(25);
    EXPECT_EQ(graph.BarColor(), graph.DGMark);
    graph.SetIntake(35);
    EXPECT_EQ(graph.BarColor(), graph.DownerMark);

    graph.SetULValType(TValType::Under);
    graph.SetDG(15);
    EXPECT_EQ(graph.DGlbl->text(), QStringLiteral("15 未満"));
    graph.SetIntake(10);
    // With 未満 the goal is a ceiling of 15, so an intake of 10 meets it.
    EXPECT_EQ(graph.BarColor(), graph.DGMark);
}

TEST(RadarGraphs, RingsAndAxes)
{
    TISGraph graph;
    graph.resize(200, 200);
    graph.SetGraphSize(120);
    // Capped at 100, just as the limit below is raised from 90 to 100.
    EXPECT_EQ(graph.GraphSize(), 100);
    graph.SetLimitValue(90);
    EXPECT_EQ(graph.LimitValue(), 100);
    graph.SetLimitValue(150);
    const TRadarRings rings = graph.Rings();
    EXPECT_EQ(rings.R, 100);
    // The outer ring stands for 150, so 100 lies at 100 * 100 / 150 = 66.7, rounded to 67.
    EXPECT_EQ(rings.R100, 67);
    EXPECT_EQ(rings.R50, 34); // 33.5 rounds half to even
    EXPECT_EQ(rings.Centre, QPoint(100, 100));

    EXPECT_TRUE(graph.Axes().isEmpty());
    graph.AddItem(QStringLiteral("エネルギー"), 150, true);
    graph.AddItem(QStringLiteral("脂質"), 100, false);
    graph.AddItem(QStringLiteral("塩分"), 100, true);
    const QList<TGItem> axes = graph.Axes();
    ASSERT_EQ(axes.size(), 2);
    // The item switched off gets no axis, but the index still counts it: the second axis has index
    // 2.
    EXPECT_EQ(axes[0].Index, 0);
    EXPECT_EQ(QPoint(axes[0].PX, axes[0].PY), QPoint(100, 0)); // 150 % reaches the outer ring, straight up
    EXPECT_EQ(axes[1].Index, 2);
    EXPECT_EQ(QPoint(axes[1].PX, axes[1].PY), QPoint(100, 167)); // 100 % on the 100 % ring, straight down
}

TEST(RadarGraphs, PFCTriangle)
{
    TPFCGraph graph;
    graph.resize(200, 200);
    ASSERT_EQ(graph.Item().size(), 3);
    EXPECT_EQ(graph.Item()[0].Name, QStringLiteral("タンパク質（P）"));
    EXPECT_EQ(graph.Rings().Centre, QPoint(100, 120));
    graph.SetP(15, 0);
    // A maximum of 0 is replaced by 1, so 15 turns into 15 / 1 * 100 = 1500 percent.
    EXPECT_EQ(graph.Item()[0].MaxParcent, 1);
    graph.SetF(25, 25);
    const QList<TGItem> axes = graph.Axes();
    EXPECT_DOUBLE_EQ(axes[0].Val, 1500);
    EXPECT_DOUBLE_EQ(axes[1].Val, 100);
    // The axes are a third of a turn apart, starting from straight up at minus a quarter turn.
    EXPECT_NEAR(axes[1].Angle, 2 * M_PI / 3 - M_PI / 2, 1e-12);
    EXPECT_FALSE(graph.Picture().isNull());
}
