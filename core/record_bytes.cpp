#include "core/record_bytes.h"

#include "platform/cp932.h"

#include <QtEndian>

#include <cstring>

void TRecordWriter::Put(int offset, const void* data, int size)
{
    if (offset < 0 || offset + size > bytes_.size())
        return;
    std::memcpy(bytes_.data() + offset, data, size_t(size));
}

void TRecordWriter::PutInt16(int offset, int16_t value)
{
    const int16_t le = qToLittleEndian(value);
    Put(offset, &le, sizeof le);
}

void TRecordWriter::PutInt32(int offset, int32_t value)
{
    const int32_t le = qToLittleEndian(value);
    Put(offset, &le, sizeof le);
}

void TRecordWriter::PutDouble(int offset, double value)
{
    static_assert(sizeof(double) == 8);
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const uint64_t le = qToLittleEndian(bits);
    Put(offset, &le, sizeof le);
}

void TRecordWriter::PutText(int offset, int size, const QString& text)
{
    if (size <= 0)
        return;
    const QByteArray bytes = platform::cp932::Truncate(platform::cp932::Encode(text), size - 1);
    QByteArray field(size, '\0');
    std::memcpy(field.data(), bytes.constData(), size_t(bytes.size()));
    Put(offset, field.constData(), size);
}

void TRecordReader::Get(int offset, void* data, int size) const
{
    std::memset(data, 0, size_t(size));
    if (offset < 0 || offset + size > bytes_.size())
        return;
    std::memcpy(data, bytes_.constData() + offset, size_t(size));
}

int16_t TRecordReader::Int16(int offset) const
{
    int16_t v = 0;
    Get(offset, &v, sizeof v);
    return qFromLittleEndian(v);
}

int32_t TRecordReader::Int32(int offset) const
{
    int32_t v = 0;
    Get(offset, &v, sizeof v);
    return qFromLittleEndian(v);
}

double TRecordReader::Double(int offset) const
{
    uint64_t bits = 0;
    Get(offset, &bits, sizeof bits);
    bits = qFromLittleEndian(bits);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

QString TRecordReader::Text(int offset, int size) const
{
    if (offset < 0 || size <= 0 || offset >= bytes_.size())
        return {};
    QByteArray field = bytes_.mid(offset, size);
    const qsizetype end = field.indexOf('\0');
    if (end >= 0)
        field.truncate(end);
    return platform::cp932::Decode(field);
}
