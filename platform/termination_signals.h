#pragma once

#include <QObject>

#include <csignal>
#include <memory>

class QSocketNotifier;

namespace platform {

// The signals with which a desktop or a terminal ends a program (SIGTERM when the user logs
// out, SIGHUP when the terminal goes, SIGINT for Ctrl+C), turned into a Qt signal delivered by
// the event loop: the program then ends through its own orderly path instead of dying where it
// stands. While an object lives, those signals no longer end the process by themselves. One
// object at a time.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    // Puts the handlers that were in place before back.
    ~TerminationSignals() override;

signals:
    // A termination signal arrived (several in a row come as one or more of these).
    void requested();

private:
    void Drain();

    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[3];
};

} // namespace platform
