/*
 * Runs requests for a day's grid lines on one background thread and sends each answer back to the
 * thread that created the worker. Request fills a queue under FLock, run empties it and calls
 * BuildDayRows on its own connection, and Deliver logs and emits the answer. Acquire and Release
 * count the users in FUsers without a lock, so both belong on the user-interface thread.
 */
#include "diary/diaries/day_grid_worker.h"

#include "core/app_context.h"
#include "core/error_log.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>

TDiaryDataCreateThread* CurrentGridThread = nullptr;

namespace {

// Atomic because the counters are shared between threads: the worker changes the connection counts
// while other threads may read them.
std::atomic<quint64> gLastTicket{0};
std::atomic<int> gOpens{0};
std::atomic<int> gOpen{0};

const QString kLogPrefix = QStringLiteral("TEditDiary-GridWorksSet-");

} // namespace

TDiaryDataCreateThread::TDiaryDataCreateThread(const QString& frontPath, const QString& viewsDir)
    : FFrontPath(frontPath), FViewsDir(viewsDir)
{
    // A queued signal can carry TGridDone only if Qt knows the type at run time.
    qRegisterMetaType<TGridDone>();
    setObjectName(QStringLiteral("TDiaryDataCreateThread"));
}

TDiaryDataCreateThread::~TDiaryDataCreateThread()
{
    Stop();
}

TDiaryDataCreateThread* TDiaryDataCreateThread::Acquire()
{
    if (!CurrentGridThread) {
        if (!Sorvane)
            return nullptr;
        CurrentGridThread = new TDiaryDataCreateThread(Sorvane->DBName(), Sorvane->ViewsDir());
        CurrentGridThread->start();
    }
    ++CurrentGridThread->FUsers;
    return CurrentGridThread;
}

void TDiaryDataCreateThread::Release()
{
    // With two windows open the first Release leaves one user and returns; the second reaches 0
    // and stops the worker.
    if (!CurrentGridThread || --CurrentGridThread->FUsers > 0)
        return;
    StopWhenIdle();
}

void TDiaryDataCreateThread::StopWhenIdle()
{
    TDiaryDataCreateThread* worker = CurrentGridThread;
    // A window came meanwhile.
    if (!worker || worker->FUsers > 0)
        return;
    // The run under way may wait for the shared connection's transaction to end: never wait for
    // it inside one.
    if (db::Connection* con = SharedConnection(); con && con->TransactionDepth() > 0) {
        // Tries again on the next pass of the event loop. The user count is checked anew then, so
        // a window opened in between keeps the worker.
        QTimer::singleShot(0, &TDiaryDataCreateThread::StopWhenIdle);
        return;
    }
    // Cleared before the answers are delivered: a slot that calls Acquire meanwhile starts a new
    // worker instead of getting the one about to be deleted.
    CurrentGridThread = nullptr;
    worker->Stop();
    // The answers the worker sent before it ended carry their log lines.
    QCoreApplication::sendPostedEvents(worker, QEvent::MetaCall);
    // The destructor calls Stop again, which returns at once because the thread has already ended.
    delete worker;
}

void TDiaryDataCreateThread::Stop()
{
    {
        QMutexLocker lock(&FLock);
        // Set under the lock that run holds while it tests the flag, so the wake-up cannot fall
        // between its test and its wait.
        FStopping = true;
        FQueue.clear();
        FWake.wakeAll();
    }
    // Waits with the lock released, since run needs it to see the flag and leave its loop.
    wait();
}

quint64 TDiaryDataCreateThread::Request(int Diary, int Ko, bool Edited)
{
    const TGridRequest request{++gLastTicket, Diary, Ko, Edited};
    QMutexLocker lock(&FLock);
    FQueue.enqueue(request);
    FWake.wakeOne();
    return request.Ticket;
}

int TDiaryDataCreateThread::ConnectionOpens()
{
    return gOpens;
}

int TDiaryDataCreateThread::OpenConnections()
{
    return gOpen;
}

void TDiaryDataCreateThread::Deliver(const TGridDone& result)
{
    if (!result.Success)
        SVLog(result.LogLine);
    emit Done(result);
}

void TDiaryDataCreateThread::run()
{
    db::Connection con;
    // Opened once for the worker's life; a failed opening is tried again with the next request.
    const auto open = [&] {
        if (con.IsOpen())
            return true;
        ++gOpens;
        // As the shared connection: a link that cannot be applied leaves it open.
        con.OpenFront(FFrontPath, db::OpenMode::ReadWrite, FViewsDir);
        if (con.IsOpen())
            ++gOpen;
        return con.IsOpen();
    };
    open();
    for (;;) {
        TGridRequest request;
        {
            // The lock covers only the queue. During a run it is free, so Request does not block
            // the user interface.
            QMutexLocker lock(&FLock);
            while (!FStopping && FQueue.isEmpty())
                FWake.wait(&FLock);
            // Stopping is tested before the queue is read, so a stop wins over waiting requests.
            if (FStopping)
                break;
            request = FQueue.dequeue();
        }
        TGridDone done;
        done.Ticket = request.Ticket;
        done.Diary = request.Diary;
        done.Ko = request.Ko;
        done.Edited = request.Edited;
        done.LogLine = open() ? BuildDayRows(con, request) : kLogPrefix + QStringLiteral("ADOConnection ERR!");
        done.Success = done.LogLine.isEmpty();
        // The worker object lives in the thread that created it, so the call runs there and not in
        // this thread. The answer is captured by value because the local one ends with this pass
        // of the loop.
        QMetaObject::invokeMethod(this, [this, done] { Deliver(done); }, Qt::QueuedConnection);
    }
    if (con.IsOpen()) {
        con.Close();
        --gOpen;
    }
}

QString TDiaryDataCreateThread::BuildDayRows(db::Connection& con, const TGridRequest& request)
{
    // A writer of w_Grid_Ry_s waits for the work file on the busy time-out, as every writer does.
    db::TransGuard tx(con, {QStringLiteral("w_Grid_Ry_s")});
    if (!tx.ok())
        return kLogPrefix + QStringLiteral("ADOConnection ERR!");
    if (!con.Execute(QStringLiteral("DELETE FROM w_Grid_Ry_s WHERE Diary = ?"), {request.Diary}))
        return kLogPrefix + QStringLiteral("DeleteADOCommandExecute ERR!");
    const QString dishes = request.Edited ? QStringLiteral("w_D_Ry") : QStringLiteral("D_Ry");
    const QString lines = request.Edited ? QStringLiteral("w_D_Ry_s") : QStringLiteral("D_Ry_s");
    // Stores the amount per serving: 300 for a dish of 4 servings gives 75. The inner joins leave
    // out lines without a dish or a meal.
    const QString insert =
        QStringLiteral("INSERT INTO w_Grid_Ry_s (Diary, Ko, meal, meal_sort, Ry, ry_sort, Z_code, PecNo, z_sort, Syoumi, Tanni) "
                       "SELECT T.Diary, T.Ko, T.Meal, m.Sort_No, T.Code, T.sort_no, S.Z_code, S.PecNo, S.sort_no, "
                       "S.Syoumi / (CASE WHEN T.Ninzu > 0 THEN T.Ninzu ELSE 1 END), S.Tanni "
                       "FROM %1 AS T JOIN %2 AS S ON S.Meal = T.Meal AND S.Ry = T.Code AND S.Ko = T.Ko AND S.Diary = T.Diary "
                       "JOIN Meal AS m ON m.Code = S.Meal WHERE T.Diary = ? AND T.Ko = ?")
            .arg(dishes, lines);
    // A line whose unit has no row keeps its amount in the unit's count.
    const QString grams = QStringLiteral("UPDATE w_Grid_Ry_s SET Syoumi = Syoumi * t.jyuuryou FROM tan_m AS t "
                                         "WHERE t.tan_cd = w_Grid_Ry_s.Tanni AND t.PecNo = w_Grid_Ry_s.PecNo "
                                         "AND w_Grid_Ry_s.Diary = ? AND w_Grid_Ry_s.Ko = ?");
    // The order matters, as the second statement multiplies the rows the first one has just
    // inserted: 75 in a unit of 2 grams becomes 150.
    for (const QString& sql : {insert, grams}) {
        if (!con.Execute(sql, {request.Diary, request.Ko}))
            return kLogPrefix + QStringLiteral("InSertADOCommandExecute ERR! ") + sql;
    }
    if (!tx.Commit())
        return kLogPrefix + QStringLiteral("InSertADOCommandExecute ERR! ") + grams;
    return {};
}
