#pragma once

#include <QString>

#include <stdexcept>

// A step of the program's start failed. Raised only inside the start sequence, which catches it.
class TStartError : public std::runtime_error {
public:
    explicit TStartError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};
