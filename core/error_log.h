#pragma once

#include <QByteArray>
#include <QString>

// The program's one error log: "SVErrLog.txt" in the database folder, append-only, in CP932,
// one line per failed step, each ended by CR LF. The file is open only while one line is
// written, and other writers (the maintenance programs, a second process) wait for that moment:
// lines of several processes never mix and none is lost.
class TSVErr {
public:
    // The log of `dbDir` (with its trailing separator); appends the start line. A missing file
    // is created. A log that cannot be written never stops the program: its lines are lost,
    // and the first failure is told on the standard error output.
    explicit TSVErr(const QString& dbDir);
    // Appends the end line.
    ~TSVErr();
    TSVErr(const TSVErr&) = delete;
    TSVErr& operator=(const TSVErr&) = delete;

    // Appends one line. Does nothing, and throws nothing, when the file cannot be opened.
    void Write(const QString& log);
    QString FileName() const { return FName; }

    // CP932 bytes of a line; characters without a CP932 form, "$" itself and the control
    // characters that break a line (CR, LF and the other C0 controls but the tab) become "$"
    // and the UTF-16 code unit as four lower-case hex digits (so "$" is "$0024" and a line
    // feed "$000a"): one call writes one line of the file.
    static QByteArray EncodeLogText(const QString& line);

private:
    bool Append(const QString& line);

    QString FName;
    bool FFailureTold = false;
};

// The global log, or nullptr before it exists. The main window owns it.
extern TSVErr* SVErr;

// Writes a line to the global log when there is one.
void SVLog(const QString& line);
