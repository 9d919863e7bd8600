// CP932 conversions keep a descriptor per thread: threads converting at the same time each get
// their own texts back, and a failed conversion leaves nothing behind for the next one.

#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <QString>

#include <atomic>
#include <thread>
#include <vector>

namespace cp932 = platform::cp932;

TEST(Cp932Threads, ThreadsConvertAtTheSameTimeWithoutMixingTheirTexts)
{
    const QString texts[] = {QStringLiteral("だいこん ABC"), QStringLiteral("食品構成表"),
                             QStringLiteral("ｶﾀｶﾅ①"), QStringLiteral("献立é表")};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (const QString& text : texts) {
        threads.emplace_back([&wrong, text] {
            bool expectedOk = false;
            const QByteArray expected = cp932::Encode(text, &expectedOk);
            for (int i = 0; i < 2000; ++i) {
                bool ok = !expectedOk;
                const QByteArray bytes = cp932::Encode(text, &ok);
                if (bytes != expected || ok != expectedOk || cp932::Decode(bytes) != cp932::Decode(expected))
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(Cp932Threads, AFailedConversionDoesNotDisturbTheNext)
{
    bool ok = true;
    EXPECT_EQ(cp932::Encode(QStringLiteral("a😀b"), &ok), QByteArray("ab"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(cp932::Decode(QByteArray("\x82"), &ok), QString()); // a lead byte without its pair
    EXPECT_FALSE(ok);
    EXPECT_EQ(cp932::Encode(QStringLiteral("あA"), &ok), QByteArray("\x82\xa0" "A"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(cp932::Decode(QByteArray("\x82\xa0" "A"), &ok), QStringLiteral("あA"));
    EXPECT_TRUE(ok);
}
