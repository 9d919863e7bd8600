#pragma once

// Fixed-size binary records of the export files: little-endian integers, IEEE 754 doubles and
// zero-terminated CP932 texts inside zero-filled fields.

#include <QByteArray>
#include <QString>

#include <cstdint>

// Fills a record of a fixed size; fields are written at their offsets, the rest stays zero.
class TRecordWriter {
public:
    explicit TRecordWriter(int size) : bytes_(size, '\0') {}

    void PutInt16(int offset, int16_t value);
    void PutInt32(int offset, int32_t value);
    void PutDouble(int offset, double value);
    // The text in CP932, cut to `size` - 1 bytes without splitting a double-byte character.
    void PutText(int offset, int size, const QString& text);

    const QByteArray& Bytes() const { return bytes_; }

private:
    void Put(int offset, const void* data, int size);

    QByteArray bytes_;
};

// Reads the fields of a record; a field beyond the end reads as zero.
class TRecordReader {
public:
    explicit TRecordReader(const QByteArray& bytes) : bytes_(bytes) {}

    int16_t Int16(int offset) const;
    int32_t Int32(int offset) const;
    double Double(int offset) const;
    // The text up to the first zero byte of the field.
    QString Text(int offset, int size) const;

private:
    void Get(int offset, void* data, int size) const;

    QByteArray bytes_;
};
