/*
 * Holds the single TRyouriEditorFactory in a function-local static, made on first use and replaced
 * by each set.
 */
#include "food/ry_editor.h"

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
