/*
 * Holds the single registered factory in a function-local static, built on first use and empty
 * until set.
 */
#include "food/dishes/dish_editor_factory.h"

namespace {
TRyouriEditorFactory& Factory()
{
    static TRyouriEditorFactory factory;
    return factory;
}
} // namespace

void SetRyouriEditorFactory(TRyouriEditorFactory factory)
{
    Factory() = std::move(factory);
}

const TRyouriEditorFactory& RyouriEditorFactory()
{
    return Factory();
}
