#pragma once

// TFindZaiLite: the lookup pop-up of the dish editor, a balloon left of the code cell whose
// pointer points at the cell. It follows the code typed in the cell (CodeZaiFilter), can be
// narrowed by a part of the name, and hands the highlighted ingredient to its owner on a
// double click (or when the owner calls Choose for Enter in the code cell).
//
// It is a child overlay of the main window, not a window of its own: a top-level pop-up cannot
// be placed at a position under every Linux desktop. It never takes the focus by itself; only a
// click into its name field does. Its rows are the lookup list TZaiLiteList, read again when
// the ingredient master has changed.

#include "food/ingredients/ingredient_lite_list.h"

#include <QWidget>

class IZaiChoiceOwner;
class QLineEdit;
class QListView;
class QPainterPath;
class TZaiLiteModel;

class TFindZaiLite : public QWidget {
    Q_OBJECT
public:
    // The overlay lives in the main window (or the owner's window without one). The owner
    // deletes it.
    explicit TFindZaiLite(IZaiChoiceOwner* UseForm);
    ~TFindZaiLite() override;

    // Positions the pop-up at the cell point (X, Y) of the owner's window, shows it on
    // `PecNo` and leaves the focus with the owner's grid.
    void ShowLookUp(int PecNo, const QString& Name, int X, int Y);
    void MoveLookUp(int X, int Y);
    // Highlights the ingredient with this code and number, else the first (by code) whose code
    // begins with FilterCode, else keeps the highlight; the name filter is removed.
    void CodeZaiFilter(const QString& FilterCode, int PecNo);
    void PecNoZaiFilter(int PecNo);

    // The highlighted row (ListTable); nullptr when none.
    const TZaiLiteRow* ListTable() const;
    int BCode() const { return FBCode; }
    // The row of the ingredient with food number `PecNo` in the list, read again first when
    // the master has changed, and once more when the ingredient is not in it (an import may
    // have added it since); nullptr when the master does not hold it.
    const TZaiLiteRow* Find(int PecNo);

    // Hands the highlighted ingredient to the owner (double click; Enter in the owner's code
    // cell), or hides the pop-up at the last handed ingredient (Esc).
    void Choose();
    void Cancel();
    // Moves the highlight by rows (the mouse wheel).
    void MoveHighlight(int rows);

    QLineEdit* NameEdit = nullptr;
    QListView* List = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Reload(bool force = false);
    void Highlight(int PecNo);
    void NameFilter(const QString& text);
    // The balloon: a rounded body and the pointer on its right at `FPointerY`.
    QPainterPath Shape() const;
    QRect Body() const;
    void UpdateMask();

    IZaiChoiceOwner* FOwner;
    TZaiLiteModel* FModel;
    TZaiLiteList FList;
    int FBCode = 0;
    int FPointerY = 0;
};
