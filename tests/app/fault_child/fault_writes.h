#pragma once

// The writes of the crash-recovery test, shared by the child program that repeats them until it
// is killed and by the test that prepares them and checks what a kill left. Each goes through
// the program's own classes, as the windows' saves do.

#include "food/dishes/dish.h"
#include "food/ingredients/ingredient_content.h"

#include <QString>

namespace faultwrites {

// The test's own ingredient: food number 99001, no weight change; its refuse rate varies.
inline TZaiContent Ingredient(double refuse)
{
    TZaiContent c;
    c.Code = QStringLiteral("99001");
    c.Name = QStringLiteral("試験用の材料");
    c.D_S = 2;
    c.syou_cd = 1701;
    c.tou_cd = 7;
    c.zin_cd = 9;
    c.Ref = refuse;
    c.Wca = 0;
    c.Units = {{1, QStringLiteral("g"), 1, 1}, {2, QStringLiteral("kg"), 1000, 2}};
    return c;
}

// The refuse rate of the ingredient's `round`-th save: 1 to 40 %.
inline double RefuseOfRound(int round)
{
    return 1 + round % 40;
}

// The number of lines of the test's dish.
constexpr int kDishLines = 6;

// The test's dish in its `generation`-th save: named after the generation, every line's net
// amount the generation itself, so a dish written half is seen at once.
inline TRyouriContent Dish(int generation, int pecNo)
{
    TRyouriContent c;
    c.Name = QStringLiteral("世代 %1").arg(generation);
    c.Ninzu = 2;
    for (int i = 0; i < kDishLines; ++i) {
        RyDataRecord line;
        line.PecNo = pecNo;
        line.Syoumi = generation;
        line.Junbi = generation;
        line.Tanni = 1;
        c.Lines.push_back(line);
    }
    return c;
}

} // namespace faultwrites
