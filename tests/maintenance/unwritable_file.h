#pragma once

#include <QString>

// Makes a file unwritable for this process while it lives: read-only, and immutable too when
// the tests run as root (who writes read-only files). Ok() is false where neither can be done.
class TUnwritableFile {
public:
    explicit TUnwritableFile(const QString& path);
    ~TUnwritableFile();
    TUnwritableFile(const TUnwritableFile&) = delete;
    TUnwritableFile& operator=(const TUnwritableFile&) = delete;

    bool Ok() const { return ok_; }

private:
    QString path_;
    bool immutable_ = false;
    bool ok_ = false;
};
