#pragma once

// What the settings window stores in the databases: which nutrients the program shows (ColName,
// IBColName) and the names of the stamp boxes (StampName). Each part is one transaction on the
// given connection, rolled back on any failure (a table that cannot be opened included) and
// logged with its own line; the program's own copy (the property tables, the context's stamp
// names) changes only after the commit.

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// The names printed in the stamp boxes; each is stored with at most kStampNameLength characters.
struct TStampNames {
    QString CallingUser, Stamp1, Stamp2, Stamp3;
};
constexpr int kStampNameLength = 5;

class TConfigWriter {
public:
    explicit TConfigWriter(db::Connection* con) : FCon(con) {}

    // Visible of each definition of NutritionPropertys, by its index, into the row of ColName
    // whose Col is its FieldName; a definition without a row keeps its new visibility for the
    // running program only. Log lines "TConfigForm.Save-TableOpen-Error" and
    // "TConfigForm.Save-WriteError".
    bool SaveNutrientVisibility(const QList<bool>& visible);
    // The same for IBNutritionPropertys and IBColName; log lines
    // "TConfigForm.Save-IBTableOpen-Error" and "TConfigForm.SaveIB-WriteError".
    bool SaveIntakeVisibility(const QList<bool>& visible);
    // Into the first row of StampName (made when the table has none), then into the context.
    // Log lines "TRVKConfigForm.Save-TableOpen-Error" and "TRVKConfigForm.Save-WriteError".
    bool SaveStampNames(const TStampNames& names);

private:
    db::Connection* FCon;
};
