/*
 * Picks one mark for an intake by testing the reference values in rising priority, so the order of
 * the tests decides the result.
 */
#include "core/intake_bar.h"

TIntakeMark IntakeBarMark(const TIntakeReferences& r)
{
    TIntakeMark mark = r.AI > 0 && r.AI <= r.Intake ? TIntakeMark::AI : TIntakeMark::Downer;
    if (r.EAR > 0 && r.EAR <= r.Intake)
        mark = r.Energy ? TIntakeMark::RDA : TIntakeMark::EAR;
    if (r.RDA > 0 && r.RDA <= r.Intake)
        mark = TIntakeMark::RDA;
    switch (r.GoalType) {
    case TValType::Equal:
    case TValType::Over:
        if (r.DG > 0 && r.DG <= r.Intake)
            mark = TIntakeMark::DG;
        break;
    case TValType::Under:
    case TValType::below:
        if (r.DG > 0 && r.Intake < r.DG)
            mark = TIntakeMark::DG;
        else if (r.Intake > r.DG)
            mark = TIntakeMark::Downer;
        break;
    case TValType::Between:
        // Replaces the earlier mark either way: for a range of 50 to 65, an intake of 70 becomes
        // Downer even with RDA reached.
        mark = r.DG <= r.Intake && r.Intake <= r.GUL ? TIntakeMark::DG : TIntakeMark::Downer;
        break;
    }
    if (r.UL > 0 && r.UL <= r.Intake)
        mark = TIntakeMark::UL;
    return mark;
}
