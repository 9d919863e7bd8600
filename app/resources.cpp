/*
 * Registers the linked-in resources once, however often InitAppResources is called.
 */
#include "app/resources.h"

#include <QtGlobal>

static void InitResourcesOnce()
{
    Q_INIT_RESOURCE(app);
}

void InitAppResources()
{
    static const bool done = (InitResourcesOnce(), true);
    Q_UNUSED(done);
}
