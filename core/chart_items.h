#pragma once

// The records of the charts, one each for the charts on screen (controls/graphs.h) and the charts
// of the reports (pdf/report/): an axis or point as drawn, and an item of the PFC balance.

#include <QString>

// One axis of a radar or PFC chart, or one point of a line graph, as drawn. The on-screen radar
// charts leave the name empty: they draw it from their own items.
struct TGItem {
    int Index = 0;    // the collection index of the item
    QString Name;
    double Angle = 0; // radians; the first axis points up, the others follow clockwise
    double Val = 0;   // percent on the radar and PFC charts; the value of a line graph's point
    int PX = 0;
    int PY = 0;
};

// A PFC item: the ratio and its recommended ratio (the target), both in percent of energy.
struct TPFCItem {
    QString Name;
    double Percent = 1;
    double MaxParcent = 1; // name as stored
};
