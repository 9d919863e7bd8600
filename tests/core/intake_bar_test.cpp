// The colour of an intake bar, which the summary window's gauges and the intake reports share.

#include "core/intake_bar.h"

#include <gtest/gtest.h>

TEST(IntakeBar, TheBarTakesTheColourOfTheReferenceTheIntakeReaches)
{
    using M = TIntakeMark;
    using V = TValType;
    const struct {
        const char* Case;
        TIntakeReferences References;
        TIntakeMark Mark;
    } cases[] = {
        {"nothing reached", {5, 10, 12, 0, 0, 0, 0, V::Equal, false}, M::Downer},
        {"adequate intake", {9, 0, 0, 8, 0, 0, 0, V::Equal, false}, M::AI},
        {"average requirement", {11, 10, 12, 0, 0, 0, 0, V::Equal, false}, M::EAR},
        {"recommended amount", {12, 10, 12, 0, 0, 0, 0, V::Equal, false}, M::RDA},
        // Energy has only its requirement: once met, nothing is to be feared.
        {"energy requirement met", {2100, 2000, 0, 0, 0, 0, 0, V::Equal, true}, M::RDA},
        {"energy requirement not met", {1900, 2000, 0, 0, 0, 0, 0, V::Equal, true}, M::Downer},
        {"below a goal", {5, 0, 0, 0, 6.5, 0, 0, V::Under, false}, M::DG},
        {"above a goal to stay under", {7, 0, 0, 0, 6.5, 0, 0, V::Under, false}, M::Downer},
        {"goal at least", {20, 0, 0, 0, 18, 0, 0, V::Over, false}, M::DG},
        {"inside a range", {25, 0, 0, 0, 20, 30, 0, V::Between, false}, M::DG},
        {"beyond a range", {35, 0, 0, 0, 20, 30, 0, V::Between, false}, M::Downer},
        {"upper limit", {2600, 550, 650, 0, 0, 0, 2500, V::Equal, false}, M::UL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntakeBarMark(c.References), c.Mark) << c.Case;
}
