#pragma once

// TInputPanel: a panel that shows one number stated as equal to, under ("未満"), over
// ("以上") or at most ("以下") a value, or a range of two numbers ("～"), built from TDecEdits
// and labels. The intake-standard rows create it in code and tell their panels apart by the
// panel's Tag.

#include "core/types.h"

#include <QFrame>

class QLabel;
class TDecEdit;

class TInputPanel : public QFrame {
    Q_OBJECT
public:
    explicit TInputPanel(QWidget* parent = nullptr);

    // The kind of statement; a new kind rebuilds the edits and labels (the second edit and
    // the "～" label exist only for Between).
    TValType ValType() const { return FValType; }
    void SetValType(TValType type);

    // The format pattern of both edits.
    QString ValFormat() const { return FValFormat; }
    void SetValFormat(const QString& format);

    // The single value or lower bound, and the upper bound of a range. Each write shows the
    // value (Value2 only when the second edit exists) and emits Change.
    double Value() const { return FValue; }
    void SetValue(double value);
    double Value2() const { return FValue2; }
    void SetValue2(double value);

    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    // The parts, for the row that lays out the panels.
    TDecEdit* Edit1() const { return FEdit1; }
    TDecEdit* Edit2() const { return FEdit2; }
    QLabel* ConditionLabel() const { return FLabel; }

signals:
    // After each write of Value or Value2, and when the user leaves an edit after changing a value.
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TDecEdit* NewEdit(double value);
    QLabel* NewLabel(const QString& text);
    void Arrange();
    void EditExit();

    TValType FValType = TValType::Equal;
    QString FValFormat = QStringLiteral("0");
    double FValue = 0;
    double FValue2 = 0;
    int FTag = 0;
    TDecEdit* FEdit1 = nullptr;
    TDecEdit* FEdit2 = nullptr;
    QLabel* FLabel = nullptr;
};
