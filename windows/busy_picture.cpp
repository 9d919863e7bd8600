/*
 * Draws twelve dots in a circle and shifts their fading by one dot at each timer tick; Start
 * derives the tick from the length of a turn.
 */
#include "windows/busy_picture.h"

#include <QPainter>

namespace {

constexpr int kDots = 12;

} // namespace

TBusyPicture::TBusyPicture(QWidget* parent) : QWidget(parent)
{
    setFixedSize(33, 33);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(&timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % kDots;
        update();
    });
}

void TBusyPicture::Start(int cycleMsec)
{
    timer_.start(cycleMsec / kDots);
}

void TBusyPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < kDots; ++i) {
        QColor c(0x2f, 0x6f, 0xb5);
        // Alpha runs from 40 at dot step_ up to 238 at the dot before it; adding kDots keeps the
        // remainder non-negative.
        c.setAlpha(40 + ((i + kDots - step_) % kDots) * 18);
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(0, -12), 2.6, 2.6);
        p.rotate(360.0 / kDots);
    }
}
