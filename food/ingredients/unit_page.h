#pragma once

// The group "使用単位" of the ingredient editor: the units of the ingredient with the commands
// add or edit (through the unit dialog), delete, up (Alt+↑) and down (Alt+↓). Every change
// emits Changed. A unit that a saved line uses cannot be deleted; the page says which use holds
// it, and refuses as well when that cannot be checked.

#include "food/ingredients/unit_rows.h"

#include <QGroupBox>

class QAction;
class QPushButton;
class QToolButton;
class QTreeWidget;

class TUnitPage : public QGroupBox {
    Q_OBJECT
public:
    // `editor` owns the unit dialogs, so they leave writing to the editor's save.
    TUnitPage(QWidget* editor, QWidget* parent);

    // The ingredient whose units are listed (PecNo 0 for one not saved yet).
    void SetIngredient(const QString& ZaiCode, int PecNo);
    TUnitRows& Units() { return FUnits; }
    // Lists FUnits again and selects `select` (none when -1).
    void Refresh(int select = -1);
    int Selected() const;

    QTreeWidget* TanList = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btmDelete = nullptr;
    QToolButton* BtnUp = nullptr;
    QToolButton* BtnDown = nullptr;
    QAction* ListUp = nullptr;
    QAction* ListDown = nullptr;

    void EditClick();
    void DeleteClick();
    void UpClick();
    void DownClick();

signals:
    void Changed();

private:
    void SelectionChanged();
    // True when the unit may go; otherwise the user has been told why not.
    bool UnitMayGo(const TUnitRow& row);

    QWidget* FEditor;
    TUnitRows FUnits;
    QString FZaiCode;
    int FPecNo = 0;
};
