#pragma once

// Free routines that every window and document class uses.

#include "core/user_dialogs.h"
#include "platform/numbers.h"

#include <QByteArray>
#include <QChar>
#include <QString>

class QWidget;
namespace platform {
enum class LockState;
}

// Waits at least `msec` milliseconds while windows repaint (user input is held back, so the
// waiting job cannot be re-entered); returns the milliseconds actually waited.
int WaitMSec(int msec);

// The program's private temporary folder, with its trailing separator; false when none.
bool GetTempDir(QString& path);

// Key-press filters: each clears `key` (sets it to the null character) when it may not go into
// an edit whose current text is `text`. The number filters first turn a full-width digit, sign or
// point into its ASCII key, which is what goes in.
void FilterSymbolKey(const QString& text, QChar& key);
void FilterSignedIntKey(const QString& text, QChar& key);
void FilterIntKey(const QString& text, QChar& key);
void FilterDecimalKey(const QString& text, QChar& key);
constexpr char16_t kKeyBackspace = 8;
constexpr char16_t kKeyEnter = 13;

int GetMonthDays(int year, int month);

// The mount point of the first removable medium; `path` stays as it is when there is none.
void FindRemovableDrive(QString& path);

// True for a whole signed number; one stray character is forgiven (so "12.5" and "12a5" pass).
bool IsNumeric(const QString& text);

// The first `count` characters of `text`. A character outside the basic plane (a surrogate
// pair) counts as one and is never split, so no cut leaves half of one behind.
QString LeftChars(const QString& text, int count);
// The number of characters of `text`, a surrogate pair counting as one.
int CharCount(const QString& text);

inline QString ChooseStr(bool flag, const QString& a, const QString& b) { return flag ? a : b; }
inline int ChooseInt(bool flag, int a, int b) { return flag ? a : b; }
inline double ChooseFloat(bool flag, double a, double b) { return flag ? a : b; }

int GreatestCommonDivisor(int a, int b);

// MD5 digests as 32 lower-case hex digits; MD5OfFile gives "" when the file cannot be read.
QString MD5OfBuffer(const QByteArray& data);
QString MD5OfBuffer(const void* data, qsizetype length);
QString MD5OfFile(const QString& fileName);

// Message boxes, through the dialogs in use (core/user_dialogs.h). "\r" in a text breaks the line.
int ShowWarning(const QString& msg, TMsgButtons buttons = mbOK, TMsgButton defaultButton = mbOK);
int ShowError(const QString& msg, TMsgButtons buttons = mbOK, TMsgButton defaultButton = mbOK);
int ShowInfo(const QString& msg, TMsgButtons buttons = mbOK, TMsgButton defaultButton = mbOK);
int ShowConfirm(const QString& msg, TMsgButtons buttons = mbYes | mbNo, TMsgButton defaultButton = mbYes);

// The general box behind the four: `caption` replaces the kind's own caption when given.
int ShowMessageBox(TMsgKind kind, const QString& msg, TMsgButtons buttons, TMsgButton defaultButton,
                   const QString& caption = {});
// The text as a message box shows it ("\r" breaks the line).
QString MessageBoxText(const QString& msg);
// Writes the message on the standard error output too: for a failure that happens before the
// error log exists, or that the log itself cannot take.
void WriteToConsole(const QString& msg);
// Tells why a lock of the program was not taken: 「すでに起動しています。…」 when another program
// holds it, else that the lock file `lockPath` cannot be made (on the standard error output
// too, for there is no log yet).
void ReportLockRefusal(platform::LockState state, const QString& lockPath);

// Tells the user that `function` is not available in this version yet:
// 「…」はまだ利用できません。
void ShowNotAvailable(const QString& function);
