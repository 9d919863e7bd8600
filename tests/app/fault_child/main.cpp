// Writes the way the program writes, over and over, until it is killed: the crash-recovery test
// runs it as a child process, kills it at random moments and then checks every file and
// document. Each run starts the program's objects as the program does (so a start after a kill
// is exercised too) and prints "ready" once it writes.
//
//   sv_fault_child <installation root> <kind> <ingredient number> <dish code> <dish line ingredient>
//
// kinds: ingredient (the editor's save with a changed refuse rate, and the recalculation when
// the selection window closes), dish (the dish editor's save), folder (new folders with a dish
// inside, then the folder deleted), log (lines of the error log), exit (a whole start and end
// with the compaction).
#include "app/program_stores.h"
#include "core/app_context.h"
#include "core/document_store.h"
#include "core/error_log.h"
#include "core/program_objects.h"
#include "fault_child/fault_writes.h"
#include "food/dishes/dish_store.h"
#include "food/ingredients/ingredient_writer.h"
#include "support/test_dialogs.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

struct Args {
    QString root;
    QString kind;
    int pecNo = 0;
    int dish = 0;
    int linePecNo = 0;
};

std::unique_ptr<TProgramObjects> Start(const Args& a, bool compactAtEnd = false)
{
    auto objects = std::make_unique<TProgramObjects>(a.root + QStringLiteral("/bin/SorvaneRVK"),
                                                     a.root + QStringLiteral("/home/user.ini"));
    AddProgramStores(*objects);
    if (compactAtEnd)
        objects->CompactAtEnd();
    objects->Start();
    return objects;
}

void Ready()
{
    std::puts("ready");
    std::fflush(stdout);
}

[[noreturn]] void Ingredients(const Args& a)
{
    for (int round = 0;; ++round) {
        TZaiWriter(SharedConnection()).Save(a.pecNo, faultwrites::Ingredient(faultwrites::RefuseOfRound(round)));
        if (round % 3 == 2)
            Sorvane->Reculc();
    }
}

[[noreturn]] void Dishes(const Args& a)
{
    auto* dish = static_cast<TRyouriFile*>(RyouriFiles->GetItem(a.dish));
    for (int generation = 1;; ++generation)
        dish->Save(faultwrites::Dish(generation, a.linePecNo));
}

[[noreturn]] void Folders(const Args& a)
{
    TSVFile* root = RyouriFiles->Items().File(0);
    for (int round = 1;; ++round) {
        TSVFile* top = RyouriFiles->CreateNewFolder(root);
        TSVFile* inner = top ? RyouriFiles->CreateNewFolder(top) : nullptr;
        TSVFile* deepest = inner ? RyouriFiles->CreateNewFolder(inner) : nullptr;
        if (auto* dish = deepest ? static_cast<TRyouriFile*>(RyouriFiles->CreateNewItem(deepest)) : nullptr)
            dish->Save(faultwrites::Dish(round, a.linePecNo));
        if (top)
            RyouriFiles->Delete(top);
    }
}

[[noreturn]] void LogLines()
{
    for (int i = 0;; ++i)
        SVErr->Write(QStringLiteral("試験の行 %1 $ \u00e9").arg(i));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 6)
        return 2;
    Args a;
    a.root = QString::fromLocal8Bit(argv[1]);
    a.kind = QString::fromLatin1(argv[2]);
    a.pecNo = QByteArray(argv[3]).toInt();
    a.dish = QByteArray(argv[4]).toInt();
    a.linePecNo = QByteArray(argv[5]).toInt();
    TestDialogs dialogs; // boxes answered, no windows
    if (a.kind == QLatin1String("exit")) {
        Ready();
        for (;;)
            Start(a, true).reset();
    }
    const std::unique_ptr<TProgramObjects> objects = Start(a);
    Ready();
    if (a.kind == QLatin1String("ingredient"))
        Ingredients(a);
    if (a.kind == QLatin1String("dish"))
        Dishes(a);
    if (a.kind == QLatin1String("folder"))
        Folders(a);
    if (a.kind == QLatin1String("log"))
        LogLines();
    return 2;
}
