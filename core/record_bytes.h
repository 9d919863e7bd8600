#pragma once

// Fixed-size binary records of the export files: little-endian integers, IEEE 754 floats and
// doubles, date-times as days since 1899-12-30, and zero-terminated texts inside zero-filled
// fields, in CP932 or in UTF-16LE.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

// Fills a record of a fixed size; fields are written at their offsets, the rest stays zero.
class TRecordWriter {
public:
    explicit TRecordWriter(int size) : bytes_(size, '\0') {}

    void PutByte(int offset, uint8_t value);
    void PutInt16(int offset, int16_t value);
    void PutInt32(int offset, int32_t value);
    void PutFloat(int offset, float value);
    void PutDouble(int offset, double value);
    // The date and time as a double: whole days since 1899-12-30, the time as the fraction. An
    // empty date-time writes 0.
    void PutDateTime(int offset, const QDateTime& value);
    // The text in CP932, cut to `size` - 1 bytes without splitting a double-byte character.
    void PutText(int offset, int size, const QString& text);
    // The text in UTF-16LE, cut to `size` / 2 - 1 code units without splitting a surrogate pair.
    void PutText16(int offset, int size, const QString& text);

    const QByteArray& Bytes() const { return bytes_; }

private:
    void Put(int offset, const void* data, int size);

    QByteArray bytes_;
};

// Reads the fields of a record; bytes beyond the end read as zero, so a block may come without
// the zero bytes that end it.
class TRecordReader {
public:
    explicit TRecordReader(const QByteArray& bytes) : bytes_(bytes) {}

    uint8_t Byte(int offset) const;
    int16_t Int16(int offset) const;
    int32_t Int32(int offset) const;
    float Float(int offset) const;
    double Double(int offset) const;
    // The date and time of a PutDateTime field, to the millisecond; empty for 0 and for a value
    // that is no date.
    QDateTime DateTime(int offset) const;
    // The text up to the first zero byte of the field.
    QString Text(int offset, int size) const;
    // The UTF-16LE text up to the first zero code unit of the field.
    QString Text16(int offset, int size) const;

private:
    void Get(int offset, void* data, int size) const;

    QByteArray bytes_;
};

// A date and time as the export records hold it: days since 1899-12-30 with the time of day as
// the fraction; before that day the whole days count down and the time still adds its fraction
// (-1.25 is 1899-12-29 6:00). An empty date-time is 0.
double DateTimeToDays(const QDateTime& value);
// The date and time of such a number, to the millisecond; empty for 0 and for a number that is
// no date.
QDateTime DaysToDateTime(double days);
