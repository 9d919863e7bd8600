#pragma once

// The colour of an intake bar against the dietary reference values, as the intake gauges of the
// summary window and the graph cells of the intake reports draw it: which reference the intake
// reaches, each colour as the legend "グラフカラー" names it. One rule for both, so that a
// window and its print colour a nutrient alike.

#include "core/types.h"

// The reference whose colour the bar takes; Downer is "摂取基準外".
enum class TIntakeMark : uint8_t { Downer, EAR, RDA, AI, DG, UL };

// The intake and its reference values (0 when not given), how the goal is stated, and whether
// the nutrient is energy, whose one reference, the energy requirement, stands as its EAR.
struct TIntakeReferences {
    double Intake = 0;
    double EAR = 0;
    double RDA = 0;
    double AI = 0;
    double DG = 0;
    double GUL = 0;
    double UL = 0;
    TValType GoalType = TValType::Equal;
    bool Energy = false;
};

// Each rule overrides the ones before: AI if reached; EAR if reached (for energy RDA, "不足の
// 心配ほぼ無し": its requirement is met); RDA if reached; the goal as its type states it; UL if
// reached. The goal range of Between runs from DG to GUL.
TIntakeMark IntakeBarMark(const TIntakeReferences& r);
