/*
 * Keeps a position between 0 and a maximum and lets two arrow buttons move it by one. Clicks go
 * through Step, the one place that emits Changed; SetMax and SetPosition adjust silently, so the
 * owner must refresh its own view after calling them.
 */
#include "evaluation/day_stepper.h"

#include <QHBoxLayout>
#include <QToolButton>

TDayStepper::TDayStepper(QWidget* parent) : QWidget(parent), FDown(new QToolButton(this)), FUp(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FDown->setArrowType(Qt::LeftArrow);
    FUp->setArrowType(Qt::RightArrow);
    layout->addWidget(FDown);
    layout->addWidget(FUp);
    connect(FDown, &QToolButton::clicked, this, [this] { Step(-1); });
    connect(FUp, &QToolButton::clicked, this, [this] { Step(1); });
    UpdateButtons();
}

void TDayStepper::SetMax(int value)
{
    FMax = std::max(value, 0);
    FPosition = std::min(FPosition, FMax);
    UpdateButtons();
}

void TDayStepper::SetPosition(int value)
{
    // The clamp needs an upper bound of at least 0, which SetMax guarantees.
    FPosition = std::clamp(value, 0, FMax);
    UpdateButtons();
}

void TDayStepper::Step(int delta)
{
    const int next = std::clamp(FPosition + delta, 0, FMax);
    if (next == FPosition)
        return;
    // The position and buttons are updated before the signal, so a slot that asks for Position()
    // gets the new value.
    FPosition = next;
    UpdateButtons();
    emit Changed(FPosition);
}

void TDayStepper::UpdateButtons()
{
    FDown->setEnabled(FPosition > 0);
    FUp->setEnabled(FPosition < FMax);
}
