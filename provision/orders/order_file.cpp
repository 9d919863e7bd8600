/*
 * Reads, writes and deletes the row of an order document, and keeps the editor factory that Open
 * hands on. Both forms of Save end in SaveNamed, which replaces the row inside one transaction and
 * lets its caller write further tables in that same transaction. Name and Mk_Date change only
 * after the commit, so after a failed save the object still matches the database.
 */
#include "provision/orders/order_file.h"

#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "provision/orders/order_messages.h"
#include "windows/document_editor.h"
#include "windows/window_placement.h"

#include <QWidget>

namespace {

const QString kOrderGroup = QStringLiteral("OrderGroup");
const QString kOrderData = QStringLiteral("OrderData");
const QString kOrderDataM = QStringLiteral("OrderDataM");

TOrderEditorFactory& Factory()
{
    // Built on the first call, so a registration that runs during static initialization of another
    // source file still finds a constructed object.
    static TOrderEditorFactory factory;
    return factory;
}

} // namespace

void SetOrderEditorFactory(TOrderEditorFactory factory)
{
    Factory() = std::move(factory);
}

const TOrderEditorFactory& OrderEditorFactory()
{
    return Factory();
}

TOrderFile::TOrderFile(const TFileInfo& info) : TSVFile(info), FWTblName(kOrderGroup), FWTbl_s(kOrderData)
{
    DataTbl = kOrderGroup;
    DataTbl_s = kOrderData;
}

QString TOrderFile::EditWindowCaption() const
{
    return msg::OrderEditPrefix + (Name.isEmpty() ? msg::NewOrderCaption : Name);
}

bool TOrderFile::DeleteFromDB()
{
    const QString prefix = QStringLiteral("TOrderFile.DeleteQueryExec[%1]").arg(Name);
    QStringList tables{InfoTbl};
    QList<TDeleteStatement> statements{{QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(db::QuoteId(InfoTbl)), {Code}}};
    // A folder has only its row in InfoTbl. A document adds three tables, giving four names and
    // four statements; the two lists must grow together so that each table written is also named
    // for the transaction.
    if (!IsFolderKind(FType)) {
        for (const QString& table : {kOrderGroup, kOrderData, kOrderDataM}) {
            tables << table;
            statements << TDeleteStatement{QStringLiteral("DELETE FROM %1 WHERE OrderFile = ?").arg(table), {Code}};
        }
    }
    return DeleteInOneTransaction(tables, statements, prefix + QStringLiteral("-ADOConnection ERR!"),
                                  prefix + QStringLiteral("-ADOCommandExecute ERR!"));
}

void TOrderFile::Open(QWidget* owner)
{
    if (!IsFolderKind(FType) && OpenEditor(*this, owner, OrderEditorFactory(), msg::OrderEditorFunction))
        ShowInMainWindow(Form());
}

bool TOrderFile::LoadAddress(TDeliveryAddress& address) const
{
    // Cleared before anything can fail, so neither a false result nor a missing row leaves the
    // caller's earlier values in place.
    address = {};
    db::Connection* con = ReadConnection();
    db::DataSet row;
    // A missing connection becomes a failed status, so it shares the log and return path of a
    // failed query. "Add" is quoted in the SQL because ADD is a keyword.
    const db::Status s =
        con ? row.Open(*con,
                       QStringLiteral("SELECT InstName, T_Name, Zip, \"Add\", Tel, Fax FROM %1 WHERE Code = ?").arg(db::QuoteId(InfoTbl)),
                       {Code})
            : db::Status::failure(QStringLiteral("no connection"));
    if (!s) {
        SVLog(QStringLiteral("TOrderFile.LoadAddress-[%1]Open-Error").arg(InfoTbl));
        return false;
    }
    if (row.IsEmpty())
        return true;
    // The positions follow the column order of the SELECT above; change both together.
    address.InstName = row.FieldAt(0).AsString();
    address.T_Name = row.FieldAt(1).AsString();
    address.Zip = row.FieldAt(2).AsString();
    address.Add = row.FieldAt(3).AsString();
    address.Tel = row.FieldAt(4).AsString();
    address.Fax = row.FieldAt(5).AsString();
    return true;
}

bool TOrderFile::Save()
{
    TDeliveryAddress address;
    // The row is rewritten whole, so the stored address is fetched first. If it cannot be read,
    // nothing is saved, as blanks would otherwise replace it.
    return LoadAddress(address) && Save(address);
}

bool TOrderFile::Save(const TDeliveryAddress& address)
{
    return SaveNamed(Name, address, {}, {});
}

bool TOrderFile::SaveNamed(const QString& name, const TDeliveryAddress& address,
                           const std::function<db::Status(db::Connection&)>& contents, const QStringList& contentTables)
{
    // A name that LeftChars would shorten is refused before the database is touched, not silently
    // cut.
    if (LeftChars(name, kDocumentNameLength) != name) {
        SVLog(QStringLiteral("TOrderFile.Save[%1]NameRefused").arg(Name));
        return false;
    }
    db::Connection* con = SharedConnection();
    if (!con) {
        SVLog(QStringLiteral("TOrderFile.Save-DBConnection-Error"));
        return false;
    }
    // Taken once, so the row and Mk_Date get the same time.
    const QDateTime saved = StoredNow();
    {
        // The inner block ends the guard before the document is refreshed in its store. A return
        // before Commit gives up the transaction, which brings the deleted row back.
        db::TransGuard tx(*con, QStringList{InfoTbl} + contentTables);
        db::Status s = tx.status();
        // Deleting no row is no error, so a new document and an existing one take the same path.
        if (s)
            s = con->Execute(QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(db::QuoteId(InfoTbl)), {Code});
        if (!s) {
            SVLog(QStringLiteral("TOrderFile.Save-TOrderFile[%1]-DeleteQueryExeCute-ADOCommandExecute ERR!").arg(Name));
            return false;
        }
        s = con->Execute(QStringLiteral("INSERT INTO %1 (Code, Name, Mk_Date, Parent, Type, InstName, T_Name, Zip, \"Add\", "
                                        "Tel, Fax) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                             .arg(db::QuoteId(InfoTbl)),
                         {Code, name, saved, ParentFile, int(FType), address.InstName, address.T_Name, address.Zip,
                          address.Add, address.Tel, address.Fax});
        if (!s) {
            SVLog(QStringLiteral("TOrderFile.Save-[%1]Write-Error").arg(InfoTbl));
            return false;
        }
        // Runs on the connection that holds the transaction, so its rows stand or fall with the
        // document's row. An empty function is skipped because calling one throws.
        if (contents)
            s = contents(*con);
        if (s)
            s = tx.Commit();
        if (!s) {
            SVLog(QStringLiteral("TOrderFile.Save-TOrderFile[%1]-Contents-ADOCommandExecute ERR!").arg(name));
            return false;
        }
    }
    Name = name;
    Mk_Date = saved;
    RefreshInStore();
    return true;
}

bool TOrderFile::ReceiveDB(TSVFile*, const ClipRecord*)
{
    return false;
}

bool TOrderFile::FileExport(const QString&)
{
    return false;
}

TOrderFile* TOrderList::Get(int index)
{
    TSVFile* file = FItems.File(index);
    // The type is checked before the cast because the list also holds entries that are not order
    // documents.
    return file && file->FileType() == TSVFileType::ftOrder ? static_cast<TOrderFile*>(file) : nullptr;
}
