#pragma once

// Records and lists that carry nutrient amounts between the documents, the person and group
// editors and the evaluation. TCalcFlags, PData and TPFCRate live in core/types.h.

#include "core/pointer_list.h"
#include "core/record_table.h"

#include <QString>

// One nutrient amount by column name (dish and menu documents).
struct Nutritions {
    QString FieldName;
    double Value = 0;
};
using PNutritions = Nutritions*;

// One nutrient's intake-standard values.
struct IBNutritions {
    QString FieldName;
    double EARValue = 0; // estimated average requirement
    double RDAValue = 0; // recommended amount
    double AIValue = 0;  // adequate intake
    double DGValue = 0;  // tentative dietary goal
    double GULValue = 0; // upper bound of the tentative dietary goal
    double ULValue = 0;  // tolerable upper limit
};
using PIBNutritions = IBNutritions*;

// One nutrient's intake goal.
struct ISNutritions {
    QString FieldName;
    double ISValue = 0; // the goal
    double ULValue = 0; // its upper limit
};
using PISNutritions = ISNutritions*;

// A list of nutrient value records in the program's pointer list. It does not own them: the
// person, group and provided-meal code that fills it frees them. By convention it holds one
// entry per IBNutritionPropertys definition, in the same order.
template <class T>
class TNutritionValueList {
public:
    int Count() { return FList.Count(); }
    // The record at Index; nullptr outside 0 .. Count() - 1.
    T* Get(int Index) { return Index < 0 ? nullptr : FList.Items(Index); }
    // Replaces the record at Index; appends when Index >= Count(); ignores a negative Index.
    void Put(int Index, T* Value)
    {
        if (Index >= 0)
            FList.PutItem(Index, Value);
    }
    int Add(T* Value) { return FList.AddItem(Value); }
    // The first record whose FieldName is exactly `Name`; nullptr if none.
    T* NameGet(const QString& Name) { return FindByFieldName(*this, Name); }
    // The record of the property definition at `Index` named `Name`: the record at that position
    // when it carries that name, else the first record of that name (a list that is shorter or
    // in another order); nullptr when the list has none.
    T* PropertyGet(int Index, const QString& Name)
    {
        T* atIndex = Get(Index);
        return atIndex && atIndex->FieldName == Name ? atIndex : NameGet(Name);
    }

private:
    TMVTTypedList<T> FList;
};

class TIBNutrition : public TNutritionValueList<IBNutritions> {};
class TISNutrition : public TNutritionValueList<ISNutritions> {};
