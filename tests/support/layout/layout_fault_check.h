#pragma once

// Every test program whose area can print a report links the layout fault check: a report shown
// with a layout fault (a text cut to its cell, lines of a text box left out) fails the test
// that showed it, each fault named with its file and page. A test that makes faults on purpose
// takes them with ExpectedLayoutFaults instead.

#include "pdf/report/layout_faults.h"

#include <QStringList>

class ExpectedLayoutFaults {
public:
    // The faults of the reports shown while it lives go into Faults, their files into Files.
    ExpectedLayoutFaults();
    ~ExpectedLayoutFaults();
    ExpectedLayoutFaults(const ExpectedLayoutFaults&) = delete;
    ExpectedLayoutFaults& operator=(const ExpectedLayoutFaults&) = delete;

    TLayoutFaults Faults;
    QStringList Files;

private:
    TLayoutFaultWatcher FPrevious;
};
