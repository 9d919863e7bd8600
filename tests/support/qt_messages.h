#pragma once

// Qt's own messages recorded while a test runs ("qDrawShadePanel: Invalid parameters" and the
// like), each still passed on to the handler before. One recorder at a time.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QtMessages {
public:
    QtMessages() : previous_(qInstallMessageHandler(Record)) { current_ = this; }
    ~QtMessages()
    {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;

    // The messages recorded that hold `text`.
    QStringList Containing(const QString& text) const { return texts.filter(text); }

    QStringList texts;

private:
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        current_->texts << message;
        if (current_->previous_)
            current_->previous_(type, context, message);
    }

    QtMessageHandler previous_;
    static inline QtMessages* current_ = nullptr;
};
