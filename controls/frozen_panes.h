#pragma once

// The fixed rows and fixed columns of a grid, kept in place while the grid scrolls: three
// views over the grid's own model lie on top of its viewport (the fixed rows across the top,
// the fixed columns down the left, their corner), drawn by the grid's delegate, with the
// grid's column widths and row heights. Every grid with header rows or frozen columns gets
// them through TStringGridEx.

#include <QObject>
#include <QPointer>

class QTableView;

class TFrozenPanes : public QObject {
    Q_OBJECT
public:
    explicit TFrozenPanes(QTableView* grid);
    // The views go with the panes, while the grid they lie on is still whole.
    ~TFrozenPanes() override;

    void SetFixed(int rows, int cols);
    int FixedRows() const { return FRows; }
    int FixedCols() const { return FCols; }

    // The height of the fixed rows and the width of the fixed columns in pixels.
    int FixedHeight() const;
    int FixedWidth() const;

    // The views that show the fixed cells (none where there are no fixed cells), for mouse
    // handling by the grid.
    QTableView* TopView() const { return FTop; }
    QTableView* LeftView() const { return FLeft; }

    // Lays the views out again (after a resize, a scroll or a change of sizes).
    void Arrange();

private:
    QTableView* NewView();
    // Deletes a view. The view is forgotten first: whoever asks for it while it is being
    // destroyed (the grid filters the events of the fixed column's viewport) finds none.
    static void DropView(QPointer<QTableView>& view);
    void FollowModel();
    // Shows the grid's cells as they stand and lays the views out again.
    void Follow();
    // Each view shows the cells that stay in place, in the grid's sizes; the others it hides.
    void SyncCells();

    QTableView* FGrid;
    int FRows = 0;
    int FCols = 0;
    QPointer<QTableView> FTop, FLeft, FCorner;
};
