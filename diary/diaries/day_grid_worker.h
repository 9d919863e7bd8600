#pragma once

// The worker that prepares the grid of a diary's day away from the user-interface thread: one
// thread with a connection of its own on the front database (its links and saved queries),
// shared by every diary window and named by CurrentGridThread. A window asks for a day with plain
// values (a TGridRequest); the worker rebuilds the day's lines in w_Grid_Ry_s, every ingredient
// line of the day's dishes with its grams per serving, in one transaction, and answers with a
// TGridDone through a queued signal on the user-interface thread.
//
// The worker reads no object of the windows and holds no pointer to a window, diary or day. It
// writes no log line itself: the line of a failed run travels with the answer, and the service
// writes it on the user-interface thread before it hands the answer on.
//
// w_Grid_Ry_s holds at most one day per diary: a run first deletes the diary's rows. The worker
// reads the work rows of the day (w_D_Ry, w_D_Ry_s) when the request says the day is edited,
// else its stored rows (D_Ry, D_Ry_s). A line counts per serving of its dish (a dish of 0
// servings counts as one) and in grams through its unit; a line whose unit is gone keeps its
// amount in the unit's count, and a dish whose meal is gone gives no lines.
//
// The first window starts the worker (Acquire) and the last one stops it (Release): its thread
// ends and its connection is closed. An import, a restore and the end of the program close every
// window first, so no connection of the worker outlives them.

#include <QMetaType>
#include <QMutex>
#include <QQueue>
#include <QString>
#include <QThread>
#include <QWaitCondition>

namespace db {
class Connection;
}

struct TGridRequest {
    quint64 Ticket = 0;
    int Diary = 0;
    int Ko = 0;
    // The day's work rows are the truth (the day is Edited): the run reads them.
    bool Edited = false;
};

struct TGridDone {
    quint64 Ticket = 0;
    int Diary = 0;
    int Ko = 0;
    bool Edited = false;
    bool Success = false;
    // The log line of a failed run; the service has written it when Done is emitted.
    QString LogLine;
};
Q_DECLARE_METATYPE(TGridDone)

class TDiaryDataCreateThread : public QThread {
    Q_OBJECT
public:
    // The running worker, started for its first user; none without an application context.
    // Every Acquire is matched by a Release.
    static TDiaryDataCreateThread* Acquire();
    // The last user gone, the worker ends its run under way, closes its connection and is freed
    // (answers still queued are delivered first, so their log lines are written). While the
    // shared connection is inside a transaction, the stop waits for the event loop.
    static void Release();

    // Queues a request for the day `Ko` of the diary `Diary`; its ticket, unique in the program.
    // The worker drops requests still queued when it stops.
    quint64 Request(int Diary, int Ko, bool Edited);

    // Connections the worker opened since the program started, and those open now.
    static int ConnectionOpens();
    static int OpenConnections();

    // A run on `con`: the diary's rows deleted, the day's lines inserted and turned into grams,
    // in one transaction. Empty on success, else the log line of the failure (rolled back).
    static QString BuildDayRows(db::Connection& con, const TGridRequest& request);

signals:
    // The answer to a request, on the user-interface thread.
    void Done(const TGridDone& result);

protected:
    void run() override;

private:
    TDiaryDataCreateThread(const QString& frontPath, const QString& viewsDir);
    ~TDiaryDataCreateThread() override;
    // Writes the log line of a run on the user-interface thread and hands the answer on.
    void Deliver(const TGridDone& result);
    // Ends the thread: the run under way finishes, queued requests are dropped.
    void Stop();
    static void StopWhenIdle();

    const QString FFrontPath;
    const QString FViewsDir;
    QMutex FLock;
    QWaitCondition FWake;
    QQueue<TGridRequest> FQueue;
    bool FStopping = false;
    int FUsers = 0;
};

// The worker while a diary window is open; none otherwise.
extern TDiaryDataCreateThread* CurrentGridThread;
