#pragma once

// A dish of a day menu: the dish of a menu over the day's work rows in w_D_Ry and w_D_Ry_s,
// addressed by the diary's code, the day's code and the dish's code, so that a day of another
// diary with the same codes is never touched. It is opened in the dish editor, renamed, moved
// between meals, reordered, pasted, deleted and exported in the dish library's file format.
//
// Its changes stay in the work rows: the day menu is marked for its diary's save only when the
// day-menu editor saves it (PreSave), and until then a reload of the unedited day discards them.
// Only a new place in the meal (SetSortNo) marks the day at once.

#include "food/menus/menu_dish.h"

class TDiKoFile;

class TDiRyouriFile : public TKoRyouriFile {
public:
    // A document of the dishes of `Ko` (not owned), over the info's tables.
    TDiRyouriFile(const TFileInfo& info, TDiKoFile* Ko);

    TDiKoFile* DayMenu() const { return FDayMenu; }

protected:
    QString LogClass() const override;
    void MenuChanged() override;

private:
    TDiKoFile* FDayMenu;
};
