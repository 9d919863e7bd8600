/*
 * Registers the library's Qt resources once, however often it is called.
 */
#include "controls/resources.h"

#include <QtGlobal>

static void InitResourcesOnce()
{
    Q_INIT_RESOURCE(controls);
}

void InitControlsResources()
{
    static const bool done = (InitResourcesOnce(), true);
    Q_UNUSED(done);
}
