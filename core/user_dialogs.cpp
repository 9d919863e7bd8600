#include "core/user_dialogs.h"

#include "core/common.h"

namespace {

// Without windows (a tool, a test that answers nothing): a box is written to the error output and
// answered as a box closed without an answer; a long job shows no progress.
class THeadlessDialogs : public IUserDialogs {
public:
    int MessageBox(TMsgKind, const QString& msg, TMsgButtons, TMsgButton, const QString&) override
    {
        WriteToConsole(msg);
        return mrCancel;
    }
    std::unique_ptr<IProgress> Progress(const QString&, const QString&, int) override { return std::make_unique<TNoProgress>(); }

private:
    class TNoProgress : public IProgress {
    public:
        void SetLabelCaption(const QString&) override {}
        void IncValue() override {}
        void ResetVal() override {}
        void SetMaxValue(int) override {}
    };
};

THeadlessDialogs gHeadlessDialogs;
IUserDialogs* gDialogs = nullptr;

} // namespace

IUserDialogs& UserDialogs()
{
    return gDialogs ? *gDialogs : gHeadlessDialogs;
}

IUserDialogs* SetUserDialogs(IUserDialogs* dialogs)
{
    IUserDialogs* previous = gDialogs;
    gDialogs = dialogs;
    return previous;
}
