/*
 * Keeps one menu editor factory for the whole program; each call to the setter replaces it.
 */
#include "food/menus/menu_editor_factory.h"

namespace {
TKoEditorFactory& Factory()
{
    static TKoEditorFactory factory;
    return factory;
}
} // namespace

void SetKoEditorFactory(TKoEditorFactory factory)
{
    Factory() = std::move(factory);
}

const TKoEditorFactory& KoEditorFactory()
{
    return Factory();
}
