/*
 * Answers the program's questions with a modal QMessageBox and serves its long jobs with a
 * TProgres window. MessageBox turns button flags into Qt buttons, blocks until the box closes and
 * turns the pressed one back into an mr result; Progress hands its caller a window that is already
 * on screen. The class holds no state, so one shared object is enough.
 */
#include "windows/window_dialogs.h"

#include "core/common.h"
#include "core/main_frame.h"
#include "core/user_dialogs.h"
#include "windows/progress_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

class TWindowDialogs : public IUserDialogs {
public:
    int MessageBox(TMsgKind kind, const QString& msg, TMsgButtons buttons, TMsgButton defaultButton,
                   const QString& caption) override;
    std::unique_ptr<IProgress> Progress(const QString& caption, const QString& label, int steps) override;
};

int TWindowDialogs::MessageBox(TMsgKind kind, const QString& msg, TMsgButtons buttons, TMsgButton defaultButton,
                               const QString& caption)
{
    // Over the window the user works in; over the main window when none is active (a box asked
    // from the event loop after a menu closed).
    QWidget* parent = QApplication::activeWindow();
    QMessageBox box(parent ? parent : MainWindowWidget());
    switch (kind) {
    case TMsgKind::Warning:
        box.setWindowTitle(QStringLiteral("警告"));
        box.setIcon(QMessageBox::Warning);
        break;
    case TMsgKind::Error:
        box.setWindowTitle(QStringLiteral("エラー"));
        box.setIcon(QMessageBox::Critical);
        break;
    case TMsgKind::Info:
        box.setWindowTitle(QStringLiteral("情報"));
        box.setIcon(QMessageBox::Information);
        break;
    case TMsgKind::Confirm:
        box.setWindowTitle(QStringLiteral("確認"));
        box.setIcon(QMessageBox::Question);
        break;
    }
    // A caption from the caller replaces the kind's title but leaves its icon.
    if (!caption.isEmpty())
        box.setWindowTitle(caption);
    box.setText(MessageBoxText(msg));
    struct Map {
        TMsgButton ours;
        QMessageBox::StandardButton qt;
        int result;
    };
    // One table serves both directions: the row that adds a button also translates the answer.
    const Map map[] = {{mbYes, QMessageBox::Yes, mrYes},
                       {mbNo, QMessageBox::No, mrNo},
                       {mbOK, QMessageBox::Ok, mrOk},
                       {mbCancel, QMessageBox::Cancel, mrCancel}};
    for (const Map& m : map) {
        if (buttons & m.ours) {
            QPushButton* b = box.addButton(m.qt);
            if (m.ours == defaultButton)
                box.setDefaultButton(b);
        }
    }
    box.exec();
    // Escape or the close button counts as Qt's escape button when the box has one: a lone OK
    // gives mrOk, Yes with No gives mrNo. Otherwise clickedButton() is null, pressed becomes
    // NoButton and no row matches.
    const auto pressed = box.standardButton(box.clickedButton());
    for (const Map& m : map) {
        if (pressed == m.qt)
            return m.result;
    }
    return mrCancel; // closed without an answer
}

std::unique_ptr<IProgress> TWindowDialogs::Progress(const QString& caption, const QString& label, int steps)
{
    auto progress = std::make_unique<TProgres>(MainWindowWidget());
    progress->SetMaxValue(steps);
    progress->SetFormCaption(caption);
    // Comes last because it runs pending events, which lets the new maximum and caption appear
    // together with the label.
    progress->SetLabelCaption(label);
    return progress;
}

} // namespace

IUserDialogs& WindowDialogs()
{
    static TWindowDialogs dialogs;
    return dialogs;
}
