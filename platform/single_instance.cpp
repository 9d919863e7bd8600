#include "platform/single_instance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

namespace platform {

namespace {

std::unique_ptr<QLockFile> MakeLock(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(kStaleLockMsec);
    return lock;
}

// The moment a program needs between making its lock file and locking it: a file younger than
// this that names no process may be one being made.
constexpr int kLockBeingMadeMsec = 100;

LockState Take(QLockFile& lock, const QString& path)
{
    if (lock.tryLock(0))
        return LockState::Acquired;
    if (lock.error() != QLockFile::LockFailedError)
        return LockState::CannotCreate;
    // A running program keeps its lock file locked from the moment it made it. A file that names
    // no process (a kill between making and writing it left it empty, or cut it) is taken over at
    // once when no program holds it. One that names a process of another machine waits
    // kStaleLockMsec, since that machine's lock may not reach this one.
    const qint64 age = QFileInfo(path).lastModified().msecsTo(QDateTime::currentDateTime());
    if (age >= 0 && age < kLockBeingMadeMsec)
        QThread::msleep(kLockBeingMadeMsec - age);
    qint64 pid = 0;
    QString host, application;
    if (!lock.getLockInfo(&pid, &host, &application) && lock.removeStaleLockFile() && lock.tryLock(0))
        return LockState::Acquired;
    return lock.error() == QLockFile::LockFailedError || lock.error() == QLockFile::NoError ? LockState::Held
                                                                                            : LockState::CannotCreate;
}

// The user's runtime folder. When the session has none that Qt accepts (it refuses one that
// another user owns or may enter), a folder of the user's own under the user's data folder,
// which only its owner may enter; never the temporary folder that every user shares, where
// anyone could make the lock or the socket first.
QString UserRuntimeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
    const QString folder =
        QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/sorvane/runtime"));
    if (QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

} // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder)
    : folder_(folder.isEmpty() ? UserRuntimeFolder() : folder), name_(name)
{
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
    state_ = Take(*lock_, lockPath());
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
    state_ = Take(*lock_, path_);
    return state_ == LockState::Acquired;
}

void FolderLock::unlock()
{
    lock_->unlock();
}

} // namespace platform
