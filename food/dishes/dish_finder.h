#pragma once

// The dish finder "料理検索": a reduced dish library that a menu editor or the batch-edit dialog
// of the diaries opens beside itself to pick dishes. It only browses and searches, and hands the
// selected dishes to its owner.

#include "food/dishes/dish_library.h"

#include <QPointer>

// The window that opens a dish finder and takes the dishes chosen in it.
class IRyFinderOwner {
public:
    // The owner's window: the finder takes its caption, stands beside it and closes with it.
    virtual QWidget* FinderOwnerWindow() = 0;
    // "追加" or a double click: the selected dishes of the finder's list, in list order.
    virtual void AddRy(const QList<TSVFile*>& dishes) = 0;
    // The finder is closing; the owner forgets it.
    virtual void RyFinderClose() = 0;

protected:
    ~IRyFinderOwner() = default;
};

class TRyFinder : public TListRy {
    Q_OBJECT
public:
    // The finder of `owner`, over the program's dish store; not in the window menu.
    explicit TRyFinder(IRyFinderOwner* owner);
    ~TRyFinder() override;

    // Hands the selected dishes to the owner.
    void AddRyExecute();
    // A double click on a dish adds it.
    void OpenFile() override;
    void FormActivate() override;

    // Where the finder's frame stands: 400 right of its owner's frame and 300 above it, but
    // inside the width of the main window's area and not above its top.
    static QPoint Placement(const QRect& owner, int finderWidth, int areaWidth);

    QAction* AddRy = nullptr;
    QToolButton* BitBtn12 = nullptr;

protected:
    void TreeView1Change() override;
    void ListView1SelectItem() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Keeps every command but adding and closing out of reach.
    void HideCommands();
    void Place();

    IRyFinderOwner* FOwner = nullptr; // none once the owner's destruction has begun
    QPointer<QWidget> FOwnerWindow;
};
