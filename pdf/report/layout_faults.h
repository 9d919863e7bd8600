#pragma once

// What a report could not print as it was given: a text cut to fit its cell, lines of a text
// box left out, a label over another. The print items note them while they draw; the report
// document hands all of them on when it shows its file, to the watcher put in place (the
// tests, which fail on any). The program puts none in place: a fault is a fault of the layout,
// which the tests find before a user does.

#include <QString>

#include <functional>
#include <vector>

struct TLayoutFault {
    int Page = 0;  // the page of the file it stands on, from 1
    QString What;  // what was not printed and where, for whoever mends the layout
};
using TLayoutFaults = std::vector<TLayoutFault>;

// Hears of the faults of a report file as it is shown, when it has any.
using TLayoutFaultWatcher = std::function<void(const QString& file, const TLayoutFaults& faults)>;

// Puts `watcher` in place (an empty one: nobody) and returns the one it replaces.
TLayoutFaultWatcher SetLayoutFaultWatcher(TLayoutFaultWatcher watcher);
// Tells the watcher of the faults of `file`, if there are any.
void TellLayoutFaults(const QString& file, const TLayoutFaults& faults);
