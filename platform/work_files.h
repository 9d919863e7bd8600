#pragma once

// Files that are written whole under a name of their own and then take their real name (a
// backup, a staging file, the copy of a template being changed). The work name is one that only
// the program makes: hidden, the target's name, ".sorvane-work-" and six letters or digits
// (".data.SVB.sorvane-work-a1B2c3"). So what a crash leaves can be told from a user's file by its
// name alone, whatever that file is called or holds: a copy of a finished backup under a name the
// user chose ("月次.SVB.202412") is never taken for one.

#include <QString>
#include <QStringList>

namespace platform {

// The template (for QTemporaryFile) of a work file of `target`, in the target's folder.
QString WorkFileTemplate(const QString& target);

// The work files of every target that stand in `folder`, as full paths.
QStringList WorkFilesIn(const QString& folder);

} // namespace platform
