#pragma once

// The ingredient finder "材料検索" (TZaiFinder): the selection window in a small form beside a
// dish editor. "追加", a double click or Enter hands the selected ingredient to the editor in
// place of the ingredient of its current line; "材料作成" opens a new ingredient editor. Editing,
// deleting and the sheet are not offered here, and closing runs no recalculation.

#include "food/ingredients/ingredient_selection.h"

class IZaiChoiceOwner;

class TZaiFinder : public TZaiSctFrm {
    Q_OBJECT
public:
    explicit TZaiFinder(IZaiChoiceOwner* owner);

    // Hands the selected ingredients to the owner in list order.
    void AddRy();
    // Places the finder right of and above its owner, inside the main window's area.
    void PlaceBesideOwner();

    QPushButton* BtnAdd = nullptr;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void ListActivated() override;
    void showEvent(QShowEvent* event) override;

private:
    IZaiChoiceOwner* FOwner;
};

// Where the finder goes: 400 right of its owner (moved left so that it ends at the area's right
// edge when it would pass it) and 300 above it, at least at the top of the area.
QPoint FinderPosition(const QRect& owner, int areaWidth, int finderWidth);
