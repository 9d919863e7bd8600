/*
 * Keeps one watcher for the whole process and passes it the faults of a file.
 */
#include "pdf/report/layout_faults.h"

#include <utility>

namespace {

TLayoutFaultWatcher& Watcher()
{
    static TLayoutFaultWatcher watcher;
    return watcher;
}

} // namespace

TLayoutFaultWatcher SetLayoutFaultWatcher(TLayoutFaultWatcher watcher)
{
    return std::exchange(Watcher(), std::move(watcher));
}

void TellLayoutFaults(const QString& file, const TLayoutFaults& faults)
{
    // Calling an empty std::function would throw.
    if (!faults.empty() && Watcher())
        Watcher()(file, faults);
}
