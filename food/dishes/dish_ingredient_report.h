#pragma once

// TRyZaiPrint: the dish ingredient list "料理材料表" of the dish being edited: one row per
// ingredient line with its net and prepared amounts for the whole dish and per person, in the
// line's unit, and the dish memo in a box beside the table. The dish editor hands it the lines
// one by one; nothing is read from the database.

#include "core/types.h"

#include <QString>

#include <vector>

class TQXGridEx;

// One printed line.
struct RyZai {
    QString Code;   // ingredient code
    QString Name;   // ingredient name
    double Syou = 0;  // net amount of the whole dish
    double Jun = 0;   // prepared amount of the whole dish
    QString Tan;      // the unit's name
    double SyouS = 0; // net amount per person
    double JunS = 0;  // prepared amount per person
};

class TRyZaiPrint {
public:
    explicit TRyZaiPrint(const TCalcFlags& Flags);
    virtual ~TRyZaiPrint() = default;

    // Builds and shows the list on a page of `Size`: title MainTitle (or "料理材料表"), the
    // subtitles Title1 and Title2, the table on the left half and the memo on the right.
    virtual void PrintMain(TQXPageSize Size);
    // Appends one line.
    virtual void AddPrtZai(const QString& Code, const QString& Name, double Syou, double Jun, double SyouS, double JunS,
                           const QString& Tan);

    QString RyMemo;
    const std::vector<RyZai>& Zai() const { return FZai; }

protected:
    // Two title rows over eight columns: code, name, net, prepared and unit, and both per person.
    virtual void SetGridTitle(TQXGridEx& Grid);

private:
    std::vector<RyZai> FZai;
    TCalcFlags CFlag;
};
