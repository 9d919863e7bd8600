#pragma once

// The activity levels a person or an eating group can be given: one item per row of the table
// ActLevel (the entry of the activity box, the ages it is offered for and its explanation).

#include "core/row_loader.h"

#include <QString>

#include <vector>

namespace db {
class Connection;
}

struct TActItem {
    int ActivityLevel = 0; // the level code, a key of the energy tables
    double ActiVal = 0;    // not stored; stays 0
    double OlderMin = 0;   // the lowest and highest age the level is offered for
    double OlderMax = 0;
    double AVmin = 0;      // the range of the physical activity level
    double AVmax = 0;
    QString Combo;         // the entry of the activity box
    QString Caption;       // the explanation shown beside the box
};
using TActItems = std::vector<TActItem>;

// Replaces `items` with the rows of ActLevel by level code, read on `con`. A failure writes the
// caller's log line (the person editor and the eating-group dialog word them apart) and keeps the
// rows read before it; false then.
bool LoadActItems(db::Connection* con, const TLoadLogLines& log, TActItems& items);
