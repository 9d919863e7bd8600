#pragma once

// The backup file (".SVB"): every data file of the program, byte for byte, in one file.
//
//   offset 0    3 bytes    program code of the writing program ("SVC")
//          3    3 bytes    its Maj, Min and Rev
//          6    2 bytes    reserved, 0 (ignored on reading)
//          8    4 bytes    N, the number of files (signed, little-endian)
//         12    N × 296    the entries TBKFileInfo, in the order of the data file list
//               …          the N bodies in the order of the entries, each exactly as long as its
//                          entry says, with nothing between them and nothing after the last
//
// An entry: 256 bytes file name without folder (ANSI, padded with zero bytes), 8 bytes the body's
// length (signed, little-endian), 32 bytes its MD5 digest as lower-case hexadecimal digits.
//
// Reading a data file drops the locks that the program's own connections hold on it (POSIX locks
// belong to the process, not to the connection), so the program's connections to the data files
// must be closed while a backup reads them or a restore replaces them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class QFile;

constexpr int kBKHeaderSize = 12;
constexpr int kBKEntrySize = 296;

struct TBKFileInfo {
    QString FileName;
    qint64 FileSize = 0;
    QByteArray FileHash; // 32 lower-case hexadecimal digits
};

// What a backup packs and a restore replaces: the data files of the database folder, and the
// program code and version that a backup file is written with and checked against.
struct TBackupSet {
    QString DBDir;     // with its trailing separator
    QStringList Files; // the data files, in their order
    QString ProgramCode;
    uint8_t Maj = 0, Min = 0, Rev = 0;
};

// The outcome of a step of a backup or a restore. A refusal (a file of another edition or
// version) is a complete message box text; a failure is the cause in one line, which the caller
// shows below its own heading. Failures are logged where they happen.
struct TBackupStatus {
    enum TKind { Done, Refused, Failed };
    TKind Kind = Done;
    QString Message;

    bool ok() const { return Kind == Done; }
    explicit operator bool() const { return ok(); }
    static TBackupStatus Success() { return {}; }
    static TBackupStatus Refusal(const QString& message) { return {Refused, message}; }
    // Writes "<where> Exception : <cause>" to the error log.
    static TBackupStatus Failure(const QString& where, const QString& cause);
};

// The header and entries of a backup file, checked.
struct TBackupContents {
    QString ProgramCode;
    uint8_t Maj = 0, Min = 0, Rev = 0;
    QList<TBKFileInfo> Entries; // in the file's order; names spelt as in the backup set
    qint64 BodyOffset() const { return kBKHeaderSize + qint64(Entries.size()) * kBKEntrySize; }
};

// Writes the backup file `target` of the data files of `set`. The program's connections to them
// are closed (see above). A journal that a crash left beside a data file is rolled back first by
// opening the file once; one that stays refuses the backup. The file is written beside the
// target under a work name that only the program makes (platform/work_files.h), for its owner
// only, read back and checked (every body's length and digest), synced and renamed over the
// target: a failure keeps a previous file of that name as it was and leaves no partial one, and
// the backup is readable by its owner alone, whatever the file it replaced allowed. Work files
// that a crash left in the target's folder are removed first; a user's copies of backups stay,
// whatever they are called.
TBackupStatus WriteBackupFile(const TBackupSet& set, const QString& target);

// Appends the data file `fileName` to the open `workFile`, reading the file once and exactly as
// long as it was when opened, and fills the entry's size and digest.
TBackupStatus AddFiletoBK(const QString& fileName, TBKFileInfo& info, QFile& workFile);

// Reads and checks the header and entries of the backup file `path` for a restore into `set`,
// before anything is written: the program code and version (Maj and Min equal, Rev may differ),
// exactly the files of the set (no folder part, each once, letter case ignored, in any order),
// digests of 32 hexadecimal digits, and body lengths that add up to the file's length.
TBackupStatus ReadBackupFile(const QString& path, const TBackupSet& set, TBackupContents& contents);

// Reads every body of the backup file `path`, whose header and entries ReadBackupFile gave as
// `contents`, and compares its digest with its entry: the whole file is checked before a restore
// asks the user.
TBackupStatus CheckBackupBodies(const QString& path, const TBackupContents& contents);

// Reads the body of `entry` from `backup`, which stands at its first byte, writes it to `out`
// when one is given, and compares its digest with the entry; `backupPath` names the file in
// messages.
TBackupStatus CopyBackupBody(QFile& backup, const QString& backupPath, const TBKFileInfo& entry, QFile* out);

// Rolls back a journal that a crash left beside any of the data files `files` of `dbDir` by
// opening the file once; refuses when a journal stays (another program holds the file). The
// program's connections to the files are closed.
TBackupStatus SettleJournals(const QString& dbDir, const QStringList& files);
