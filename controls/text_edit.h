#pragma once

// TTextEdit: a one-line text edit for names (persons, stamps): entering selects the whole
// text, Enter moves the focus to the next control of the window and is swallowed, and the
// symbol characters ! " # $ % & * + / = ? @ \ ^ are refused, typed or committed by an input
// method alike.

#include <QLineEdit>

class TTextEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TTextEdit(QWidget* parent = nullptr);

signals:
    void Entered();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};
