#pragma once

#include "support/jet_writer.h"

#include <QList>
#include <QString>

// An earlier installation's database folder as the Windows version leaves it: Access files
// with a small set of documents, and the catalogue of linked tables "SVTables.mdb" that names
// them (a work table of a file that is not there among them).
//
// The ingredients: "01001" (in the current master too, under another name and energy),
// "99002" and "99001" (only here, in that order), "01002" (withdrawn, marked "[欠番]" already).
// Units: "カップ" (200 g) of 99001 and "個" (50 g) of 01002. One dish (15) and one diary day
// (15, 2003-04-01) each hold a line of 2 × "個" of 01002; a menu (15), an order document (15)
// with a dealer whose stop flag is Access's -1, an order name, meal counts, a provided meal (16)
// with a group whose menstruation flag is -1 and its group standard.
class TOldInstallation {
public:
    TOldInstallation();

    // The table of that name, to change before Write.
    TJetWriter::Table& Table(const QString& name);

    // Writes the folder (made when missing); false with the reason in `error`.
    bool Write(const QString& folder, QString* error = nullptr) const;

private:
    struct TFile {
        QString name;
        QList<TJetWriter::Table> tables;
    };
    QList<TFile> files_;
};
