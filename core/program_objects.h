#pragma once

// The program-wide objects behind the global references: the application context (Sorvane),
// the error log (SVErr), the nutrient property tables, the master lists, the internal clipboard
// and the document stores of the areas above core. They are made in one start order and freed
// in reverse. The main window makes all of them behind its splash window; a test context makes
// the parts it needs, in the same order.

#include "core/backup_file.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class IMainFrame;
class TGunList;
class TIBNutritionPropertys;
class TNutritionPropertys;
class TSorvane;
class TSVClipBord;
class TSVErr;
class TTouList;
class TZinList;

class TProgramObjects {
public:
    // The parts of the start, in their order.
    enum TPart : unsigned {
        poContext = 1u << 0,     // the application context, then the error log in its folder
        poWorks = 1u << 1,       // fresh front and work databases from their templates
        poDataFiles = 1u << 2,   // the keep-open connections of the data files
        poConnection = 1u << 3,  // the shared connection
        poPropertys = 1u << 4,   // the nutrient property table
        poIBPropertys = 1u << 5, // the intake-standard property table
        poLists = 1u << 6,       // the food-group and the two exchange-group master lists
        poClipBord = 1u << 7,    // the internal clipboard
        poCalcBase = 1u << 8,    // the calculation base setting
        poStores = 1u << 9,      // the document stores, in the order they were added
        // A recalculation of prepared amounts that a crash left pending (right after the
        // shared connection); one that fails is told and stays pending.
        poRecalc = 1u << 10,
        poStamps = 1u << 11,     // the names of the stamp boxes (after the stores)
    };
    using TParts = unsigned;
    static constexpr TParts AllParts = (1u << 12) - 1;

    // The document store of an area above core: the text the splash shows before it, what makes
    // it over the front database `db` (a store that cannot load throws TStartError) and what
    // frees it again.
    struct TStore {
        QString Message;
        std::function<void(const QString& db)> Create;
        std::function<void()> Free;
    };

    // What a start shows while it runs: a new text, and one more of StepCount() steps done.
    struct TStartView {
        std::function<void(const QString& message)> Message;
        std::function<void()> Step;
    };

    // The objects of the installation that holds the program file `selfPath`, with the user
    // settings in `userHivePath` (the user's own when empty) and the main window `frame` (none
    // in tests). Nothing is made yet.
    TProgramObjects(const QString& selfPath, const QString& userHivePath = {}, IMainFrame* frame = nullptr);
    // Frees what was made, in reverse order: the stores and tables, the connections, then the
    // compaction of the files (when asked), the context and last the error log, whose end line
    // thus follows every other line of the run.
    ~TProgramObjects();
    TProgramObjects(const TProgramObjects&) = delete;
    TProgramObjects& operator=(const TProgramObjects&) = delete;

    // A store for the part poStores; stores are made in the order they are added.
    void AddStore(TStore store);
    // Makes the `parts` in start order. A failing part throws (TStartError, or what the part
    // throws); what was made before stays until the objects are freed.
    void Start(TParts parts = AllParts, const TStartView& view = {});
    // The steps that a start of `parts` shows.
    int StepCount(TParts parts = AllParts) const;
    // Compacts the database files when the objects are freed, after the connections are closed
    // (the end of the program).
    void CompactAtEnd() { FCompact = true; }

    // A restore replaces the data files under the running program. CloseDataFiles frees, in
    // reverse order, every object made after the context and the error log (the stores, the
    // clipboard, the tables and lists, the shared and keep-open connections), so that nothing
    // holds a data file. ReopenDataFiles makes them again through the parts of the start that
    // made them: the highest food number is read again first; after a start that failed before
    // the context existed, the whole start runs. A failing part is returned as its message
    // (empty when all went well); what was made before it stays until the next CloseDataFiles
    // or the end.
    void CloseDataFiles();
    QString ReopenDataFiles(const TStartView& view = {});
    // The data files of the installation, from the context or, without one, from the settings.
    TBackupSet BackupSet() const;

private:
    // One part of the start: the text shown before it, and whether a step of the view ends
    // with it; `Store` for the part of one store.
    struct TStep {
        TPart Part;
        QString Message;
        bool EndsStep;
        const TStore* Store = nullptr;
    };
    std::vector<TStep> Steps() const;
    // Makes the part of the step and records how it is freed.
    void Make(const TStep& step);
    void MakeContext();
    // Makes an object that reads itself from the shared connection and points its global
    // reference at it.
    template <class T>
    void MakeTable(std::unique_ptr<T>& owner, T*& global);

    QString FSelfPath;
    QString FUserHive;
    IMainFrame* FFrame;
    bool FCompact = false;
    // The parts asked of Start.
    TParts FParts = 0;
    std::vector<TStore> FStores;
    // How to free what was made, in the order it was made.
    std::vector<std::function<void()>> FFree;
    std::unique_ptr<TSorvane> FContext;
    std::unique_ptr<TSVErr> FLog;
    std::unique_ptr<TNutritionPropertys> FPropertys;
    std::unique_ptr<TIBNutritionPropertys> FIBPropertys;
    std::unique_ptr<TGunList> FGunList;
    std::unique_ptr<TTouList> FTouList;
    std::unique_ptr<TZinList> FZinList;
    std::unique_ptr<TSVClipBord> FClipBord;
};
