#pragma once

// One editable row of an intake standard (TIBPanel) and of an intake goal (TISPanel): the
// nutrient's name and unit and its value boxes. The person editor and the provided-meal editor
// stack one row per intake-standard nutrient (see intake_row_views.h).
//
// Every value writer stores a different value, shows it in its box and emits Change; an equal
// value changes nothing and emits nothing. A value the user changes in a box goes through the
// same writer, then Change is emitted once more, so every edit is reported at least once.
// Block the row's signals (QSignalBlocker) while loading stored values, so loading is no edit.

#include "core/types.h"

#include <QFrame>

#include <vector>

class QLabel;
class TInputPanel;

// Places `widgets` side by side from `left`, each as wide as its truncated percentage of
// `width`; `tops` and the common height are the caller's. The rows and their headings use it, so
// the heading's columns fall on the row's boxes.
void PlaceInPercentColumns(const std::vector<QWidget*>& widgets, const std::vector<int>& percents, int width,
                           int left, const std::vector<int>& tops, int height);

class TIBPanel : public QFrame {
    Q_OBJECT
public:
    explicit TIBPanel(QWidget* AOwner = nullptr);

    // The boxes carry their kind in their Tag.
    enum TBoxKind { bkEAR = 0, bkRDA = 1, bkAI = 2, bkUL = 3, bkDG = 4 };

    QLabel* NameLabel = nullptr;
    QLabel* TanniLabel = nullptr;
    TInputPanel* EARPanel = nullptr;
    TInputPanel* RDAPanel = nullptr;
    TInputPanel* AIPanel = nullptr;
    TInputPanel* DGPanel = nullptr; // the goal and its upper bound
    TInputPanel* ULPanel = nullptr;

    double EAR() const { return FEAR; }
    void SetEAR(double value);
    double RDA() const { return FRDA; }
    void SetRDA(double value);
    double AI() const { return FAI; }
    void SetAI(double value);
    double DG() const { return FDG; }
    void SetDG(double value);
    double GUL() const { return FGUL; }
    void SetGUL(double value);
    double UL() const { return FUL; }
    void SetUL(double value);

    // How the goal box states its value (Between shows the goal and its upper bound).
    TValType ULValType() const { return FULValType; }
    void SetULValType(TValType type);
    // Number format of all five boxes.
    QString ValFormat() const { return FValFormat; }
    void SetValFormat(const QString& format);
    QString ValName() const { return FValName; }
    void SetValName(const QString& name);
    QString ValTanni() const { return FValTanni; }
    void SetValTanni(const QString& unit);

    // Free for the owner: the editors keep the definition's index in it.
    int Tag = 0;

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetValue(double& field, double value, TInputPanel* box, bool second);
    void ValChange(TInputPanel* box);
    void Arrange();

    double FEAR = 0, FRDA = 0, FAI = 0, FDG = 0, FGUL = 0, FUL = 0;
    TValType FULValType = TValType::Equal;
    QString FValFormat = QStringLiteral("0");
    QString FValName = QStringLiteral(" ");
    QString FValTanni = QStringLiteral(" ");
};

class TISPanel : public QFrame {
    Q_OBJECT
public:
    explicit TISPanel(QWidget* AOwner = nullptr);

    enum TBoxKind { bkIS = 0, bkUL = 1 };

    QLabel* NameLabel = nullptr;
    QLabel* TanniLabel = nullptr;
    TInputPanel* ISPanel = nullptr;
    TInputPanel* ULPanel = nullptr;

    // The goal and its limit.
    double ISVal() const { return FISVal; }
    void SetISVal(double value);
    double ULVal() const { return FULVal; }
    void SetULVal(double value);

    QString ValFormat() const { return FValFormat; }
    void SetValFormat(const QString& format);
    QString ValName() const { return FValName; }
    void SetValName(const QString& name);
    QString ValTanni() const { return FValTanni; }
    void SetValTanni(const QString& unit);

    int Tag = 0;

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetValue(double& field, double value, TInputPanel* box);
    void ValChange(TInputPanel* box);
    void Arrange();

    double FISVal = 0, FULVal = 0;
    QString FValFormat = QStringLiteral("0");
    QString FValName = QStringLiteral(" ");
    QString FValTanni = QStringLiteral(" ");
};

// Column widths in percent of a row's width, which the headings repeat.
extern const std::vector<int> kIBRowPercents; // name, unit, EAR, RDA, AI, DG, UL
extern const std::vector<int> kISRowPercents; // name, unit, goal, limit
