/*
 * Keeps one count for the whole program, raised by one per ZmstChanged call.
 */
#include "food/ingredients/master_changes.h"

namespace {
int gGeneration = 0;
}

int ZmstGeneration()
{
    return gGeneration;
}

void ZmstChanged()
{
    ++gGeneration;
}
