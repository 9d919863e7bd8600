/*
 * Builds and refreshes the small progress window of a program that works without entering the
 * event loop. ShowWindow and SetLines therefore process the pending events themselves; without
 * that, a new text would not be painted while the work goes on. User input is excluded from those
 * turns, and closeEvent refuses a close that comes from the window system.
 */
#include "maintenance/maintenance_window.h"

#include "windows/busy_picture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>

namespace {

// One turn of the picture, in milliseconds.
constexpr int kPictureCycle = 600;

} // namespace

TMaintenanceForm::TMaintenanceForm(const QString& caption, const QString& line1, const QString& line2, TFrame frame)
    : QWidget(nullptr, frame == TFrame::Dialog ? Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint : Qt::Window)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(caption);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(24, 20, 32, 20);
    layout->setHorizontalSpacing(20);
    Image1 = new TBusyPicture(this);
    Label1 = new QLabel(line1, this);
    Label2 = new QLabel(line2, this);
    // The picture spans both text rows and is centred beside them.
    layout->addWidget(Image1, 0, 0, 2, 1, Qt::AlignVCenter);
    layout->addWidget(Label1, 0, 1);
    layout->addWidget(Label2, 1, 1);
    setFixedSize(380, 110);
}

TMaintenanceForm::~TMaintenanceForm() = default;

void TMaintenanceForm::ShowWindow()
{
    // Centres by the sizes without the frame: on a free area of 1920 x 1080 at 0,0 the centres are
    // 959,539 and 189,54, which puts the window at 770,485.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    Image1->Start(kPictureCycle);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMaintenanceForm::SetLines(const QString& line1, const QString& line2)
{
    Label1->setText(line1);
    Label2->setText(line2);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMaintenanceForm::closeEvent(QCloseEvent* event)
{
    // The program closes its window when the work is done, not the user.
    if (event->spontaneous())
        event->ignore();
    else
        QWidget::closeEvent(event);
}
