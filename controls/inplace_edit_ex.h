#pragma once

// TInplaceEditEx: the in-place editor of TStringGridEx, a multi-line edit that holds one line
// (Enter ends the edit instead of breaking the line). With WordWrap the text breaks at the
// cell's width; without it the edit scrolls sideways. An editor of an integer column takes
// only "-", "." and digits from the keyboard.

#include "controls/ime_mode.h"

#include <QPersistentModelIndex>
#include <QPlainTextEdit>

class TInplaceEditEx : public QPlainTextEdit {
    Q_OBJECT
public:
    TInplaceEditEx(const QPersistentModelIndex& cell, QWidget* parent);

    // The cell being edited.
    const QPersistentModelIndex& Cell() const { return FCell; }

    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool value) { FMultiLine = value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    void SetImeMode(TImeMode mode) { ApplyImeMode(this, mode); }
    void SetIntegerOnly(bool value) { FIntegerOnly = value; }

    QString Text() const { return toPlainText(); }
    // Puts the caret at the end of the text with nothing selected.
    void CaretToEnd();

signals:
    // Enter: the edit is over and its text is to be kept.
    void Finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    QPersistentModelIndex FCell;
    bool FMultiLine = false;
    bool FWordWrap = false;
    bool FIntegerOnly = false;
};
