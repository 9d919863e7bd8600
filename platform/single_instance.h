#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace platform {

// What became of an attempt to take a lock file.
enum class LockState {
    Acquired,     // this process holds the lock now
    Held,         // another running program holds it
    CannotCreate, // the file cannot be made: no permission, a full disk, no such folder
};

// How long a lock file written on another machine is respected before it is taken over. A
// running program keeps its lock file locked while it runs, and its lock is never taken over; a
// lock that no program holds is taken over at once when its process of this machine has ended
// or when it names no process at all (left empty or garbled by a kill).
constexpr int kStaleLockMsec = 10000;

// One running instance per user: a lock file in the user's runtime folder decides, and the first
// instance listens on a local socket there. A second instance asks it to raise its window.
// Without a runtime folder the lock and the socket go to a folder of the user's own under the
// user's data folder ("sorvane/runtime"), never to the shared temporary folder.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name` names the lock and the socket; `folder` is the runtime folder (the user's by default).
    explicit SingleInstance(const QString& name, const QString& folder = {});
    ~SingleInstance() override;

    // True when this process is the first instance; it then listens for raise requests.
    bool tryAcquire();
    // What the last tryAcquire found.
    LockState state() const { return state_; }
    // Asks the running instance to bring its main window forward (best effort).
    void askRunningToRaise();
    QString socketPath() const;
    QString lockPath() const;

signals:
    void raiseRequested();

private:
    QString folder_;
    QString name_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    LockState state_ = LockState::Held;
};

// A lock file in the database folder, held by whichever program uses the folder.
class FolderLock {
public:
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    // True when this process holds the lock now.
    bool tryLock();
    // What the last tryLock found.
    LockState state() const { return state_; }
    QString lockPath() const { return path_; }
    void unlock();

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    LockState state_ = LockState::Held;
};

} // namespace platform
