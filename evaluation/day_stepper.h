#pragma once

// TDayStepper: a horizontal up-down: two arrow buttons that step a position between 0 and Max.
// Each step reports the new position; a button that cannot step is disabled.

#include <QWidget>

class QToolButton;

class TDayStepper : public QWidget {
    Q_OBJECT
public:
    explicit TDayStepper(QWidget* parent = nullptr);

    int Max() const { return FMax; }
    // A negative maximum counts as 0; the position is kept within it (without a report).
    void SetMax(int value);
    int Position() const { return FPosition; }
    void SetPosition(int value);

    QToolButton* Down() const { return FDown; }
    QToolButton* Up() const { return FUp; }

signals:
    void Changed(int position);

private:
    void Step(int delta);
    void UpdateButtons();

    QToolButton* FDown;
    QToolButton* FUp;
    int FMax = 0;
    int FPosition = 0;
};
