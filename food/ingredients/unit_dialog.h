#pragma once

// TTanEdit: the modal unit dialog "単位登録" of the ingredient editor, the dish editor and the
// order editor. It edits a TTaniRec held by the caller and fills it on OK.
//
// OK needs a name ("単位名称が入力されていません。") and a weight that is a number other than 0
// ("単位重量が入力されていません。"). A record with code 0 receives the next unit code and the
// next order of its ingredient. Owned by an ingredient editor, the dialog only fills the record
// (the editor writes its units when the ingredient is saved); owned by any other window it
// appends the unit to tan_m itself, in a transaction of its own. When the code cannot be drawn
// or the unit cannot be written, the dialog says so and stays open; the record is unchanged.

#include <QDialog>

class QLabel;
class QPushButton;
class TFilterEdit;
class TTextEdit;

// The unit the dialog edits.
struct TTaniRec {
    QString syoku_cd;     // the ingredient's Code
    int PecNo = 0;
    int cd = 0;           // unit code; 0 asks the dialog to draw a new code and order
    QString tan;          // unit name
    double jyuuryou = 0;  // grams per unit
    int jun = 0;          // display order
};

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
    // Fills `rec` with the next code and order of its ingredient.
    bool DrawNewCode(TTaniRec& rec);
    bool SaveTan(TTaniRec& rec);

    TTaniRec& FTanni;
    bool FWritesThrough;
};
