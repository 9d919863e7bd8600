/*
 * Replaces the program's dialogs while a TestDialogs lives: the constructor installs it and keeps
 * the one before, which the destructor puts back, so nested instances must end in reverse order.
 * Progress hands out an object that ignores every call.
 */
#include "support/test_dialogs.h"

namespace {

class SilentProgress : public IProgress {
public:
    void SetLabelCaption(const QString&) override {}
    void IncValue() override {}
    void ResetVal() override {}
    void SetMaxValue(int) override {}
};

} // namespace

TestDialogs::TestDialogs(TAnswer answer) : answer_(std::move(answer)), previous_(SetUserDialogs(this)) {}

TestDialogs::~TestDialogs()
{
    SetUserDialogs(previous_);
}

int TestDialogs::MessageBox(TMsgKind kind, const QString& msg, TMsgButtons buttons, TMsgButton defaultButton,
                            const QString&)
{
    // Recorded before the callback runs, which therefore finds the text already in the list.
    texts << msg;
    return answer_ ? answer_(kind, msg, buttons, defaultButton) : int(mrOk);
}

std::unique_ptr<IProgress> TestDialogs::Progress(const QString& caption, const QString&, int steps)
{
    progresses << caption;
    progressSteps << steps;
    return std::make_unique<SilentProgress>();
}
