#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Shift-JIS as Windows writes it (code page 932, Microsoft's mapping), through iconv.
// Each thread keeps its own conversion descriptors, so the functions are safe on any thread.
namespace cp932 {

// The text in CP932; `ok` is false when a character has no CP932 form (it is then left out).
QByteArray Encode(const QString& text, bool* ok = nullptr);
// The CP932 form of one character (one UTF-16 unit or a surrogate pair); empty when it has
// none or only a best-fit stand-in (one that does not read back as the same character).
QByteArray EncodeChar(const QString& character);
QString Decode(const QByteArray& bytes, bool* ok = nullptr);
// Truncates CP932 bytes to at most `limit` bytes without splitting a double-byte character.
QByteArray Truncate(const QByteArray& bytes, int limit);
// True when `byte` starts a double-byte character.
bool IsLeadByte(unsigned char byte);

} // namespace cp932
} // namespace platform
