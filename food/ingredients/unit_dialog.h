#pragma once

// TTanEdit: the modal unit dialog "単位登録" of the ingredient editor, the dish editor and the
// order editor. It edits a TTaniRec held by the caller and fills it on OK.
//
// OK needs a name ("単位名称が入力されていません。") and a weight that is a number other than 0
// ("単位重量が入力されていません。"). A record with code 0 receives the next unit code and the
// next order of its ingredient. Owned by an ingredient editor, the dialog only fills the record
// (the editor writes its units when the ingredient is saved); owned by any other window it has
// the unit appended to tan_m (TZaiWriter::AppendUnit). When the code cannot be drawn or the unit
// cannot be written, the dialog says so and stays open; the record is unchanged.

#include "food/ingredients/ingredient_content.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TFilterEdit;
class TTextEdit;

class TTanEdit : public QDialog {
    Q_OBJECT
public:
    TTanEdit(QWidget* AOwner, TTaniRec& Tanni);

    TTextEdit* TanName = nullptr;
    TFilterEdit* jyuuryou = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    // True when the dialog writes the unit to tan_m itself (its owner is no ingredient editor).
    bool WritesThrough() const { return FWritesThrough; }

private:
    void OkClick();

    TTaniRec& FTanni;
    bool FWritesThrough;
};
