#pragma once

// How the program speaks to the user outside a window's own controls: the message boxes of the
// four common routines (core/common.h) and the progress window of long jobs. Documents, stores
// and windows raise both through UserDialogs(); a program with windows puts its own in place at
// its start (WindowDialogs()), and tests put an implementation of their own in place that
// answers the boxes and records what was raised.

#include <QString>

#include <memory>

// Buttons are a set of TMsgButton; a box gives the pressed button's modal result (Yes 6, No 7,
// OK 1, Cancel 2).
enum TMsgButton { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
using TMsgButtons = int;
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };
enum class TMsgKind { Warning, Error, Info, Confirm };

// A progress window while it lives: the job advances it and frees it when done.
class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void SetLabelCaption(const QString& caption) = 0;
    // One step further (never past the last).
    virtual void IncValue() = 0;
    // Back to the start, with `steps` steps to go.
    virtual void ResetVal() = 0;
    virtual void SetMaxValue(int steps) = 0;
};

class IUserDialogs {
public:
    virtual ~IUserDialogs() = default;
    // A message box of `kind` ("\r" in `msg` breaks the line); `caption` replaces the kind's own
    // caption when given. The result is the pressed button's modal result.
    virtual int MessageBox(TMsgKind kind, const QString& msg, TMsgButtons buttons, TMsgButton defaultButton,
                           const QString& caption) = 0;
    // A progress window over the main window, shown at once with its caption, its first line
    // and `steps` steps to go.
    virtual std::unique_ptr<IProgress> Progress(const QString& caption, const QString& label, int steps) = 0;
};

// The dialogs in use. Until an implementation is set there are no windows: a box goes to the
// error output and is answered as closed without an answer (mrCancel), and a progress window
// shows nothing.
IUserDialogs& UserDialogs();
// Puts `dialogs` in place (not owned; nullptr restores the state without windows) and gives back
// the one in place before.
IUserDialogs* SetUserDialogs(IUserDialogs* dialogs);
