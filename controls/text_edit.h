#pragma once

// TTextEdit: a one-line text edit for names (persons, stamps): entering selects the whole
// text, Enter moves the focus to the next control of the window and is swallowed, and the
// symbol characters ! " # $ % & * + / = ? @ \ ^ are refused, typed, pasted, dropped or committed
// by an input method alike (a text set by the program stays as it is). Its length may be limited in characters.

#include <QLineEdit>

class TTextEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TTextEdit(QWidget* parent = nullptr);

    // The longest text in characters: a surrogate pair counts as one and is never split. Text
    // typed, pasted or committed beyond it is cut where it went in, as a maximum length cuts.
    void SetMaxChars(int count);

signals:
    void Entered();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Inserts a pasted or dropped text at the cursor without the refused symbols.
    void InsertFiltered(const QString& text);
};
