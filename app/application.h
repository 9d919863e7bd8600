#pragma once

#include <QApplication>

#include <functional>

// The application object: exceptions that no handler caught while an event was delivered go to
// the handler of uncaught exceptions instead of ending the program.
class TSorvaneApplication : public QApplication {
public:
    TSorvaneApplication(int& argc, char** argv);

    using ExceptionHandler = std::function<void(QObject* sender, const QString& message)>;
    void SetExceptionHandler(ExceptionHandler handler) { handler_ = std::move(handler); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ExceptionHandler handler_;
};
