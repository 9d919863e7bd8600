/*
 * Asks how a paste should treat days that already hold menus, through a message box or through a
 * replaceable function. Once a chooser is set it answers every call and no box appears.
 */
#include "diary/diaries/copy_mode_dialog.h"

#include "core/common.h"
#include "core/main_frame.h"
#include "diary/diaries/diary_messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A static inside the function is created on first use, so it is ready whenever SetCopyModeChooser
// is called.
TCopyModeChooser& Chooser()
{
    static TCopyModeChooser chooser;
    return chooser;
}

} // namespace

void SetCopyModeChooser(TCopyModeChooser chooser)
{
    Chooser() = std::move(chooser);
}

TCopyMode AskCopyMode()
{
    if (Chooser())
        return Chooser()();
    QWidget* parent = QApplication::activeWindow();
    QMessageBox box(parent ? parent : MainWindowWidget());
    box.setWindowTitle(msg::CopyModeCaption);
    box.setIcon(QMessageBox::Question);
    box.setText(MessageBoxText(msg::CopyModeQuestion));
    QPushButton* add = box.addButton(msg::CopyModeAdd, QMessageBox::YesRole);
    QPushButton* overwrite = box.addButton(msg::CopyModeOverwrite, QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(msg::CopyModeCancel, QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    // Escape and closing the box count as cancel.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == add)
        return TCopyMode::Add;
    if (box.clickedButton() == overwrite)
        return TCopyMode::Overwrite;
    // Anything but the two explicit choices changes nothing.
    return TCopyMode::Cancel;
}
