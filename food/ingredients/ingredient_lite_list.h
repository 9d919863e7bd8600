#pragma once

// TZaiLiteList: the ingredients as the lookup pop-up of the dish editor lists them, the rows of
// the shipped query ComboZmst by code (food number, code, name, the text shown, refuse and
// weight-change rates). They are read into memory and read again when the ingredient master
// has changed since (ZmstGeneration); the dish editor takes an ingredient's rates from them.

#include <QString>

#include <vector>

// One row of ComboZmst.
struct TZaiLiteRow {
    int PecNo = 0;
    QString Code;
    QString name;
    QString ComboTxt;
    double ref = 0;
    double Wca = 0;
};

class TZaiLiteList {
public:
    // Reads the rows again when they were never read, are empty, the master has changed or
    // `force` asks; true when it read them. A failure writes "TFindZaiLite.ComboZmst-DBOpenErr!!"
    // and leaves the list empty. Rows() stays the same vector object, so a model may keep a
    // reference.
    bool Reload(bool force = false);
    const std::vector<TZaiLiteRow>& Rows() const { return FRows; }
    // The row of the ingredient with food number `PecNo`; nullptr when there is none.
    const TZaiLiteRow* Find(int PecNo) const;

private:
    std::vector<TZaiLiteRow> FRows;
    int FGeneration = -1;
};
