/*
 * Collects the parts a test needs into one set and starts them with a single call on objects_,
 * which takes its path and hive from the installation.
 */
#include "support/program_context.h"

TestProgramContext::TestProgramContext(const TestInstallation& installation, Tables tables,
                                       TProgramObjects::TParts further)
    : objects_(installation.selfPath(), installation.userHive())
{
    TProgramObjects::TParts parts =
        TProgramObjects::poContext | TProgramObjects::poWorks | TProgramObjects::poConnection | further;
    // The flags are merged, so a part also named in further does no harm.
    if (tables == Tables::PropertiesAndLists)
        parts |= TProgramObjects::poPropertys | TProgramObjects::poIBPropertys | TProgramObjects::poLists;
    objects_.Start(parts);
}
