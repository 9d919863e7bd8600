#pragma once

#include <QTimer>
#include <QWidget>

// The animated picture of a job in progress: a turning ring of dots. It stands still until
// Start.
class TBusyPicture : public QWidget {
public:
    explicit TBusyPicture(QWidget* parent);
    // One turn takes `cycleMsec` milliseconds.
    void Start(int cycleMsec);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    int step_ = 0;
};
