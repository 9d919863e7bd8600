#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace platform {

// One running instance per user: a lock file in the user's runtime folder decides, and the first
// instance listens on a local socket there. A second instance asks it to raise its window.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name` names the lock and the socket; `folder` is the runtime folder (the user's by default).
    explicit SingleInstance(const QString& name, const QString& folder = {});
    ~SingleInstance() override;

    // True when this process is the first instance; it then listens for raise requests.
    bool tryAcquire();
    // Asks the running instance to bring its main window forward (best effort).
    void askRunningToRaise();
    QString socketPath() const;

signals:
    void raiseRequested();

private:
    QString folder_;
    QString name_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

// A lock file in the database folder, held by whichever program uses the folder.
class FolderLock {
public:
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    bool tryLock();
    void unlock();

private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace platform
