#pragma once

// The shared steps of importing the ingredients that travel inside an export file: the version
// check of the header, the ingredient and unit records into the import tables inportZmst and
// inporttan_m with the food numbers they get here, the missing ingredients into the master, and
// the list of ingredients that neither the master nor its reference copy can supply. Ingredients
// match by code and name without regard to letter case.

#include "core/export_records.h"
#include "platform/db/status.h"

#include <QString>
#include <QVector>

#include <functional>

class TSVFile;
namespace db {
class Connection;
}

// True when the header's major and minor version equal the running program's; otherwise the
// user is told whether the file is older or newer and the answer is false.
bool CheckFileVersion(const QByteArray& header);

// Empties the import tables (in a transaction of its own).
db::Status inportZstDelete(db::Connection& con);
// Fills the import tables and gives every imported ingredient its food number here: that of the
// master's ingredient with the same code and name, else that of the master's ingredient with the
// same code, else a new one. The caller's transaction
// decides what stays when a step fails.
db::Status LoadZmst(const QVector<TZaiRecord>& zaiRecords, db::Connection& con, const QVector<TtanRecord>& tanRecords);
// Adds the imported ingredients that the master lacks, with their units (in a transaction of its
// own: all or nothing).
db::Status inportZmst(db::Connection& con);
// The ingredients named by an import table of lines (columns Z_code, ZaiName) that neither the
// master nor its reference copy holds, as "code name" lines ended by CR LF; empty when all exist.
db::Status ChkInportRys(db::Connection& con, const QString& table, QString& list);

// Gives the staged lines of `table` the food numbers their ingredients got here: `column` takes
// inportZmst.NewPecNo of the row whose PecNo equals the line's PecNo; lines of ingredients that
// were not imported keep their value. A failure writes `logLine`.
db::Status RemapImportedLines(db::Connection& con, const QString& table, const QString& column, const QString& logLine);

// One import of a dropped file, all or nothing: LoadZmst, then `remapRows` (the caller rewrites
// the food numbers of its own import rows from inportZmst.NewPecNo), inportZmst, and `receive`,
// which makes the document. When any step fails, or `receive` makes nothing, everything is
// rolled back, so no document points at ingredients that were never inserted.
db::Status ImportWithIngredients(db::Connection& con, const QVector<TZaiRecord>& zaiRecords,
                                 const QVector<TtanRecord>& tanRecords,
                                 const std::function<db::Status(db::Connection&)>& remapRows,
                                 const std::function<TSVFile*()>& receive, TSVFile*& created);
