#pragma once

// Small helpers for driving the controls offscreen.

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

// Shows a window and makes it active, so focus moves and focus events happen.
inline void ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
}

// Types text one character at a time as key presses (any script).
inline void TypeText(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline void PressEnter(QWidget* widget)
{
    QTest::keyClick(widget, Qt::Key_Return);
}

// Moves the focus away from whatever has it, onto `other`.
inline void FocusOn(QWidget* other)
{
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}
