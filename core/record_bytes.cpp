/*
 * Converts typed values to and from fields at fixed byte offsets of a record. Numeric writes go
 * through Put after conversion to little-endian and numeric reads through Get, while date-times
 * travel as doubles through the two day-count functions. A field that does not fit is dropped
 * whole when written, but its missing bytes count as zero when read. No position is kept, so
 * fields may be handled in any order.
 */
#include "core/record_bytes.h"

#include "platform/cp932.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const QDate kDayZero(1899, 12, 30);
constexpr double kMsecsPerDay = 86400000.0;

} // namespace

// Noon on 1900-01-01 gives 2 + 0.5 = 2.5. Midnight of day zero itself gives 0, the same as an
// empty value, and therefore reads back as empty.
double DateTimeToDays(const QDateTime& value)
{
    if (!value.isValid())
        return 0;
    const double days = double(kDayZero.daysTo(value.date()));
    const double fraction = value.time().msecsSinceStartOfDay() / kMsecsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime DaysToDateTime(double days)
{
    // Beyond the year 9999 either way, or not a number: no date.
    if (days == 0 || !std::isfinite(days) || std::fabs(days) > 3e6)
        return {};
    // Truncation goes toward zero and the fraction loses its sign, matching DateTimeToDays: -1.25
    // splits into day -1 and 0.25, which is 21600000 ms or 6:00.
    const double whole = std::trunc(days);
    const qint64 msecs = qint64(std::llround(std::fabs(days - whole) * kMsecsPerDay));
    QDate date = kDayZero.addDays(qint64(whole));
    // A fraction such as 0.999999999999 rounds to 86400000 ms, which QTime cannot hold. The next
    // day is right for negative numbers too, because the time always counts forward from its date.
    if (msecs >= qint64(kMsecsPerDay)) // rounded up to the next midnight
        return QDateTime(date.addDays(1), QTime(0, 0));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

void TRecordWriter::Put(int offset, const void* data, int size)
{
    // A field is written completely or not at all: four bytes at offset 8 of a 10-byte record
    // change nothing, while at offset 6 they just fit.
    if (offset < 0 || offset + size > bytes_.size())
        return;
    std::memcpy(bytes_.data() + offset, data, size_t(size));
}

void TRecordWriter::PutByte(int offset, uint8_t value)
{
    Put(offset, &value, sizeof value);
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

void TRecordWriter::PutFloat(int offset, float value)
{
    static_assert(sizeof(float) == 4);
    uint32_t bits = 0;
    // The byte order is changed on the integer image of the float, so the bit pattern is kept
    // exactly.
    std::memcpy(&bits, &value, sizeof bits);
    const uint32_t le = qToLittleEndian(bits);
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

void TRecordWriter::PutDateTime(int offset, const QDateTime& value)
{
    PutDouble(offset, DateTimeToDays(value));
}

void TRecordWriter::PutText(int offset, int size, const QString& text)
{
    // One byte is reserved for the terminator, so a size of 1 stores an empty text.
    if (size <= 0)
        return;
    const QByteArray bytes = platform::cp932::Truncate(platform::cp932::Encode(text), size - 1);
    // The whole field is written, zeros included, so a shorter text leaves nothing of a longer one
    // written there before. The copy relies on Truncate keeping to size - 1 bytes.
    QByteArray field(size, '\0');
    std::memcpy(field.data(), bytes.constData(), size_t(bytes.size()));
    Put(offset, field.constData(), size);
}

void TRecordWriter::PutText16(int offset, int size, const QString& text)
{
    // A size of 9 gives 9 / 2 - 1 = 3 units, leaving three zero bytes at the end; a size below 2
    // has no room for the terminator and writes nothing.
    const int units = size / 2 - 1;
    if (units < 0)
        return;
    QString cut = text.left(units);
    // A high surrogate at the end has lost its partner to the cut.
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    QByteArray field(size, '\0');
    for (int i = 0; i < cut.size(); ++i)
        qToLittleEndian(char16_t(cut[i].unicode()), field.data() + 2 * i);
    Put(offset, field.constData(), size);
}

void TRecordReader::Get(int offset, void* data, int size) const
{
    // Zeroing first lets a field that runs past the end keep its low bytes: an Int32 with only 34
    // 12 left reads as 0x1234.
    std::memset(data, 0, size_t(size));
    if (offset < 0 || offset >= bytes_.size())
        return;
    std::memcpy(data, bytes_.constData() + offset, size_t(std::min<qsizetype>(size, bytes_.size() - offset)));
}

uint8_t TRecordReader::Byte(int offset) const
{
    uint8_t v = 0;
    Get(offset, &v, sizeof v);
    return v;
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

float TRecordReader::Float(int offset) const
{
    uint32_t bits = 0;
    Get(offset, &bits, sizeof bits);
    bits = qFromLittleEndian(bits);
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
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

QDateTime TRecordReader::DateTime(int offset) const
{
    return DaysToDateTime(Double(offset));
}

QString TRecordReader::Text(int offset, int size) const
{
    if (offset < 0 || size <= 0 || offset >= bytes_.size())
        return {};
    QByteArray field = bytes_.mid(offset, size);
    // Without a zero byte the whole field is text, up to the end of the record.
    const qsizetype end = field.indexOf('\0');
    if (end >= 0)
        field.truncate(end);
    return platform::cp932::Decode(field);
}

QString TRecordReader::Text16(int offset, int size) const
{
    if (offset < 0 || size <= 0 || offset >= bytes_.size())
        return {};
    QByteArray field = bytes_.mid(offset, size);
    // When the record ends inside a code unit, the dropped high byte was zero: a lone 41 becomes
    // 41 00, the letter A. In a complete field of odd size the last byte is ignored instead.
    if (field.size() % 2 != 0 && field.size() < size)
        field.append('\0');
    QString text;
    for (qsizetype i = 0; i + 1 < field.size(); i += 2) {
        const char16_t unit = qFromLittleEndian<char16_t>(field.constData() + i);
        if (unit == 0)
            break;
        text += QChar(unit);
    }
    return text;
}
