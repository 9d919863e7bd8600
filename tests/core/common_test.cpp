/*
 * Tests the small shared routines: key filters for edit fields, month lengths, number checks,
 * divisors, MD5 digests, waiting and message boxes. The filters run through Passed, which collects
 * the accepted keys; the message boxes run through a TestDialogs handler that answers in place of
 * a user.
 */
#include "core/common.h"
#include "support/test_dialogs.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

using Filter = void (*)(const QString&, QChar&);

// Runs a filter over every key of `keys`; returns the keys that went through.
QString Passed(Filter filter, const QString& text, const QString& keys)
{
    QString out;
    for (QChar k : keys) {
        // A filter rejects a key by setting it to null through the reference. `text` stays the
        // same for every key, so accepted keys do not affect the ones after them.
        QChar key = k;
        filter(text, key);
        if (!key.isNull())
            out += key;
    }
    return out;
}

} // namespace

TEST(KeyFilters, LetThroughWhatTheirEditAccepts)
{
    // Backspace and Enter must pass every filter, or the field could not be corrected or left by
    // keyboard.
    const QString controls = QString(QChar(kKeyBackspace)) + QChar(kKeyEnter);
    const QString all = QStringLiteral("09-.a/?:<!\"#$%&*+=\\^@あ") + controls;
    EXPECT_EQ(Passed(FilterSymbolKey, {}, all), QStringLiteral("09-.a:<あ") + controls);
    EXPECT_EQ(Passed(FilterSignedIntKey, {}, all), QStringLiteral("09-") + controls);
    EXPECT_EQ(Passed(FilterIntKey, {}, all), QStringLiteral("09") + controls);
    // The decimal point depends on the text already there: "12" has none and accepts one, "1.2"
    // rejects a second but still takes the digit.
    EXPECT_EQ(Passed(FilterDecimalKey, QStringLiteral("12"), all), QStringLiteral("09.") + controls);
    EXPECT_EQ(Passed(FilterDecimalKey, QStringLiteral("1.2"), QStringLiteral(".5")), QStringLiteral("5"));

    // The half after a surrogate lead passes unexamined.
    const QString emoji = QStringLiteral("\U0001F600");
    EXPECT_EQ(Passed(FilterSymbolKey, {}, emoji + QStringLiteral("/")), emoji);
}

TEST(CommonRoutines, MonthsNumbersAndDivisors)
{
    // Century years are leap years only if 400 divides them, so 1900 has 28 days in February and
    // 2000 has 29.
    EXPECT_EQ(GetMonthDays(1900, 2), 28);
    EXPECT_EQ(GetMonthDays(2000, 2), 29);
    EXPECT_EQ(GetMonthDays(2024, 2), 29);
    EXPECT_EQ(GetMonthDays(2023, 11), 30);
    EXPECT_EQ(GetMonthDays(2023, 12), 31);

    struct Case {
        const char* text;
        bool numeric;
    };
    const Case cases[] = {{"12", true},   {"-7", true},    {"12.5", true},   {"-0.25", true},
                          {"12a5", true}, {"12aa5", false}, {"1.2.3", false}, {"abc", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsNumeric(QString::fromLatin1(c.text)), c.numeric) << c.text;

    EXPECT_EQ(GreatestCommonDivisor(12, 18), 6);
    EXPECT_EQ(GreatestCommonDivisor(18, 12), 6);
    EXPECT_EQ(GreatestCommonDivisor(7, 7), 7);
    EXPECT_EQ(ChooseStr(false, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));
}

TEST(CommonRoutines, Md5OfKnownVectors)
{
    // This is the digest of empty input, expected again for the empty file below.
    EXPECT_EQ(MD5OfBuffer(QByteArray()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(MD5OfBuffer(QByteArray("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(MD5OfBuffer(QByteArray("The quick brown fox jumps over the lazy dog")),
              QStringLiteral("9e107d9d372bb6826bd81d3542a419d6"));

    QTemporaryDir dir;
    QFile empty(dir.filePath(QStringLiteral("empty")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(MD5OfFile(empty.fileName()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    QFile big(dir.filePath(QStringLiteral("big")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    const QByteArray content(20000, 'x'); // more than two blocks
    big.write(content);
    // QFile buffers its writes; closing makes sure that all 20000 bytes are in the file before it
    // is read.
    big.close();
    EXPECT_EQ(MD5OfFile(big.fileName()), MD5OfBuffer(content));
    // A file that cannot be read gives an empty string, which differs from the digest of an empty
    // file.
    EXPECT_EQ(MD5OfFile(dir.filePath(QStringLiteral("missing"))), QString());
}

TEST(CommonRoutines, WaitReturnsAtLeastTheTimeAsked)
{
    // Only the lower limit is checked, as the system may let a wait run longer.
    EXPECT_GE(WaitMSec(5), 5);
}

TEST(MessageBoxes, GoThroughTheHandlerWithTheirKind)
{
    TMsgKind seen{};
    QString text;
    // The handler answers with the default button, so the results below also prove that the
    // default is passed on. It refers to `seen` and `text`, which are declared first and so
    // outlive it.
    TestDialogs dialogs([&](TMsgKind kind, const QString& msg, TMsgButtons, TMsgButton def) {
        seen = kind;
        text = msg;
        return def == mbNo ? int(mrNo) : int(mrYes);
    });
    EXPECT_EQ(ShowConfirm(QStringLiteral("a\rb"), mbYes | mbNo, mbNo), mrNo);
    EXPECT_EQ(seen, TMsgKind::Confirm);
    EXPECT_EQ(MessageBoxText(text), QStringLiteral("a\nb"));
    EXPECT_EQ(ShowWarning(QStringLiteral("w"), mbYes | mbNo, mbYes), mrYes);
    EXPECT_EQ(seen, TMsgKind::Warning);
}
