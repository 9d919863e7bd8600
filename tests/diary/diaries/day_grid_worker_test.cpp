// The grid worker: the lines of a day in w_Grid_Ry_s, grams per serving, from the stored or the
// work rows; failures logged on the user-interface thread; a transaction of the shared connection
// waited for; its connection closed with its last user.

#include "diary/diaries/day_grid_worker.h"
#include "platform/db/connection.h"

#include "diary_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

const QDate kMay1(2024, 5, 1);
const QDate kMay2(2024, 5, 2);
constexpr int kPiece = 7; // 個 of 150 g
constexpr int kNoUnit = 9;  // a unit without a row
constexpr int kNoMeal = 8;  // a meal without a row

class GridWorkerTest : public DiaryTest {
protected:
    void SetUp() override
    {
        DiaryTest::SetUp();
        if (HasFatalFailure())
            return;
        worker = TDiaryDataCreateThread::Acquire();
        ASSERT_NE(worker, nullptr);
    }
    void TearDown() override
    {
        if (worker)
            TDiaryDataCreateThread::Release();
        DiaryTest::TearDown();
    }
    // Asks for a day and waits for its answer.
    TGridDone Run(int diary, int ko, bool edited)
    {
        QSignalSpy spy(worker, &TDiaryDataCreateThread::Done);
        const quint64 ticket = worker->Request(diary, ko, edited);
        TGridDone done;
        const bool answered = QTest::qWaitFor(
            [&] {
                for (const QList<QVariant>& args : spy) {
                    if (args.at(0).value<TGridDone>().Ticket == ticket) {
                        done = args.at(0).value<TGridDone>();
                        return true;
                    }
                }
                return false;
            },
            10000);
        EXPECT_TRUE(answered);
        return done;
    }
    QStringList Grid(int diary)
    {
        return Rows(QStringLiteral("SELECT Ko, meal, meal_sort, Ry, ry_sort, PecNo, z_sort, Syoumi, Tanni FROM w_Grid_Ry_s "
                                   "WHERE Diary = ? ORDER BY Ko, meal_sort, ry_sort, z_sort"),
                    {diary});
    }

    TDiaryDataCreateThread* worker = nullptr;
};

} // namespace

TEST_F(GridWorkerTest, TheLinesOfADayPerServingInGrams)
{
    AddUnit(kPotato, kPiece, QStringLiteral("個"), 150);
    // Diary 20, day 15: lunch of two servings (grams, pieces, a unit without a row), a breakfast
    // of no servings, a dish of a meal without a row. Its work rows hold other amounts.
    StoreDay(20, 15, kMay1,
             {{kLunch, 15, 1, QStringLiteral("粉ふき芋"), 2, {{kPotato, 100, 110, 1}, {kPotato, 2, 2, kPiece}, {kOnion, 3, 3, kNoUnit}}},
              {kBreakfast, 16, 1, QStringLiteral("ご飯"), 0, {{kRice, 150, 150, 1}}},
              {kNoMeal, 17, 1, QStringLiteral("夜食"), 1, {{kRice, 80, 80, 1}}}});
    Exec(QStringLiteral("INSERT INTO w_D_Ry (Diary, Ko, Code, sort_no, Meal, Name, Ninzu) VALUES (20, 15, 15, 1, 2, '粉ふき芋', 1)"));
    Exec(QStringLiteral("INSERT INTO w_D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                        "SELECT 20, 15, 2, 15, 0, Code, PecNo, 300, 330, 1 FROM zmst WHERE PecNo = ?"),
         {kPotato});
    // Day 16 of diary 20 has no dishes; diary 21 has a day 15 of its own.
    StoreDay(20, 16, kMay2, {});
    StoreDay(21, 15, kMay1, {{kDinner, 15, 1, QStringLiteral("ご飯"), 1, {{kRice, 200, 200, 1}}}});

    const QString rice = QString::number(kRice);
    const QString potato = QString::number(kPotato);
    const QString onion = QString::number(kOnion);
    const QStringList storedDay15{QStringLiteral("15|1|1|16|1|") + rice + QStringLiteral("|0|150|1"),
                                  QStringLiteral("15|2|2|15|1|") + potato + QStringLiteral("|0|50|1"),
                                  QStringLiteral("15|2|2|15|1|") + potato + QStringLiteral("|1|150|7"),
                                  QStringLiteral("15|2|2|15|1|") + onion + QStringLiteral("|2|1.5|9")};
    const QStringList diary21{QStringLiteral("15|4|4|15|1|") + rice + QStringLiteral("|0|200|1")};
    const struct {
        const char* name;
        int diary;
        int ko;
        bool edited;
        QStringList diary20;
        QStringList diary21;
    } cases[] = {
        // Per serving (0 servings count as one), pieces in grams, a unit without a row in its
        // count, nothing of a meal without a row.
        {"stored day", 20, 15, false, storedDay15, {}},
        {"edited day reads the work rows", 20, 15, true, {QStringLiteral("15|2|2|15|1|") + potato + QStringLiteral("|0|300|1")}, {}},
        {"a second day replaces the first", 20, 16, false, {}, {}},
        {"the same day again", 20, 15, false, storedDay15, {}},
        {"another diary stands beside it", 21, 15, false, storedDay15, diary21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TGridDone done = Run(c.diary, c.ko, c.edited);
        EXPECT_TRUE(done.Success) << done.LogLine.toStdString();
        EXPECT_EQ(done.Diary, c.diary);
        EXPECT_EQ(done.Ko, c.ko);
        EXPECT_EQ(Grid(20), c.diary20);
        EXPECT_EQ(Grid(21), c.diary21);
    }
    // One connection for every run.
    EXPECT_EQ(TDiaryDataCreateThread::OpenConnections(), 1);
}

TEST_F(GridWorkerTest, AFailedRunIsLoggedOnceKeepsTheEarlierRowsAndStillAnswers)
{
    StoreDay(20, 15, kMay1, {{kLunch, 15, 1, QStringLiteral("ご飯"), 1, {{kRice, 150, 150, 1}}}});
    StoreDay(20, 16, kMay2, {{kLunch, 15, 1, QStringLiteral("ご飯"), 1, {{kRice, 90, 90, 1}}}});
    ASSERT_TRUE(Run(20, 15, false).Success);
    const QStringList before = Grid(20);
    ASSERT_EQ(before.size(), 1);
    // The work file refuses the lines of day 16, for the worker's connection too.
    Exec(QStringLiteral("CREATE TRIGGER SVWorks.refuse_day16 BEFORE INSERT ON w_Grid_Ry_s WHEN NEW.Ko = 16 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const int linesBefore = LogLines().size();

    const TGridDone done = Run(20, 16, false);
    EXPECT_FALSE(done.Success);
    EXPECT_TRUE(done.LogLine.startsWith(QStringLiteral("TEditDiary-GridWorksSet-InSertADOCommandExecute ERR! INSERT INTO w_Grid_Ry_s")))
        << done.LogLine.toStdString();
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), linesBefore + 1);
    EXPECT_TRUE(lines.last().contains(QStringLiteral("TEditDiary-GridWorksSet-InSertADOCommandExecute ERR!")));
    EXPECT_EQ(Grid(20), before);
}

TEST_F(GridWorkerTest, ATransactionOfTheSharedConnectionDelaysARunWithoutFailingIt)
{
    StoreDay(20, 15, kMay1, {{kLunch, 15, 1, QStringLiteral("ご飯"), 1, {{kRice, 150, 150, 1}}}});
    // The shared connection holds the work file for 200 ms.
    auto tx = std::make_unique<db::TransGuard>(Con(), QStringList{QStringLiteral("w_CalcData")});
    ASSERT_TRUE(tx->ok());
    bool committed = false;
    bool answeredBeforeCommit = false;
    QTimer::singleShot(200, [&] {
        committed = tx->Commit().ok();
        tx.reset();
    });
    QObject::connect(worker, &TDiaryDataCreateThread::Done, worker, [&] { answeredBeforeCommit = !committed; });
    const TGridDone done = Run(20, 15, false);
    EXPECT_TRUE(done.Success) << done.LogLine.toStdString();
    EXPECT_TRUE(committed);
    EXPECT_FALSE(answeredBeforeCommit);
    EXPECT_EQ(Grid(20).size(), 1);
}

TEST_F(GridWorkerTest, TheLastUserClosesTheConnection)
{
    // A second user shares the worker and its connection.
    ASSERT_EQ(TDiaryDataCreateThread::Acquire(), worker);
    ASSERT_TRUE(Run(20, 15, false).Success);
    const int opens = TDiaryDataCreateThread::ConnectionOpens();
    TDiaryDataCreateThread::Release();
    EXPECT_EQ(CurrentGridThread, worker);
    EXPECT_EQ(TDiaryDataCreateThread::OpenConnections(), 1);

    TDiaryDataCreateThread::Release();
    worker = nullptr;
    EXPECT_EQ(CurrentGridThread, nullptr);
    EXPECT_EQ(TDiaryDataCreateThread::OpenConnections(), 0);
    EXPECT_EQ(TDiaryDataCreateThread::ConnectionOpens(), opens);

    // Inside a transaction of the shared connection the worker is stopped once it has ended.
    ASSERT_NE(TDiaryDataCreateThread::Acquire(), nullptr);
    {
        db::TransGuard tx(Con(), {QStringLiteral("w_CalcData")});
        TDiaryDataCreateThread::Release();
        EXPECT_NE(CurrentGridThread, nullptr);
        ASSERT_TRUE(tx.Commit());
    }
    EXPECT_TRUE(QTest::qWaitFor([] { return CurrentGridThread == nullptr; }, 5000));
    EXPECT_EQ(TDiaryDataCreateThread::OpenConnections(), 0);
}
