#pragma once

// What a dish holds besides its place in the library: its servings, memo and ingredient lines.
// The dish editor keeps the lines in memory and hands the whole dish to the dish document's
// save as one value.

#include <QString>
#include <QVector>

// One ingredient line of a dish, in the line's unit of use.
struct RyDataRecord {
    int Ko = 0;       // not used by dishes of the library
    int Meal = 0;     // not used by dishes of the library
    int Code = 0;     // the dish's code
    int PecNo = 0;    // the ingredient's number
    QString ZaiCode;  // the ingredient's food number
    QString Name;     // the ingredient's name
    double Syoumi = 0; // net amount for all servings
    double Junbi = 0;  // prepared amount for all servings
    int Tanni = 0;     // unit code (tan_m.tan_cd)
    QString TanniName;
    double Juuryou = 0; // grams per unit
    double Haiki = 0;   // refuse rate in percent
    double Wca = 0;     // weight-change rate in percent
};

// A dish as its editor saves it: the lines in their order (sort_no 0, 1, 2 ...).
struct TRyouriContent {
    QString Name;
    int Ninzu = 1;
    QString Memo;
    QVector<RyDataRecord> Lines;
};
