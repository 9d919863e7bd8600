#include "platform/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

namespace {

std::unique_ptr<QLockFile> MakeLock(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(kStaleLockMsec);
    return lock;
}

LockState Take(QLockFile& lock)
{
    if (lock.tryLock(0))
        return LockState::Acquired;
    return lock.error() == QLockFile::LockFailedError ? LockState::Held : LockState::CannotCreate;
}

} // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder) : name_(name)
{
    folder_ = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    if (folder_.isEmpty())
        folder_ = QDir::tempPath();
    QDir().mkpath(folder_);
    lock_ = MakeLock(lockPath());
}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
}

QString SingleInstance::socketPath() const
{
    return QDir(folder_).filePath(name_ + QStringLiteral(".sock"));
}

QString SingleInstance::lockPath() const
{
    return QDir(folder_).filePath(name_ + QStringLiteral(".lock"));
}

bool SingleInstance::tryAcquire()
{
    state_ = Take(*lock_);
    if (state_ != LockState::Acquired)
        return false;
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath());
    if (server_->listen(socketPath())) {
        connect(server_.get(), &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* peer = server_->nextPendingConnection()) {
                peer->deleteLater();
                emit raiseRequested();
            }
        });
    }
    return true;
}

void SingleInstance::askRunningToRaise()
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (socket.waitForConnected(1000)) {
        socket.write("raise");
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    }
}

FolderLock::FolderLock(const QString& folder)
    : path_(QDir(folder).filePath(QStringLiteral("Sorvane.lock"))), lock_(MakeLock(path_))
{
}

FolderLock::~FolderLock() = default;

bool FolderLock::tryLock()
{
    state_ = Take(*lock_);
    return state_ == LockState::Acquired;
}

void FolderLock::unlock()
{
    lock_->unlock();
}

} // namespace platform
