/*
 * Builds the program-wide objects in one fixed order and takes them down in reverse. Steps lays
 * out that order, Start walks it and passes the steps chosen by a bit mask to Make, and a part
 * that needs undoing pushes a closure on FFree. The destructor and CloseDataFiles pop those
 * closures from the back, so an object goes before the ones it was built on. The context comes
 * first because the later parts reach it through the global Sorvane.
 */
#include "core/program_objects.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/main_frame.h"
#include "core/master_lists.h"
#include "core/messages.h"
#include "core/nutrient_properties.h"
#include "core/start_error.h"
#include "core/start_recovery.h"

#include <QDir>

#include <utility>

TProgramObjects::TProgramObjects(const QString& selfPath, const QString& userHivePath, IMainFrame* frame)
    : FSelfPath(selfPath), FUserHive(userHivePath), FFrame(frame)
{
    if (FFrame)
        SetProgramMainFrame(FFrame);
}

TProgramObjects::~TProgramObjects()
{
    // Each closure is taken off the list before it runs, so no entry can run twice.
    while (!FFree.empty()) {
        const std::function<void()> free = std::move(FFree.back());
        FFree.pop_back();
        free();
    }
    if (FFrame)
        SetProgramMainFrame(nullptr);
}

void TProgramObjects::AddStore(TStore store)
{
    FStores.push_back(std::move(store));
}

// Needs the shared connection, from which the object is built. The closure holds references to the
// owner member and the global pointer, and clears the global first so that it never points at a
// destroyed object.
template <class T>
void TProgramObjects::MakeTable(std::unique_ptr<T>& owner, T*& global)
{
    owner = std::make_unique<T>(ReadConnection());
    global = owner.get();
    FFree.push_back([&owner, &global] {
        global = nullptr;
        owner.reset();
    });
}

// The log is placed in the folder the context reports, so the context is made first. One closure
// frees both, and it must stay the first entry of FFree because CloseDataFiles keeps exactly that
// one.
void TProgramObjects::MakeContext()
{
    FContext = std::make_unique<TSorvane>(FSelfPath, FUserHive);
    Sorvane = FContext.get();
    Sorvane->SetMainFrame(FFrame);
    FLog = std::make_unique<TSVErr>(Sorvane->DBDirectry());
    SVErr = FLog.get();
    FFree.push_back([this] {
        // The files are compacted once every connection of the program is closed, while the
        // log still takes its lines; the end line comes last. The end is clean then.
        if (FCompact) {
            Sorvane->CompactDB();
            MarkCleanEnd(Sorvane->DBDirectry());
        }
        // SVErr is cleared only after the context is destroyed, so the log outlives it.
        Sorvane->SetMainFrame(nullptr);
        Sorvane = nullptr;
        FContext.reset();
        SVErr = nullptr;
        FLog.reset();
    });
}

std::vector<TProgramObjects::TStep> TProgramObjects::Steps() const
{
    // The order of this list decides, not the bit values: poRecalc has a high bit but runs right
    // after the connection. A part without a message leaves the previous text showing.
    std::vector<TStep> steps{
        {poContext, QStringLiteral("Initializing Program...."), true},
        {poWorks, QStringLiteral("Initializing Works...."), true},
        {poDataFiles, {}, false},
        {poConnection, {}, true},
        {poRecalc, {}, false},
        {poPropertys, QStringLiteral("Loading Propertys...."), true},
        {poIBPropertys, {}, true},
        {poLists, {}, false},
        {poClipBord, {}, false},
        {poCalcBase, {}, true},
    };
    // Each store is a step of its own under the one bit poStores, so all parts with two stores
    // count 6 + 2 = 8 steps. The steps point into FStores, which must not grow while they are in
    // use.
    for (const TStore& store : FStores)
        steps.push_back({poStores, store.Message, true, &store});
    steps.push_back({poStamps, {}, false});
    return steps;
}

void TProgramObjects::Make(const TStep& step)
{
    switch (step.Part) {
    case poContext:
        MakeContext();
        break;
    case poWorks:
        Sorvane->ClearWorks();
        break;
    case poDataFiles:
        Sorvane->OpenDummy();
        FFree.push_back([] { Sorvane->CloseDummy(); });
        break;
    case poConnection: {
        const db::Status s = Sorvane->CreateConnection();
        // Recorded before the check below, so CloseConnection also runs after a failed connect.
        FFree.push_back([] { Sorvane->CloseConnection(); });
        // Without the shared connection no window or document can work.
        if (!SharedConnection())
            throw TStartError(
                msg::DatabaseFileFailed.arg(QDir::toNativeSeparators(Sorvane->DBName()), DatabaseFailureCause(s)));
        break;
    }
    case poRecalc:
        // Reculc works on the shared connection and returns success at once when no changed rates
        // are waiting. A failure only warns, and the start goes on.
        if (!Sorvane->Reculc())
            ShowWarning(msg::RecalcFailed);
        break;
    case poPropertys:
        MakeTable(FPropertys, NutritionPropertys);
        break;
    case poIBPropertys:
        MakeTable(FIBPropertys, IBNutritionPropertys);
        break;
    case poLists:
        MakeTable(FGunList, GunList);
        MakeTable(FTouList, TouList);
        MakeTable(FZinList, ZinList);
        MakeTable(FMealList, MealTable);
        break;
    case poClipBord:
        FClipBord = std::make_unique<TSVClipBord>();
        SVClipBord = FClipBord.get();
        FFree.push_back([this] {
            SVClipBord = nullptr;
            FClipBord.reset();
        });
        break;
    case poCalcBase:
        Sorvane->LoadCalcBaseSeting();
        break;
    case poStores:
        // Free is recorded only once Create has returned, so a store that throws is not freed
        // through this list.
        step.Store->Create(Sorvane->DBName());
        FFree.push_back(step.Store->Free);
        break;
    case poStamps:
        Sorvane->LoadStamp();
        break;
    }
}

void TProgramObjects::Start(TParts parts, const TStartView& view)
{
    // Noted before anything is made, so that after a failed start ReopenDataFiles still asks for
    // every requested part.
    FParts |= parts;
    for (const TStep& step : Steps()) {
        if (!(parts & step.Part))
            continue;
        if (!step.Message.isEmpty() && view.Message)
            view.Message(step.Message);
        Make(step);
        if (step.EndsStep && view.Step)
            view.Step();
    }
}

int TProgramObjects::StepCount(TParts parts) const
{
    int count = 0;
    for (const TStep& step : Steps())
        count += (parts & step.Part) && step.EndsStep ? 1 : 0;
    return count;
}

void TProgramObjects::CloseDataFiles()
{
    // The context, when it was made, is the first object and stays with the error log.
    const size_t kept = FContext ? 1 : 0;
    while (FFree.size() > kept) {
        const std::function<void()> free = std::move(FFree.back());
        FFree.pop_back();
        free();
    }
}

// Call CloseDataFiles first: Start does not check whether a part already exists and would make it
// a second time.
QString TProgramObjects::ReopenDataFiles(const TStartView& view)
{
    try {
        if (FContext) {
            Sorvane->GetMaxPecNo();
            // The context survived the close, so its bit is masked out; all other parts asked for
            // earlier run again, including the clearing of the work databases.
            Start(FParts & ~TParts(poContext), view);
        } else {
            Start(FParts, view);
        }
    } catch (const TStartError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

TBackupSet TProgramObjects::BackupSet() const
{
    return FContext ? FContext->BackupSet() : InstallationBackupSet(FSelfPath);
}
