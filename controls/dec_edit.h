#pragma once

// TDecEdit: a one-line edit for a non-negative decimal number, shown by a format pattern
// ("0", "0.0", "0.00"; "." whatever the locale), with a rounding precision and an optional
// maximum.
//
// Keys: digits (full-width ones as ASCII), one "." and Backspace go in, every other character
// is refused (a minus sign cannot be typed); Enter moves the focus to the next control of the
// window. Entering selects the whole text and shows it left-aligned; leaving takes the number
// typed or pasted (an empty text is 0; a text that is no number, such as a pasted "1a2" or
// "-5", is refused and the value kept), shows the value as the pattern prints it (the value is
// what is shown, grouping commas and all), applies MaxValue and restores the alignment, then
// emits Exited.

#include <QLineEdit>

class TDecEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDecEdit(QWidget* parent = nullptr);

    // The number last taken from or given to the edit. Writing a different value shows it
    // formatted; an equal value changes nothing, not even the text.
    double Value() const { return FValue; }
    void SetValue(double value);

    // Decimals of the rounding; writing it rounds Value (half away from zero) to that many.
    int Digit() const { return FDigit; }
    void SetDigit(int digit);

    // The format pattern; writing it rounds Value to the places the pattern shows and shows it.
    QString Format() const { return FFormat; }
    void SetFormat(const QString& format);

    // 0 means no maximum; applied when the user leaves the edit.
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }

signals:
    void Entered();
    void Exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowValue();

    double FValue = 0;
    int FDigit = 0;
    QString FFormat = QStringLiteral("0");
    double FMaxValue = 0;
    Qt::Alignment FSavedAlignment;
};
