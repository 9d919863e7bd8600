#pragma once

// TFilterEdit: a one-line edit for codes and numbers. Typed, pasted and committed characters pass
// one of the key filters of core/common.h (full-width digits go in as ASCII; a pasted text with a
// refused character is refused whole), Enter moves the focus to the next control and is swallowed,
// entering selects the text, and leaving emits Left, where the window reformats the text.

#include "controls/key_filter.h"

#include <QLineEdit>

class TFilterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TFilterEdit(TKeyFilter filter, QWidget* parent = nullptr);

signals:
    void Left();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TKeyFilter FFilter;
};

// The text of a number edit after leaving it: a numeric text shown by the format picture, any
// other text as zero in that picture.
QString NumberEditText(const QString& text, const QString& format);
