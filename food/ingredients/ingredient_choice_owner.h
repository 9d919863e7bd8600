#pragma once

// What the ingredient finder and the lookup pop-up need of the window they hand ingredients to:
// the dish editor with its grid of ingredient lines (row 0 is the header, a "*" marks the row of
// a new line after the last line).

class QString;
class QWidget;

class IZaiChoiceOwner {
public:
    virtual ~IZaiChoiceOwner() = default;
    // The owner's window: its caption names the finder, its place places the finder and pop-up.
    virtual QWidget* OwnerForm() = 0;
    // Puts the ingredient on the grid row being edited (the new-line row appends a line).
    virtual void AddZai(int PecNo, const QString& ZCode, const QString& ZName) = 0;
    // Moves a line of the grid; FromIndex and ToIndex are grid rows.
    virtual void ZaiGridRowMoved(int FromIndex, int ToIndex) = 0;
    // The finder closes; the owner forgets it.
    virtual void ZaiFinderClose() = 0;
    // The grid row being edited, and the row that carries the new-line mark.
    virtual int ZaiGridRow() = 0;
    virtual int ZaiGridNewRow() = 0;
    virtual void SetZaiGridRow(int ARow) = 0;
    // Focus on the owner's grid; on the net-amount column of the current row.
    virtual void FocusZaiGrid() = 0;
    virtual void FocusNetAmount() = 0;
};
