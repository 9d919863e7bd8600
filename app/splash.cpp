/*
 * Builds a fixed-size frameless splash that repaints itself between start-up steps, without a
 * running event loop. The default constructor and the edition's subclass pass a picture and its
 * place to the protected constructor, which makes the child widgets. Callers then set the number
 * of steps with SetMax, advance with Step and store texts with ShowMessage, which Message reads
 * back.
 */
#include "app/splash.h"

#include "app/product_info.h"
#include "app/resources.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QSvgWidget>

TfrmTitle::TfrmTitle() : TfrmTitle(QStringLiteral(":/sorvane/splash_product.svg"), QRect(136, 190, 441, 69)) {}

TfrmTitle::TfrmTitle(const QString& productPicture, const QRect& productGeometry)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    InitAppResources();
    setObjectName(QStringLiteral("frmTitle"));
    setFixedSize(696, 341);
    auto* panel = new QFrame(this);
    panel->setGeometry(rect());
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setStyleSheet(QStringLiteral("QFrame { background: #fffaf0; }"));

    Image1 = new QSvgWidget(QStringLiteral(":/sorvane/splash_banner.svg"), panel);
    Image1->setGeometry(3, 3, 689, 173);
    Image2 = new QSvgWidget(productPicture, panel);
    Image2->setGeometry(productGeometry);
    Label1 = new QLabel(kMakerNotice, panel);
    Label1->setGeometry(16, 300, 664, 16);
    Label1->setStyleSheet(QStringLiteral("color: #6b5b45; font-size: 9pt; background: transparent;"));
    lblMessage = new QLabel(panel);
    // An explicit hide outlasts the parent's show(), so the label stays hidden but still holds its
    // text.
    lblMessage->setVisible(false);
    Prog = new QProgressBar(panel);
    Prog->setGeometry(43, 280, 610, 11);
    Prog->setTextVisible(false);
    Prog->setRange(0, 1);
    Prog->setValue(0);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    lblMessage->clear();
}

void TfrmTitle::ShowMessage(const QString& mes)
{
    lblMessage->setText(mes);
    // Paints get through here while clicks and keys stay queued; timers and other events can still
    // run, so callers may be re-entered.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TfrmTitle::Message() const
{
    return lblMessage->text();
}

void TfrmTitle::SetMax(int max)
{
    // Steps already taken count: at value 1, a maximum of 10 leaves nine. A maximum below the
    // value resets the bar.
    Prog->setMaximum(max);
}

void TfrmTitle::Step()
{
    Prog->setValue(std::min(Prog->value() + 1, Prog->maximum()));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TfrmRKVTitle::TfrmRKVTitle() : TfrmTitle(QStringLiteral(":/sorvane/splash_edition.svg"), QRect(136, 197, 441, 69))
{
    setObjectName(QStringLiteral("frmRKVTitle"));
    // This place lies within the banner's area, so the line must be stacked above Image1.
    Label1->setGeometry(359, 7, 330, 16);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->raise();
}
