#pragma once

// The eating groups of a provided meal and its group intake standard, as the document loads and
// saves them and the editor, the group dialog and the group calculation pass them around.

#include "core/nutrition_values.h"

#include <memory>
#include <vector>

// One eating group: people of one age class, sex, menstruation, pregnancy or lactation and
// activity level, with their head count.
struct TRecipients {
    int jun = 0;           // position of the group in its document's list, from 0
    int Parsons = 1;       // head count
    double Age = 0;        // lower bound in years of the group's age class (GenerationsItem.OlderMin)
    int Sex = 0;           // 0 male, 1 female
    bool mens = false;     // menstruation
    int Preg = 0;          // PregItem code: 0 none, 1 to 3 early, middle and late pregnancy, 4 lactating
    int ActivityLevel = 1; // ActLevel code
};
using PRecipient = TRecipients*;

// The group list of one document. It owns its records: a record handed out by Get stays valid
// until it is removed or the list goes.
class TRecipient {
public:
    TRecipient() = default;
    TRecipient(const TRecipient&) = delete;
    TRecipient& operator=(const TRecipient&) = delete;

    int Count() const { return int(FItems.size()); }
    // The group at Index; nullptr outside 0 .. Count() - 1.
    PRecipient Get(int Index) const;
    // Replaces the group at Index with a copy of `Value`; appends when Index >= Count().
    void Put(int Index, const TRecipients& Value);
    // Appends a copy of `Value`; its position.
    int Add(const TRecipients& Value);
    // Removes the group at Index; nothing outside the list.
    void Remove(int Index);

private:
    std::vector<std::unique_ptr<TRecipients>> FItems;
};

// A group intake standard that owns its entries (the program's TIBNutrition lists hold records
// that belong to someone else).
class TGroupIBNutrition : public TIBNutrition {
public:
    TGroupIBNutrition() = default;
    TGroupIBNutrition(const TGroupIBNutrition&) = delete;
    TGroupIBNutrition& operator=(const TGroupIBNutrition&) = delete;

    // Appends a copy of `entry` and returns it.
    IBNutritions* Append(const IBNutritions& entry);

private:
    std::vector<std::unique_ptr<IBNutritions>> FOwned;
};
