#pragma once

// The import work tables: where the imports stage their rows before they write them into the
// libraries ("inport…" and the list of changed ingredients w_chg_zai, all in the work
// database), and the progress an import reports while it runs.

#include <QString>

namespace db {
class Connection;
}

// Empties every import work table on `con`, outside any transaction, so that rows of an
// earlier run are never imported again. The first statement that fails writes
// "TConvFrm.DeleteWorks-SQLExecuteErr!!" and ends the emptying: false, and the import must
// not go on.
bool DeleteWorks(db::Connection& con);

// The progress of an import: a window opened before the first step and closed after the last,
// whose bar each step sets back for its own rows and advances row by row (or statement by
// statement), keeping the windows painted.
class IImportProgress {
public:
    virtual ~IImportProgress() = default;
    virtual void OpenProgress() = 0;
    virtual void SetProgress(const QString& text, int max) = 0;
    virtual void StepProgress() = 0;
    virtual void CloseProgress() = 0;
};
