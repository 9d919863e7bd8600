#pragma once

// Writing files so that a crash or a power cut leaves either the old or the new state: data
// reaches the disk before a rename makes it visible, and the rename itself reaches the disk with
// its folder.

#include <QString>

class QFileDevice;

namespace platform {

// Flushes the open file and waits until its bytes are on the disk.
bool SyncFile(QFileDevice& file);
// Waits until the entries of `folder` (files created, renamed or removed in it) are on the disk.
bool SyncFolder(const QString& folder);
// Writes the bytes of the file `source` to the open `out`, at its position; false when one
// cannot be read or written.
bool CopyFileContents(const QString& source, QFileDevice& out);
// Renames `from` to `to` in one step, replacing a file `to` that exists (both in one file
// system); false, with both files as they were, when it cannot.
bool ReplaceFile(const QString& from, const QString& to);

} // namespace platform
