/*
 * Delivers each event inside a try block; an escaped exception becomes a text message for the
 * handler, if one is set, and notify answers false.
 */
#include "app/application.h"

#include <exception>

TSorvaneApplication::TSorvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TSorvaneApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (handler_)
            handler_(receiver, QString::fromUtf8(e.what()));
    } catch (...) {
        if (handler_)
            handler_(receiver, QStringLiteral("unknown exception"));
    }
    return false;
}
