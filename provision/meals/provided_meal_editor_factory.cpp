/*
 * One factory lives in a function-local static, built on first use, so registering it during
 * another file's static initialisation works too.
 */
#include "provision/meals/provided_meal_editor_factory.h"

namespace {

TProvideMealEditorFactory& Factory()
{
    static TProvideMealEditorFactory factory;
    return factory;
}

} // namespace

void SetProvideMealEditorFactory(TProvideMealEditorFactory factory)
{
    Factory() = std::move(factory);
}

const TProvideMealEditorFactory& ProvideMealEditorFactory()
{
    return Factory();
}
