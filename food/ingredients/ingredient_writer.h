#pragma once

// Writing the ingredient master without a window: the editor's save, a unit added from a line's
// unit list, and the selection window's moves between groups and deletions. Each operation runs
// in one transaction on the connection the writer is given and answers with a status; a failure
// (a missing or closed connection too) changes nothing and has written its log line.

#include "food/ingredients/ingredient_content.h"
#include "food/ingredients/ingredient_query.h"
#include "platform/db/status.h"

#include <QList>

namespace db {
class Connection;
}

class TZaiWriter {
public:
    // Writes on `con`, normally the shared connection; none fails every operation.
    explicit TZaiWriter(db::Connection* con) : FCon(con) {}

    // Whether a row of zmst holds the food number `code`. Log line when that cannot be read:
    // "TFrmZaiEdit.CheckExisting-DBOpenErr!!".
    db::Status CodeInUse(const QString& code, bool& inUse);

    // Writes the ingredient `PecNo` (inserted when no row of zmst has the number): its row of
    // zmst, a row of w_chg_zai when the stored refuse or weight-change rate changed (the prepared
    // amounts of the lines are recalculated from it later), its units, and its order names when
    // the content holds them. Log lines: "TFrmZaiEdit.Save-DBConnection-Error",
    // "TFrmZaiEdit.Save-Table-Open-Error", "TFrmZaiEdit.Save-Write-Error",
    // "TZaiEdit.Save w_chg_zai-TableOpen-Error", "TZaiEdit.Save w_chg_zai-Write-Error",
    // "TZaiEdit.SaveTan--DeleteQueryExeCute-ADOCommandExecute ERR!", "TZaiEdit.SaveTan-Write-Error",
    // "TFrmRVKZaiEdit.SaveHT--DeleteQueryExeCute-ADOCommandExecute ERR!",
    // "TFrmRVKZaiEdit.SaveHT-Write-Error", "TFrmZaiEdit.Save-Commit-Error".
    db::Status Save(int PecNo, const TZaiContent& content);

    // The next unit code and order of the ingredient of `rec`: codes 1 and 2 are "g" and "kg",
    // so the user's own count from 3. Log lines: "TTanEdit.GetNewCode-DBOpenErr!!",
    // "TTanEdit.GetNewJun-DBOpenErr!!".
    db::Status DrawUnitCode(TTaniRec& rec);
    // Appends the unit to tan_m; a unit with code 0 draws its code and order inside the same
    // transaction, so no other writer takes them in between. Log lines:
    // "TTanEdit.SaveTan-TableOpen-Error", "TTanEdit.SaveTan-Write-Error".
    db::Status AppendUnit(TTaniRec& rec);

    // Puts the ingredients into the group `code` of the tree `group`. Log line:
    // "TZaiSctFrm.ZaiTreeDragDrop-Write-Error".
    db::Status MoveToGroup(TZaiFilter::TGroup group, int code, const QList<int>& pecNos);
    // Deletes the ingredients with their units, order names and pending rate changes, except
    // those that a saved line of a dish, menu, diary or order uses: `refused` lists them. A use
    // that cannot be checked stops everything. Log lines:
    // "ZaiSct-DeleteQueryExeCute-ADOConnection ERR!", "ZaiSct-DeleteQueryExeCute-ADOCommandExecute ERR!".
    db::Status Delete(const QList<int>& pecNos, QList<int>& refused);

private:
    db::Status WriteZmst(int PecNo, const TZaiContent& content, bool& ratesChanged);
    db::Status WriteChgZai(int PecNo, const TZaiContent& content);
    db::Status WriteUnits(int PecNo, const TZaiContent& content);
    db::Status WriteOrderNames(int PecNo, const TZaiContent& content);

    db::Connection* FCon;
};
