// The fields of the fixed-size export records beyond integers, doubles and CP932 texts:
// single bytes, 4-byte floats, date-times as days since 1899-12-30 and UTF-16LE texts.

#include "core/record_bytes.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <limits>

TEST(RecordBytes, DateTimesAreDaysSinceTheLastDayOf1899)
{
    const struct {
        QDateTime value;
        double days;
    } cases[] = {
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2},
        {QDateTime(QDate(2024, 4, 1), QTime(12, 0)), 45383.5},
        {QDateTime(QDate(2024, 4, 1), QTime(18, 0)), 45383.75},
        // Before that day the whole days count down and the time still adds on.
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeToDays(c.value), c.days) << c.value.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(DaysToDateTime(c.days), c.value) << c.days;
        TRecordWriter w(12);
        w.PutDateTime(4, c.value);
        EXPECT_EQ(TRecordReader(w.Bytes()).DateTime(4), c.value);
    }
    // A number that is no date reads as none; a time that rounds up to midnight is the next day.
    EXPECT_FALSE(DaysToDateTime(1e300).isValid());
    EXPECT_FALSE(DaysToDateTime(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_EQ(DaysToDateTime(1.9999999999), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
}

TEST(RecordBytes, BytesFloatsAndUtf16TextsAtTheirOffsets)
{
    TRecordWriter w(16);
    w.PutByte(0, 0xAB);
    w.PutFloat(1, 1.5f);
    // 8 bytes hold three code units and the terminator: the surrogate pair that would be cut is
    // left out whole.
    w.PutText16(5, 8, QStringLiteral("ab") + QString::fromUcs4(U"\U0001F35A"));
    const QByteArray b = w.Bytes();
    EXPECT_EQ(b.mid(0, 5), QByteArray::fromHex("AB0000C03F"));
    EXPECT_EQ(b.mid(5, 8), QByteArray::fromHex("6100620000000000"));
    const TRecordReader r(b);
    EXPECT_EQ(r.Byte(0), 0xAB);
    EXPECT_EQ(r.Float(1), 1.5f);
    EXPECT_EQ(r.Text16(5, 8), QStringLiteral("ab"));
    // A whole pair that fits stays; beyond the end everything reads as nothing.
    TRecordWriter pair(10);
    pair.PutText16(0, 10, QStringLiteral("日") + QString::fromUcs4(U"\U0001F35A"));
    EXPECT_EQ(TRecordReader(pair.Bytes()).Text16(0, 10), QStringLiteral("日") + QString::fromUcs4(U"\U0001F35A"));
    EXPECT_EQ(r.Byte(16), 0);
    EXPECT_EQ(r.Text16(20, 4), QString());
}
