#pragma once

// Message boxes and progress windows for tests: while it lives, every box is recorded by its text
// and answered by `answer` (OK without one) instead of a window, and every progress window is
// recorded by its caption and shows nothing.

#include "core/user_dialogs.h"

#include <QStringList>

#include <functional>

class TestDialogs : public IUserDialogs {
public:
    using TAnswer = std::function<int(TMsgKind kind, const QString& msg, TMsgButtons buttons, TMsgButton defaultButton)>;

    explicit TestDialogs(TAnswer answer = {});
    ~TestDialogs() override;
    TestDialogs(const TestDialogs&) = delete;
    TestDialogs& operator=(const TestDialogs&) = delete;

    int MessageBox(TMsgKind kind, const QString& msg, TMsgButtons buttons, TMsgButton defaultButton,
                   const QString& caption) override;
    std::unique_ptr<IProgress> Progress(const QString& caption, const QString& label, int steps) override;

    // The texts of the message boxes shown and the captions of the progress windows raised with
    // their numbers of steps, in order.
    QStringList texts;
    QStringList progresses;
    QList<int> progressSteps;

private:
    TAnswer answer_;
    IUserDialogs* previous_;
};
