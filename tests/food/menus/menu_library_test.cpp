// The menu library: a new menu from "献立作成", and menu files dropped onto it imported whole or
// not at all.

#include "core/document.h"
#include "core/document_messages.h"
#include "core/export_ingredients.h"
#include "food/dishes/dish_messages.h"
#include "food/menus/menu_editor.h"
#include "food/menus/menu_editor_factory.h"
#include "food/menus/menu_export_file.h"
#include "food/menus/menu_library.h"
#include "food/menus/menu_messages.h"

#include "support/file_mutator.h"

#include "export_bytes.h"
#include "menu_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtEndian>

#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

namespace {

// The menu library window over the stores of MenuTest, with a temporary folder for export files.
// The window is made after the stores and destroyed before them. The editor factory is global, so
// TearDown empties it; otherwise an editor installed by one test would still be there in the next.
class KoLibraryTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        if (HasFatalFailure())
            return;
        library = std::make_unique<TListKo>();
    }
    void TearDown() override
    {
        library.reset();
        SetKoEditorFactory({});
        MenuTest::TearDown();
    }
    // The export file of a document, written into a folder of its own.
    QString Export(TSVFile* doc)
    {
        // A numbered folder for each export leaves exactly one file to find, whatever name the
        // document gives it. With no file or several the result is an empty path, which callers
        // notice when they check or open it.
        const QString dir = QDir(folder.path()).filePath(QString::number(++exports));
        QDir().mkpath(dir);
        EXPECT_TRUE(doc->FileExport(dir));
        const QStringList files = QDir(dir).entryList(QDir::Files);
        return files.size() == 1 ? QDir(dir).filePath(files.first()) : QString();
    }
    QString Write(const QByteArray& bytes)
    {
        // The counter is shared with Export, so one test can write many files without reusing a
        // name. The file is closed on return, before the caller hands the path on.
        const QString path = QDir(folder.path()).filePath(QStringLiteral("changed%1.SVM").arg(++exports));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The menus of the store inside `folder`.
    QList<TKoFile*> MenusIn(TSVFile* folder)
    {
        QList<TKoFile*> menus;
        // Index 0 is the root folder, so the search starts at 1. The parameter hides the temporary
        // folder of the same name. Only menus lying directly in the folder are taken, not those of
        // its subfolders.
        for (int i = 1; i < Menus().FileCnt(); ++i) {
            TKoFile* menu = Menus().Ko(i);
            if (menu && menu->FileType() == TSVFileType::ftMenu && menu->FolderCode() == folder->FileCode())
                menus << menu;
        }
        return menus;
    }

    std::unique_ptr<TListKo> library;
    QTemporaryDir folder;
    int exports = 0;
};

// Offsets of the records of the exported two-dish menu of the import tests.
constexpr int kMenuAt = 7 + 1;
// Each record is one tag byte followed by a body of fixed size. The offsets point at bodies, so a
// step to the next one is the body's size plus 1 for the next tag, and an offset minus 1 is the
// record's own tag. They hold only for a menu of two dishes; with one dish, kSecondDishAt is the
// body of the first line.
constexpr int kFirstDishAt = kMenuAt + kKoRecordSize + 1;
constexpr int kSecondDishAt = kFirstDishAt + kKoRInfoRecordSize + 1;
constexpr int kFirstLineAt = kSecondDishAt + kKoRInfoRecordSize + 1;

// Overwrites a field in place as little-endian bytes, so the file keeps its length. T decides how
// many bytes are written and is therefore named at each call; a double goes in as the bits of a
// quint64. The field must lie inside the array. memcpy is used because a field can start at an
// unaligned offset.
template <class T>
void Put(QByteArray& bytes, int offset, T value)
{
    value = qToLittleEndian(value);
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

} // namespace

// A round trip through a file: a menu is exported, a folder is selected in the tree, and the file
// is loaded into that folder as a second menu under a new code. The potato line shows the
// conversion to grams: 3 pieces of 20 g come back as 60 in unit 1, while the rice line, already in
// unit 1, stays 150.
TEST_F(KoLibraryTest, ADroppedMenuFileBecomesAMenuOfTheSelectedFolder)
{
    AddUnit(kPotato, 3, QStringLiteral("個"), 20);
    TKoFile* source = StoredMenu(QStringLiteral("春の献立"),
                                 {{kBreakfast, 15, 2, QStringLiteral("粉ふきいも"), 2, QStringLiteral("塩少々"), {Line(kPotato, 3, 3.33, 3)}},
                                  {3, 21, 4, QStringLiteral("ご飯"), 1, QString(), {Line(kRice, 150, 150), Line(kPork, 10, 10)}}});
    const QString file = Export(source);
    ASSERT_FALSE(file.isEmpty());
    TSVFile* target = Menus().CreateNewFolder(MenuRoot());
    // The folder is newer than the library window, so the tree is told of the change before the
    // folder is selected in it.
    library->DataChange(MenuRoot());
    library->TreeView1->SelectCode(target->FileCode());
    // Counted before the import, because the file carries its ingredients along and known ones
    // must not be added a second time.
    const int ingredients = Count(QStringLiteral("SELECT count(*) FROM zmst"));

    library->LoadFile(file);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('|')).toStdString();
    const QList<TKoFile*> made = MenusIn(target);
    ASSERT_EQ(made.size(), 1);
    const int ko = made[0]->FileCode();
    EXPECT_NE(ko, source->FileCode());
    EXPECT_EQ(made[0]->FileName(), QStringLiteral("春の献立"));
    // Same meals, codes, places, servings and memos; lines in grams.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Meal, Code, sort_no, Name, Ninzu, Rymemo FROM Ko_Lib_Ry WHERE Ko = ? ORDER BY Meal"), {ko}),
              (QStringList{QStringLiteral("1|15|2|粉ふきいも|2|塩少々"), QStringLiteral("3|21|4|ご飯|1|")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Meal, Ry, sort_no, PecNo, Syoumi, Tanni FROM Ko_Lib_Ry_s WHERE Ko = ? ORDER BY Meal, sort_no"),
                   {ko}),
              (QStringList{QStringLiteral("1|15|0|%1|60|1").arg(kPotato), QStringLiteral("3|21|0|%1|150|1").arg(kRice),
                           QStringLiteral("3|21|1|%1|10|1").arg(kPork)}));
    // The ingredients were there already.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), ingredients);
}

// Each case damages a fresh copy of one good file in one place and expects exactly one message and
// unchanged counts of menus and ingredients. A file of another kind is the exception: it is passed
// over without a message.
TEST_F(KoLibraryTest, OtherFilesAreIgnoredOrRefusedAndChangeNothing)
{
    TKoFile* source = StoredMenu(QStringLiteral("春の献立"),
                                 {{kBreakfast, 15, 1, QStringLiteral("ご飯"), 1, QString(), {Line(kRice, 150, 150)}},
                                  {kLunch, 16, 1, QStringLiteral("豚汁"), 1, QString(), {Line(kPork, 30, 30), Line(kOnion, 20, 21.3)}}});
    QFile exported(Export(source));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray good = exported.readAll();
    // The menu has three lines, one for rice, one for pork and one for onion. Three records of tag
    // and body past the first line's body lies the body of the first ingredient record.
    const int zaiAt = kFirstLineAt + 3 * (1 + kKoDataRecordSize);

    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
        QString reason; // empty: the version message
    };
    // The numeric cases sit just outside their limits: 0 and 100 servings around 1 to 99, and a
    // refuse rate of 100 where it must stay below. The doubled dish gets code 15 in meal 2 while
    // the first has it in meal 1, so a code may occur once in a menu, whatever the meal. Cutting
    // at zaiAt - 1 ends the file between two records, so it reads as complete but lacks its
    // ingredients, unlike the file cut short by one byte.
    const Case cases[] = {
        {"another minor version", [](QByteArray& b) { b[4] = char(b[4] + 1); }, {}},
        {"cut short", [](QByteArray& b) { b.chop(1); }, msg::ExportFileCut},
        {"unknown record", [](QByteArray& b) { b.append(char(9)).append(40, 'x'); }, msg::MenuFileUnknownRecord},
        {"two menus", [](QByteArray& b) { b.insert(kFirstDishAt - 1, b.mid(kMenuAt - 1, 1 + kKoRecordSize)); }, msg::MenuFileMenuCount},
        {"name without its zero", [](QByteArray& b) { b.replace(kMenuAt + 4, 42, QByteArray(42, 'A')); }, msg::ExportFileText},
        {"amount not a number",
         [](QByteArray& b) { Put<quint64>(b, kFirstLineAt + 88, std::bit_cast<quint64>(std::numeric_limits<double>::quiet_NaN())); },
         msg::ExportFileNotFinite},
        {"doubled dish", [](QByteArray& b) { Put<qint32>(b, kSecondDishAt + 8, 15); }, msg::MenuFileDoubledDish},
        {"meal not in Meal", [](QByteArray& b) { Put<qint32>(b, kSecondDishAt + 12, 7); }, msg::MenuFileUnknownMeal},
        {"no servings", [](QByteArray& b) { Put<qint32>(b, kFirstDishAt + 60, 0); }, msg::DishFileNinzu},
        {"100 servings", [](QByteArray& b) { Put<qint32>(b, kFirstDishAt + 60, 100); }, msg::DishFileNinzu},
        {"line without its dish", [](QByteArray& b) { Put<qint32>(b, kFirstLineAt + 4, 99); }, msg::MenuFileLineWithoutDish},
        {"ingredient missing", [zaiAt](QByteArray& b) { b.truncate(zaiAt - 1); }, msg::ExportFileUnknownIngredient},
        // The checks every kind of file shares.
        {"menu name of blanks", [](QByteArray& b) { b.replace(kMenuAt + 4, 42, QByteArray("  ") + QByteArray(40, '\0')); }, msg::ExportFileName},
        {"dish name of 21 letters", [](QByteArray& b) { b.replace(kFirstDishAt + 16, 21, QByteArray(21, 'a')); }, msg::ExportFileName},
        {"refuse rate of 100", [zaiAt](QByteArray& b) { Put<quint64>(b, zaiAt + 800, std::bit_cast<quint64>(100.0)); },
         msg::ExportFileRefuseRate},
    };
    // Taken once the source menu is stored, so its own row is part of the number that every
    // refused file must leave as it is.
    const int menus = Count(QStringLiteral("SELECT count(*) FROM Ko_Lib"));
    const int ingredients = Count(QStringLiteral("SELECT count(*) FROM zmst"));
    for (const Case& c : cases) {
        // The copy shares its bytes with the good file until the first change, which gives it
        // bytes of its own; the next case starts from undamaged data again.
        QByteArray bytes = good;
        c.damage(bytes);
        const QString path = Write(bytes);
        Boxes.clear();
        library->LoadFile(path);
        // Fatal, because the checks below read the first message and would fail on an empty list.
        ASSERT_EQ(Boxes.size(), 1) << c.name;
        if (c.reason.isEmpty())
            EXPECT_TRUE(Boxes[0] == msg::OlderVersionFile || Boxes[0] == msg::NewerVersionFile) << c.name;
        else
            EXPECT_EQ(Boxes[0], msg::ImportUnreadable.arg(QFileInfo(path).fileName()) + QStringLiteral("\r") + c.reason) << c.name;
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ko_Lib")), menus) << c.name;
        EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), ingredients) << c.name;
    }

    // A dish file is no menu file: nothing happens, nothing is said.
    Boxes.clear();
    library->LoadFile(Export(MakeDish(QStringLiteral("ご飯"), {Line(kRice, 150, 150)})));
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ko_Lib")), menus);
}

// The file brings a new ingredient, and the insert of the menu's dish is made to fail. Nothing may
// remain of either: the ingredient count and the menu count are as before, and the one message
// names the file without giving a reason.
TEST_F(KoLibraryTest, AFailedImportRollsBackTheIngredientsAndSaysSo)
{
    // An ingredient the master does not have, carried by the file.
    TKoFile* source = StoredMenu(QStringLiteral("春の献立"), {{kBreakfast, 15, 1, QStringLiteral("ご飯"), 1, QString(), {Line(kRice, 150, 150)}}});
    QFile exported(Export(source));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    QByteArray bytes = exported.readAll();
    // This menu has one dish and one line, so kSecondDishAt is the body of the line, and the
    // ingredient's body follows one record and one tag later. Both places must get the new code;
    // if only one did, the line would name an ingredient that the file lacks and the file would be
    // refused before anything is written.
    const int zaiAt = kSecondDishAt + 1 + kKoDataRecordSize;
    bytes.replace(zaiAt, 5, QByteArray("99999"));
    bytes.replace(kSecondDishAt + 20, 5, QByteArray("99999")); // the line names it by that code
    const int ingredients = Count(QStringLiteral("SELECT count(*) FROM zmst"));
    const int menus = Count(QStringLiteral("SELECT count(*) FROM Ko_Lib"));
    // Created only now, since storing the source menu inserts into the same table. The trigger is
    // temporary and belongs to the connection, not to the database file.
    Exec(QStringLiteral("CREATE TEMP TRIGGER no_menus BEFORE INSERT ON Ko_Lib_Ry BEGIN SELECT RAISE(ABORT, 'full'); END"));
    const QString path = Write(bytes);
    library->LoadFile(path);
    EXPECT_EQ(Boxes, QStringList{msg::ImportFailed.arg(QFileInfo(path).fileName())});
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), ingredients);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ko_Lib")), menus);
}

TEST_F(KoLibraryTest, NewMenuInTheRootOpensItsEditor)
{
    InstallKoEditor();
    EXPECT_EQ(library->windowTitle(), QStringLiteral("食事ライブラリ"));
    // The window is never shown here, so isVisible would be false for all of its buttons;
    // isVisibleTo asks whether this one would appear along with the window.
    EXPECT_FALSE(library->BitBtn6->isVisibleTo(library.get()));
    library->TreeView1->SelectCode(0);
    library->FileCreate->trigger();
    // A new menu waits among the pending items. The count is checked first because the next line
    // takes item 0.
    ASSERT_EQ(Menus().PendingItems().Count(), 1);
    auto* menu = static_cast<TKoFile*>(Menus().PendingItems().File(0));
    EXPECT_EQ(menu->FolderCode(), 0);
    auto* editor = qobject_cast<TEdit_Ko*>(menu->Form());
    ASSERT_NE(editor, nullptr) << Boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("献立ライブラリ > 献立作成:新規献立"));
    delete editor;
}

// The file is as large as the layout allows, so its size alone does not refuse it. The expected
// reason is the one for too many records.
TEST_F(KoLibraryTest, AHugeSparseMenuFileIsRefusedAtItsFirstRecordTooMany)
{
    TKoFile* source = StoredMenu(QStringLiteral("春の献立"), {{kBreakfast, 15, 1, QStringLiteral("ご飯"), 1, QString(), {Line(kRice, 150, 150)}}});
    QFile exported(Export(source));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    // The menu and a hole of zero bytes: menu records over and over.
    const QString path = Write(exported.readAll());
    ASSERT_TRUE(QFile::resize(path, MenuFileLayout().MaxSize));
    const int menus = Count(QStringLiteral("SELECT count(*) FROM Ko_Lib"));
    library->LoadFile(path);
    EXPECT_EQ(Boxes, QStringList{msg::ImportUnreadable.arg(QFileInfo(path).fileName()) + QStringLiteral("\r") + msg::ExportFileTooMany});
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ko_Lib")), menus);
}

namespace {

// Why a menu that the reader and decoder took is impossible; empty when it is possible.
std::string ImpossibleMenu(const TMenuExport& menu, const QSet<int>& meals)
{
    if (!IsDocumentName(menu.Menu.Name))
        return "menu name";
    QSet<QString> dishes;
    for (const TKoRInfoRecord& dish : menu.Dishes) {
        if (!meals.contains(dish.Meal) || dish.Ninzu < 1 || dish.Ninzu > 99 || !IsDocumentName(dish.Name))
            return "dish";
        dishes.insert(QStringLiteral("%1/%2/%3").arg(dish.Ko).arg(dish.Meal).arg(dish.Code));
    }
    QSet<int32_t> numbers;
    for (const TZaiRecord& z : menu.Zai) {
        // Written as a negated range so that a rate that is not a number is caught too: every
        // comparison with it is false. The amounts of the lines below are tested in the same way.
        if (!(z.ref >= 0 && z.ref < 100))
            return "ingredient";
        numbers.insert(z.PecNo);
    }
    for (const TKoDataRecord& line : menu.Lines) {
        // A line belongs to its dish by menu, meal and code together; a matching code in another
        // meal is not enough.
        if (!dishes.contains(QStringLiteral("%1/%2/%3").arg(line.Ko).arg(line.Meal).arg(line.Ry))
            || !(line.Syoumi >= 0 && line.Syoumi <= kMaxLineGrams && line.Junbi >= 0 && line.Junbi <= kMaxLineGrams))
            return "line";
        if (!numbers.contains(line.PecNo))
            return "line's ingredient";
    }
    return {};
}

} // namespace

// Mutated menu files: each is refused with a reason or taken whole and possible; some of them go
// all the way through the library's import. The cases and the seed: support/file_mutator.h.
TEST_F(KoLibraryTest, MutatedMenuFilesAreRefusedOrPossible)
{
    const int cases = FuzzCases();
    const quint64 seed = FuzzSeed();
    // Puts the seed into each failure message, so that a failing run can be repeated with the same
    // mutations.
    SCOPED_TRACE("SV_FUZZ_SEED=" + std::to_string(seed));
    // The source menu counts its potatoes in this unit. Its own lines are covered by the unit
    // check at the end as well, so the unit has to exist.
    AddUnit(kPotato, 3, QStringLiteral("個"), 20);
    TKoFile* source = StoredMenu(QStringLiteral("春の献立"),
                                 {{kBreakfast, 15, 2, QStringLiteral("粉ふきいも"), 2, QStringLiteral("塩少々"), {Line(kPotato, 3, 3.33, 3)}},
                                  {3, 21, 4, QStringLiteral("ご飯"), 1, QString(), {Line(kRice, 150, 150), Line(kPork, 10, 10)}}});
    QFile exported(Export(source));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray good = exported.readAll();
    QSet<int> meals;
    for (const QString& code : Rows(QStringLiteral("SELECT Code FROM Meal")))
        meals.insert(code.toInt());
    TIngredientGroups groups;
    ASSERT_TRUE(ReadIngredientGroups(Con(), groups));
    TFileMutator mutator(seed, kExportHeaderSize, TaggedRecords(MenuBlockSizes(), kExportHeaderSize));
    const QString path = QDir(folder.path()).filePath(QStringLiteral("fuzz.SVM"));
    int taken = 0;
    for (int i = 0; i < cases; ++i) {
        // Each case starts from the good file, so damage does not pile up from one case to the
        // next.
        const QByteArray bytes = mutator.Mutate(good);
        {
            // The inner block closes the file, so its bytes are on disk before the reader opens
            // the same path.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        TExportFile file;
        QString error;
        TMenuExport menu;
        QString reason;
        // The reader explains a refusal in error and the decoder in reason. The decoder runs only
        // on a file that was read, so the check in the else branch looks at the text of whichever
        // step refused.
        const bool read = ReadExportFile(path, MenuFileLayout(), file, error);
        if (read && DecodeMenuFile(file, meals, groups, menu, reason)) {
            ++taken;
            const std::string impossible = ImpossibleMenu(menu, meals);
            ASSERT_TRUE(impossible.empty()) << "case " << i << ": " << impossible;
        } else {
            ASSERT_FALSE(read ? reason.isEmpty() : error.isEmpty()) << "case " << i << ": refused without a reason";
        }
        // Cases 0, 40, 80 and so on also go through the real import, if their header is unchanged;
        // a changed version byte would only bring up the version message. A file that is taken
        // gives no message and a refused one gives one, hence at most one.
        if (i % 40 == 0 && bytes.left(kExportHeaderSize) == good.left(kExportHeaderSize)) {
            Boxes.clear();
            library->LoadFile(path);
            EXPECT_LE(Boxes.size(), 1) << "case " << i;
        }
    }
    // The lines of the imported menus have their unit.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Ko_Lib_Ry_s l WHERE NOT EXISTS "
                                   "(SELECT 1 FROM tan_m t WHERE t.PecNo = l.PecNo AND t.tan_cd = l.Tanni)")),
              0);
    // Guards against a run in which nearly everything is refused and the checks on decoded menus
    // hardly happen. With 400 cases at least 21 must be taken; with fewer than 20 cases, at least
    // one.
    EXPECT_GT(taken, cases / 20);
}
