/*
 * Turns each layout fault handed to the watcher into a non-fatal failure of the running test. A
 * global test environment installs that watcher before the first test and clears it after the
 * last. ExpectedLayoutFaults swaps in a collecting watcher and puts the replaced one back, so
 * nested instances must end in reverse order.
 */
#include "layout_fault_check.h"

#include <gtest/gtest.h>

namespace {

void FailOnLayoutFaults(const QString& file, const TLayoutFaults& faults)
{
    for (const TLayoutFault& fault : faults)
        ADD_FAILURE() << "layout fault in " << file.toStdString() << ", page " << fault.Page << ": "
                      << fault.What.toStdString();
}

class LayoutFaultCheck : public ::testing::Environment {
public:
    void SetUp() override { SetLayoutFaultWatcher(FailOnLayoutFaults); }
    void TearDown() override { SetLayoutFaultWatcher({}); }
};

// Linked as an object, so this runs in every program that links it.
[[maybe_unused]] ::testing::Environment* const kLayoutFaultCheck = ::testing::AddGlobalTestEnvironment(new LayoutFaultCheck);

} // namespace

ExpectedLayoutFaults::ExpectedLayoutFaults()
    : FPrevious(SetLayoutFaultWatcher([this](const QString& file, const TLayoutFaults& faults) {
          // Appending lets several reports add up; both lists are declared before FPrevious, so
          // they exist when the watcher goes in.
          Files << file;
          Faults.insert(Faults.end(), faults.begin(), faults.end());
      }))
{
}

ExpectedLayoutFaults::~ExpectedLayoutFaults()
{
    SetLayoutFaultWatcher(FPrevious);
}
