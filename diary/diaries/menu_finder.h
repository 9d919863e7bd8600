#pragma once

// TKoFinder: the menu finder "献立検索" of a diary window, the menu library reduced to browsing
// and searching. "追 加" or a double click puts the selected menu on the day selected in the
// diary window (asking before it replaces a menu there); menus are also dragged from its list
// onto the diary's calendar. Nothing in it is renamed, opened, created or deleted.

#include "food/menus/menu_library.h"

#include <QPointer>

class TEditDiary;

class TKoFinder : public TListKo {
    Q_OBJECT
public:
    // The finder of `owner`, captioned after it; it goes when its owner goes.
    explicit TKoFinder(TEditDiary* owner);

    // The selected menu onto the owner's selected day.
    void AddKoExecute();
    // A double click adds instead of opening.
    void OpenFile() override;
    void FormActivate() override;
    // Nothing is renamed here.
    void ReNameExecute() override {}

    QAction* AddKo = nullptr;
    QToolButton* BtnAdd = nullptr;

protected:
    void TreeView1Change() override;
    void ListView1SelectItem() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void HideCommands();
    void Place();

    QPointer<TEditDiary> FOwner;
};
