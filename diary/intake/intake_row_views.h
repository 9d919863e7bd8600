#pragma once

// The intake standard and the intake goals of a person or a facility as the editors show them:
// a heading whose columns repeat the row's proportions, and below it, in a vertical scroll area,
// one row per intake-standard definition (IBNutritionPropertys, in their order) with the
// definition's name, unit, display format and goal kind. Rows of definitions that are not to be
// shown are hidden; the visible ones are stacked from the top with 1 pixel between them, as wide
// as the area.
//
// ShowValues puts the entries of a list into the rows (by the definition's FieldName) without
// counting as an edit, and keeps the list: from then on a change in a row is copied into the
// list's entry of that definition, then RowChanged(index) tells the editor.

#include "core/nutrition_values.h"

#include <QWidget>

#include <vector>

class QFrame;
class QLabel;
class QScrollArea;
class TIBPanel;
class TISPanel;

class TIntakeRowsView : public QWidget {
    Q_OBJECT
public:
    // The heading cells, in column order; the first names the reference.
    std::vector<QLabel*> Headings;
    QScrollArea* ScrollArea = nullptr;
    // The panel that holds the rows, inside the scroll area.
    QWidget* RowsPanel = nullptr;

signals:
    // After a change in the row of the definition at `index` was copied into the shown list.
    void RowChanged(int index);

protected:
    TIntakeRowsView(QWidget* parent, const QStringList& headings, const std::vector<int>& percents);
    // Adds a row at the end of the stack.
    void AddRow(QFrame* row, bool visible);
    void Arrange();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The FieldName of every definition, by index, as the rows were made.
    std::vector<QString> FieldNames;

private:
    std::vector<int> FPercents;
    QWidget* FHeading = nullptr;
    std::vector<QFrame*> FRows;
};

class TIBRowsView : public TIntakeRowsView {
    Q_OBJECT
public:
    // One row per definition; the person editor leaves out the energy ("Ene"), which it shows
    // as a single number.
    TIBRowsView(QWidget* parent, bool WithEnergy);

    // The row of the definition at `index`; nullptr for one left out.
    TIBPanel* Row(int index) const;
    void ShowValues(TIBNutrition* values);

private:
    void Store(TIBPanel* row);

    std::vector<TIBPanel*> FRowOf; // by definition index
    TIBNutrition* FValues = nullptr;
};

class TISRowsView : public TIntakeRowsView {
    Q_OBJECT
public:
    explicit TISRowsView(QWidget* parent);

    TISPanel* Row(int index) const;
    void ShowValues(TISNutrition* values);

private:
    void Store(TISPanel* row);

    std::vector<TISPanel*> FRowOf;
    TISNutrition* FValues = nullptr;
};
