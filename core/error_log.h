#pragma once

#include <QByteArray>
#include <QString>

// The program's one error log: "SVErrLog.txt" in the database folder, append-only, in CP932,
// one line per failed step, each ended by CR LF. The file is open only while one line is
// written, and other writers are shut out for that moment.
class TSVErr {
public:
    // Opens the log of `dbDir` (with its trailing separator) and appends the start line.
    // Throws TStartError when the file does not exist or cannot be written: the installation
    // owns the file and the program never creates it.
    explicit TSVErr(const QString& dbDir);
    // Appends the end line.
    ~TSVErr();
    TSVErr(const TSVErr&) = delete;
    TSVErr& operator=(const TSVErr&) = delete;

    // Appends one line. Does nothing, and throws nothing, when the file cannot be opened.
    void Write(const QString& log);
    QString FileName() const { return FName; }

    // CP932 bytes of a line; characters without a CP932 form, and "$" itself, become "$" and
    // the UTF-16 code unit as four lower-case hex digits (so "$" is "$0024").
    static QByteArray EncodeLogText(const QString& line);

private:
    bool Append(const QString& line);

    QString FName;
};

// The global log, or nullptr before it exists. The main window owns it.
extern TSVErr* SVErr;

// Writes a line to the global log when there is one.
void SVLog(const QString& line);
