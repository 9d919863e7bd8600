/*
 * Keeps a job's progress on screen while the calling code holds the thread. The constructor builds
 * the window, shows it and lets it paint; later repaints come from the short event runs in
 * SetLabelCaption and IncValue, which leave user input queued. SetFormCaption, SetMaxValue and
 * ResetVal run no events, so their effect may appear only with the next of those calls.
 */
#include "windows/progress_window.h"

#include "windows/busy_picture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

TProgres::TProgres(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Progres"));
    setFixedSize(312, 66);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    Label1 = new QLabel(this);
    Image1 = new TBusyPicture(this);
    ProgrBar = new QProgressBar(this);
    ProgrBar->setTextVisible(false);
    ProgrBar->setRange(0, 100);
    layout->addWidget(Image1, 0, 0, 2, 1);
    layout->addWidget(Label1, 0, 1);
    layout->addWidget(ProgrBar, 1, 1);
    // An owner at (100, 100) sized 800 x 600 has its centre at (499, 399); less this window's own
    // (155, 32), the corner lands at (344, 367).
    if (owner)
        move(owner->geometry().center() - rect().center());
    // This runs showEvent at once, so Image1 and ProgrBar must exist by now.
    show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TProgres::~TProgres() = default;

void TProgres::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Image1->Start(600);
    ProgrBar->setValue(0);
}

void TProgres::closeEvent(QCloseEvent* event)
{
    // The job closes the window, not the user; the program may (an end of the program never
    // waits on a progress window).
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

void TProgres::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer Escape with reject(), hiding the window in mid-job.
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

void TProgres::SetFormCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void TProgres::SetLabelCaption(const QString& caption)
{
    Label1->setText(caption);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TProgres::SetMaxValue(int value)
{
    ProgrBar->setMaximum(value);
}

void TProgres::IncValue()
{
    // Surplus steps leave the bar full: with a maximum of 3, a fourth call sets 3 again.
    ProgrBar->setValue(std::min(ProgrBar->value() + 1, ProgrBar->maximum()));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TProgres::ResetVal()
{
    ProgrBar->setValue(0);
}
