#pragma once

// The activity levels a person or an eating group can be given: one item per row of the table
// ActLevel (the entry of the activity box, the ages it is offered for and its explanation);
// beside them the age classes of GenerationsItem and the pregnancy and lactation codes of
// PregItem that an eating group is described by. Each loader replaces its list with the rows
// read on `con`; a failure writes the caller's log line (the windows word them apart) and keeps
// the rows read before it; false then.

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
    QString PrtCaption;    // the level as a list of eating groups shows it
};
using TActItems = std::vector<TActItem>;

// One age class of GenerationsItem.
struct TAgeItem {
    int ID = 0;
    QString GName;       // column Generation
    double OlderMin = 0; // years (months ÷ 100 under one year)
    double OlderMax = 0;
};
using TAgeItems = std::vector<TAgeItem>;

// One pregnancy or lactation code of PregItem with its caption.
struct TPregItem {
    int Preg = 0; // 0 none, 1 to 3 early, middle and late pregnancy, 4 lactating
    QString Caption;
};
using TPregItems = std::vector<TPregItem>;

// The rows of ActLevel by level code.
bool LoadActItems(db::Connection* con, const TLoadLogLines& log, TActItems& items);
// The rows of GenerationsItem by ID.
bool LoadAgeItems(db::Connection* con, const TLoadLogLines& log, TAgeItems& items);
// The rows of PregItem by code.
bool LoadPregItems(db::Connection* con, const TLoadLogLines& log, TPregItems& items);
