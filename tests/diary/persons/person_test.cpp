// Persons: the document's load and save, paste, delete and export, and the import of dropped
// personal-data files into the person library.

#include "core/document.h"
#include "core/document_messages.h"
#include "core/export_ingredients.h"
#include "core/nutrient_properties.h"
#include "diary/persons/person_export_file.h"
#include "diary/persons/person_library.h"
#include "diary/persons/person_messages.h"
#include "diary/persons/person_store.h"

#include "support/file_mutator.h"

#include "diary_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

namespace {

// Checks persons from the database through export and back, always comparing stored rows and not
// just objects. StoredPerson builds a known person with one diary day, Export and Write turn
// persons and bytes into files, and Library imports them. Tests that expect a refusal count the
// rows of Parson and Diary before and after, since a half-done import would show there. SQLite
// triggers stand in for a write that fails midway. The last tests feed oversized and mutated files
// to the reader.
class PersonTest : public DiaryTest {
protected:
    void SetUp() override
    {
        // The diaries' objects and the intake-standard definitions.
        StartProgram(std::make_unique<TestInstallation>(),
                     TProgramObjects::poPropertys | TProgramObjects::poIBPropertys | TProgramObjects::poLists);
        // A fatal failure in StartProgram returns only from that call, so the stores must not be
        // created after it.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RyouriStore.Create(Sorvane->DBName()));
        ASSERT_TRUE(DiStore.Create(Sorvane->DBName()));
        ASSERT_TRUE(PDataStore.Create(Sorvane->DBName()));
        // Any defined nutrient would do; the second definition is used, and its name can be read
        // only after the definitions are loaded.
        nutrient = IBNutritionPropertys->Get(1)->FieldName;
    }
    void TearDown() override
    {
        // The library goes first, while the person and diary objects it imports into still exist.
        library.reset();
        PDataStore.Free();
        DiaryTest::TearDown();
    }
    TPDataFiles& Persons() { return *PDataFiles; }
    // A saved person with a diary of one day, its basic data, one standard and one goal row.
    TPDataFile* StoredPerson(const QString& name, bool withDiary = true)
    {
        // The object exists before it has a row; the Save at the end writes it under the given
        // name.
        auto* person = static_cast<TPDataFile*>(Persons().CreateNewItem(Persons().Items().File(0)));
        int diary = 0;
        if (withDiary) {
            TDiFile* d = NewDiary(name, TSVFileType::ftPsnlCallender);
            // One day, 15, with one lunch dish, also 15, for 2 persons and a single onion line of
            // 30. The import tests compare against exactly these values.
            StoreDay(d->FileCode(), 15, QDate(2024, 6, 10), {{kLunch, 15, 1, QStringLiteral("うどん"), 2, {{kOnion, 30, 32}}}});
            diary = d->FileCode();
        }
        PData p;
        p.FileName = name;
        // Six months, as ages under one year are months ÷ 100.
        p.Age = 0.06;
        p.Sex = 1;
        p.Tall = 65.5;
        p.Weight = 7.2;
        p.ActivityLevel = 2;
        p.memo = QStringLiteral("離乳食");
        p.IBPercent = 80;
        p.BMS = 300;
        TestLists lists;
        // Values that differ from 0 and from each other, so a lost row or a standard mixed up with
        // a goal shows.
        lists.Standard(nutrient).RDAValue = 12.5;
        lists.Goal(nutrient).ISValue = 11;
        // A diary of 0 is stored for a person without one.
        EXPECT_TRUE(person->Save(p, lists.IB, lists.IS, diary));
        return person;
    }
    // One entry per definition in both lists, the shape Save gets from the editor. The lists keep
    // plain pointers while the two vectors own the entries. Members are destroyed in reverse
    // order, so the lists, declared last, go before the entries they point to.
    struct TestLists {
        TestLists()
        {
            for (int i = 0; i < IBNutritionPropertys->Count(); ++i) {
                ib.emplace_back(new IBNutritions{IBNutritionPropertys->Get(i)->FieldName});
                is.emplace_back(new ISNutritions{IBNutritionPropertys->Get(i)->FieldName});
                IB.Add(ib.back().get());
                IS.Add(is.back().get());
            }
        }
        IBNutritions& Standard(const QString& f) { return *IB.NameGet(f); }
        ISNutritions& Goal(const QString& f) { return *IS.NameGet(f); }
        std::vector<std::unique_ptr<IBNutritions>> ib;
        std::vector<std::unique_ptr<ISNutritions>> is;
        TIBNutrition IB;
        TISNutrition IS;
    };
    // Loads a person into fresh lists that the test owns.
    struct Loaded {
        PData Data;
        TIBNutrition IB;
        TISNutrition IS;
        bool IBEmpty = false, ISEmpty = false;
        // The lists do not delete their entries, so those that Load created are released here.
        ~Loaded()
        {
            for (int i = 0; i < IB.Count(); ++i)
                delete IB.Get(i);
            for (int i = 0; i < IS.Count(); ++i)
                delete IS.Get(i);
        }
    };
    void Load(TPDataFile* person, Loaded& l) { EXPECT_TRUE(person->Load(l.Data, l.IB, l.IS, l.IBEmpty, l.ISEmpty)); }
    // Each export gets its own new folder, so the single file in it must be the one just written,
    // whatever its name. With no file or several the result is empty, and the test fails when it
    // opens it.
    QString Export(TPDataFile* person)
    {
        const QString dir = QDir(folder.path()).filePath(QString::number(++exports));
        QDir().mkpath(dir);
        EXPECT_TRUE(person->FileExport(dir));
        const QStringList files = QDir(dir).entryList(QDir::Files);
        return files.size() == 1 ? QDir(dir).filePath(files.first()) : QString();
    }
    QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Shares the counter with Export, so no two files of a test have the same name. The extension
    // can be changed to imitate other kinds of file.
    QString Write(const QByteArray& bytes, const QString& ext = QStringLiteral("SVP"))
    {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("f%1.%2").arg(++exports).arg(ext));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Looks through the live objects, not the table. Index 0 is skipped, as it is the parent that
    // new persons are put under, and a slot without a person is passed over.
    QList<TPDataFile*> PersonsNamed(const QString& name)
    {
        QList<TPDataFile*> out;
        for (int i = 1; i < Persons().FileCnt(); ++i) {
            if (TPDataFile* p = Persons().Person(i); p && p->FileName() == name)
                out << p;
        }
        return out;
    }
    // Made at first use, so tests that import nothing never create one.
    TListParsonal& Library()
    {
        if (!library)
            library = std::make_unique<TListParsonal>();
        return *library;
    }

    QString nutrient;
    QTemporaryDir folder;
    int exports = 0;
    std::unique_ptr<TListParsonal> library;
};

} // namespace

// A person row without basic data, with one standard row and no goal rows, must still load
// completely: defaults for the data and an entry for each definition.
TEST_F(PersonTest, APersonWithoutBasicDataLoadsTheDefaultsAndAnEntryPerDefinition)
{
    Exec(QStringLiteral("INSERT INTO Parson (Code, Parent, Type, Mk_Date, Diary, Name) VALUES (20, 0, 5, '2024-04-01 12:00:00', 0, '田中')"));
    Exec(QStringLiteral("INSERT INTO NutritionIB (Parson, Nutrition, EAR, RDA) VALUES (20, ?, 3, 4)"), {nutrient});
    // The rows were inserted past the store, so it is created again to read them.
    ASSERT_TRUE(PDataStore.Create(Sorvane->DBName()));
    auto* person = static_cast<TPDataFile*>(Persons().GetItem(20));
    ASSERT_NE(person, nullptr);
    Loaded l;
    Load(person, l);
    EXPECT_EQ(l.Data.Age, 1);
    EXPECT_EQ(l.Data.ActivityLevel, 1);
    EXPECT_EQ(l.Data.IBPercent, 100);
    EXPECT_EQ(l.Data.Tall, 0);
    EXPECT_EQ(l.Data.FileName, QStringLiteral("田中"));
    ASSERT_EQ(l.IB.Count(), IBNutritionPropertys->Count());
    ASSERT_EQ(l.IS.Count(), IBNutritionPropertys->Count());
    // The entries must come in definition order. Only the stored nutrient has its 4; the others
    // are filled in with 0.
    for (int i = 0; i < l.IB.Count(); ++i) {
        const IBNutritions& e = *l.IB.Get(i);
        EXPECT_EQ(e.FieldName, IBNutritionPropertys->Get(i)->FieldName);
        EXPECT_EQ(e.RDAValue, e.FieldName == nutrient ? 4 : 0) << e.FieldName.toStdString();
    }
    // The flags tell whether rows were stored, not whether the list has entries: one standard row
    // is enough for false, while the goals count as empty although their list is full.
    EXPECT_FALSE(l.IBEmpty);
    EXPECT_TRUE(l.ISEmpty);
}

// The first half saves a loaded person back unchanged, which must replace its rows and not add to
// them. The second half makes the goal rows fail and expects every table to keep its old content.
TEST_F(PersonTest, SavingTwiceWritesTheRowsOnceAndAFailedSaveKeepsTheStoredPerson)
{
    TPDataFile* person = StoredPerson(QStringLiteral("山田"));
    Loaded l;
    Load(person, l);
    EXPECT_EQ(l.Data.memo, QStringLiteral("離乳食"));
    EXPECT_DOUBLE_EQ(l.Data.Age, 0.06);
    EXPECT_EQ(l.Data.IBPercent, 80);
    EXPECT_EQ(l.IB.NameGet(nutrient)->RDAValue, 12.5);
    EXPECT_EQ(l.IS.NameGet(nutrient)->ISValue, 11);
    EXPECT_TRUE(person->Save(l.Data, l.IB, l.IS, person->DiaryCD()));
    const int code = person->FileCode();
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Parson WHERE Code = ?"), {code}), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM ParsonalData WHERE Parson = ?"), {code}), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM NutritionIB WHERE Parson = ?"), {code}), IBNutritionPropertys->Count());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM NutritionIS WHERE Parson = ?"), {code}), IBNutritionPropertys->Count());

    // The goals are refused while name, basic data and standards are acceptable, so the test
    // passes only if the whole save is one transaction.
    Exec(QStringLiteral("CREATE TEMP TRIGGER refuse_goals BEFORE INSERT ON NutritionIS BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    l.Data.FileName = QStringLiteral("佐藤");
    l.Data.Weight = 9;
    l.IB.NameGet(nutrient)->RDAValue = 99;
    EXPECT_FALSE(person->Save(l.Data, l.IB, l.IS, person->DiaryCD()));
    // The object must not take the new name either, or the tree would show a name the database
    // does not have.
    EXPECT_EQ(person->FileName(), QStringLiteral("山田"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Parson WHERE Code = ?"), {code}).toString(), QStringLiteral("山田"));
    EXPECT_EQ(Value(QStringLiteral("SELECT weight FROM ParsonalData WHERE Parson = ?"), {code}).toDouble(), 7.2);
    EXPECT_EQ(Value(QStringLiteral("SELECT RDA FROM NutritionIB WHERE Parson = ? AND Nutrition = ?"), {code, nutrient}).toDouble(), 12.5);
    // Still the full number, so goal rows removed to make room for new ones would have to be back
    // too.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM NutritionIS WHERE Parson = ?"), {code}), IBNutritionPropertys->Count());
}

// Covers a person with a diary, one without, and a paste that fails. The copy must own its own
// diary, because deleting a person takes the diary along.
TEST_F(PersonTest, APastedPersonGetsANewCodeAndACopyOfItsDiary)
{
    TPDataFile* source = StoredPerson(QStringLiteral("山田"));
    TPDataFile* plain = StoredPerson(QStringLiteral("鈴木"), false);
    const int diaries = Count(QStringLiteral("SELECT count(*) FROM Diary"));

    // The object SendData returns lives until the end of this statement, so the plain pointer is
    // valid for the whole call.
    auto* copy = static_cast<TPDataFile*>(Persons().Receive(Persons().Items().File(0), source->SendData().get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->FileCode(), source->FileCode());
    EXPECT_EQ(copy->FileName(), QStringLiteral("山田"));
    EXPECT_NE(copy->DiaryCD(), 0);
    EXPECT_NE(copy->DiaryCD(), source->DiaryCD());
    // Exactly one more diary: the copy's. The dishes are then compared by content, since the codes
    // have to differ.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary")), diaries + 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Meal, Name, Ninzu FROM D_Ry WHERE Diary = ?"), {copy->DiaryCD()}),
              Rows(QStringLiteral("SELECT Meal, Name, Ninzu FROM D_Ry WHERE Diary = ?"), {source->DiaryCD()}));
    const QString data = QStringLiteral("SELECT age, sex, tall, weight, ActivityLevel, memo, BMS, IBPercent FROM ParsonalData WHERE Parson = ?");
    EXPECT_EQ(Rows(data, {copy->FileCode()}), Rows(data, {source->FileCode()}));
    // Ordered by nutrient, because SQLite promises no row order without it.
    const QString standard = QStringLiteral("SELECT Nutrition, EAR, RDA, AI, UL, DG, GoalUL FROM NutritionIB WHERE Parson = ? ORDER BY Nutrition");
    EXPECT_EQ(Rows(standard, {copy->FileCode()}), Rows(standard, {source->FileCode()}));
    const QString goals = QStringLiteral("SELECT Nutrition, IBase, ILimit FROM NutritionIS WHERE Parson = ? ORDER BY Nutrition");
    EXPECT_EQ(Rows(goals, {copy->FileCode()}), Rows(goals, {source->FileCode()}));

    auto* plainCopy = static_cast<TPDataFile*>(Persons().Receive(Persons().Items().File(0), plain->SendData().get()));
    ASSERT_NE(plainCopy, nullptr);
    EXPECT_EQ(plainCopy->DiaryCD(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT Diary FROM Parson WHERE Code = ?"), {plainCopy->FileCode()}).toInt(), 0);

    // A paste that fails leaves no diary copy behind.
    Exec(QStringLiteral("CREATE TEMP TRIGGER refuse_data BEFORE INSERT ON ParsonalData BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Counted again, since the two pastes above have added rows.
    const int persons = Count(QStringLiteral("SELECT count(*) FROM Parson"));
    const int diariesBefore = Count(QStringLiteral("SELECT count(*) FROM Diary"));
    const int stored = Diaries().FileCnt();
    EXPECT_EQ(Persons().Receive(Persons().Items().File(0), source->SendData().get()), nullptr);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Parson")), persons);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary")), diariesBefore);
    // A slot may be empty, so only those holding a file are counted. The failed paste may leave an
    // empty slot but no additional live diary object.
    int live = 0;
    for (int i = 0; i < Diaries().FileCnt(); ++i)
        live += Diaries().Items().File(i) ? 1 : 0;
    EXPECT_LE(live, stored);
}

// Walks the file with `at` on a tag byte each time; the record begins one byte later and has a
// fixed size. The order is person, basic data, all standards, all goals, then the diary with its
// day.
TEST_F(PersonTest, TheExportFileHasFixedRecordsAndTheDiaryAfterThem)
{
    TPDataFile* person = StoredPerson(QStringLiteral("山田"));
    // An empty memo makes the whole memo area predictable for the check of its bytes.
    Exec(QStringLiteral("UPDATE ParsonalData SET memo = '' WHERE Parson = ?"), {person->FileCode()});
    const QByteArray bytes = Bytes(Export(person));
    const int defs = IBNutritionPropertys->Count();
    int at = kExportHeaderSize;
    ASSERT_EQ(bytes.at(at), char(kPInfoTag));
    // The record starts with the four-byte code, and the name follows at offset 4. 山田 is U+5C71
    // U+7530, so its bytes are 71 5c 30 75 and then a zero unit that ends the text.
    const TPInfoRecord info = TPInfoRecord::Decode(bytes.mid(at + 1, kPInfoRecordSize));
    EXPECT_EQ(info.Code, person->FileCode());
    EXPECT_EQ(info.Name, QStringLiteral("山田"));
    // The name in UTF-16LE.
    EXPECT_EQ(bytes.mid(at + 1 + 4, 6), QByteArray::fromHex("715c30750000"));
    at += 1 + kPInfoRecordSize;
    ASSERT_EQ(bytes.at(at), char(kPDataTag));
    const QByteArray data = bytes.mid(at + 1, kPDataRecordSize);
    // The memo has a fixed area starting at offset 34, and the unused part must be zeros, not
    // leftover memory.
    EXPECT_EQ(data.mid(34, kPMemoSize), QByteArray(kPMemoSize, '\0'));
    const PData p = TPDataRecord::Decode(data).Data;
    // Compared in float precision, as 0.06 has no exact binary form; 65.5 has one and can be
    // compared directly.
    EXPECT_FLOAT_EQ(float(p.Age), 0.06f);
    EXPECT_EQ(p.Sex, 1);
    EXPECT_EQ(p.Tall, 65.5);
    EXPECT_EQ(p.ActivityLevel, 2);
    EXPECT_EQ(p.BMS, 300);
    EXPECT_EQ(p.IBPercent, 80);
    // The percentage lies behind the memo: 80 is 0x50, in four bytes with the lowest first. A
    // change in the size of anything before it would move it and fail here.
    EXPECT_EQ(data.mid(131168, 4), QByteArray::fromHex("50000000"));
    at += 1 + kPDataRecordSize;
    // Each step skips a tag and its record. There is a record for every definition, also for those
    // whose values are 0, so after both loops `at` is on the diary's tag.
    for (int i = 0; i < defs; ++i, at += 1 + kPIBRecordSize)
        ASSERT_EQ(bytes.at(at), char(kPIBTag));
    for (int i = 0; i < defs; ++i, at += 1 + kPISRecordSize)
        ASSERT_EQ(bytes.at(at), char(kPISTag));
    EXPECT_EQ(bytes.at(at), char(kDiTag));
    EXPECT_EQ(bytes.at(at + 1 + kDInfoRecordSize), char(kDiKoTag));
}

// An open editor blocks the delete without touching the row. Once the form is gone the person can
// be deleted, and its basic data, standards, diary and dishes must go with it.
TEST_F(PersonTest, DeletingIsRefusedWhileOpenAndTakesTheDiaryAlong)
{
    TPDataFile* person = StoredPerson(QStringLiteral("山田"));
    const int diary = person->DiaryCD();
    person->Open(nullptr);
    ASSERT_TRUE(person->Editing());
    EXPECT_FALSE(person->Delete());
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Parson WHERE Code = ?"), {person->FileCode()}), 1);
    delete person->Form();
    ASSERT_FALSE(person->Editing());
    // Read beforehand, as the person object must not be used after its deletion.
    const int code = person->FileCode();
    EXPECT_TRUE(Persons().Delete(person));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Parson WHERE Code = ?"), {code}), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM ParsonalData WHERE Parson = ?"), {code}), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM NutritionIB WHERE Parson = ?"), {code}), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Code = ?"), {diary}), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM D_Ry WHERE Diary = ?"), {diary}), 0);
}

// A full round trip: export, delete, import. The source is deleted first so that the only person
// of this name is the imported one and no value can come from the old rows.
TEST_F(PersonTest, AnExportedPersonImportsWithNewCodesAndAPersonalDiary)
{
    TPDataFile* source = StoredPerson(QStringLiteral("山田"));
    const QString file = Export(source);
    Persons().Delete(source);
    Library().LoadFile(file);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('|')).toStdString();
    const QList<TPDataFile*> made = PersonsNamed(QStringLiteral("山田"));
    ASSERT_EQ(made.size(), 1);
    TPDataFile* person = made.first();
    EXPECT_NE(person->DiaryCD(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT Type FROM Diary WHERE Code = ?"), {person->DiaryCD()}).toInt(), 9);
    // Rows gives one text per row with its columns joined by a bar: meal 2, the dish, 2 persons
    // and the memo.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Meal, Name, Ninzu, Rymemo FROM D_Ry WHERE Diary = ?"), {person->DiaryCD()}),
              QStringList{QStringLiteral("2|うどん|2|うどんのメモ")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT PecNo, Syoumi FROM D_Ry_s WHERE Diary = ?"), {person->DiaryCD()}),
              QStringList{QStringLiteral("%1|30").arg(kOnion)});
    Loaded l;
    Load(person, l);
    // Stricter than the check of the export file: a float merely widened to double would be about
    // 0.0599999987 and fail, so the import has to give back 0.06 itself.
    EXPECT_DOUBLE_EQ(l.Data.Age, 0.06);
    EXPECT_EQ(l.Data.IBPercent, 80);
    EXPECT_EQ(l.Data.memo, QStringLiteral("離乳食"));
    EXPECT_EQ(l.IB.NameGet(nutrient)->RDAValue, 12.5);
    EXPECT_EQ(l.IS.NameGet(nutrient)->ISValue, 11);
}

// An ingredient is recognised by its code, while its number may differ between installations. The
// file carries 9001, the database has 9500 at import time, and the imported line must get 9500.
TEST_F(PersonTest, IngredientsOfTheFileAreCheckedAndRenumbered)
{
    // A user ingredient: here under another number than in the exporting installation.
    Exec(QStringLiteral("INSERT INTO zmst (Code, PecNo, Name, D_S, syou_cd, tou_cd, zin_cd) "
                        "SELECT 'U0001', 9001, '自家製みそ', D_S, syou_cd, tou_cd, zin_cd FROM zmst WHERE PecNo = ?"),
         {kOnion});
    Exec(QStringLiteral("INSERT INTO tan_m (Z_Code, PecNo, tan_cd, tan, jun, jyuuryou) VALUES ('U0001', 9001, 1, 'g', 1, 1)"));
    TPDataFile* source = StoredPerson(QStringLiteral("山田"));
    // Adds the ingredient to the stored lunch: day 15 and dish 15 are the ones StoredPerson made.
    Exec(QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                        "VALUES (?, 15, ?, 15, 1, 'U0001', 9001, 12, 12, 1)"),
         {source->DiaryCD(), kLunch});
    const QString file = Export(source);
    // Both tables get the new number, after the export, which leaves the old number in the file
    // only.
    Exec(QStringLiteral("UPDATE zmst SET PecNo = 9500 WHERE Code = 'U0001'"));
    Exec(QStringLiteral("UPDATE tan_m SET PecNo = 9500 WHERE Z_Code = 'U0001'"));
    Library().LoadFile(file);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('|')).toStdString();
    QList<TPDataFile*> made = PersonsNamed(QStringLiteral("山田"));
    ASSERT_EQ(made.size(), 2);
    // The source still exists here, so the imported person is the other one of the two.
    TPDataFile* imported = made.first() == source ? made.last() : made.first();
    EXPECT_EQ(Value(QStringLiteral("SELECT PecNo FROM D_Ry_s WHERE Diary = ? AND Z_code = 'U0001'"), {imported->DiaryCD()}).toInt(), 9500);

    // An ingredient that neither master holds refuses the file with its code and name.
    Exec(QStringLiteral("DELETE FROM zmst WHERE Code = 'U0001'"));
    const int persons = Count(QStringLiteral("SELECT count(*) FROM Parson"));
    const int diaries = Count(QStringLiteral("SELECT count(*) FROM Diary"));
    // The same file that was just accepted, now with its ingredient gone from the database.
    Library().LoadFile(file);
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes.first().contains(QStringLiteral("U0001 自家製みそ"))) << Boxes.first().toStdString();
    EXPECT_TRUE(Boxes.first().contains(QStringLiteral("ファイルをインポートする事は出来ません。")));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Parson")), persons);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary")), diaries);
    // The refused import must not have created the ingredient from the file either.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst WHERE Code = 'U0001'")), 0);
}

// Three kinds of bad file in a row. The boxes are not cleared in between, so the expected count
// grows with each refusal that is told.
TEST_F(PersonTest, DamagedOrForeignFilesChangeNothing)
{
    TPDataFile* source = StoredPerson(QStringLiteral("山田"));
    const QByteArray bytes = Bytes(Export(source));
    const int persons = Count(QStringLiteral("SELECT count(*) FROM Parson"));
    const int diaries = Count(QStringLiteral("SELECT count(*) FROM Diary"));

    // Cut inside a record: refused with a message.
    Library().LoadFile(Write(bytes.left(bytes.size() - 5)));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes.first().contains(QStringLiteral("読み込めない"))) << Boxes.first().toStdString();
    // A menu file (kind 4) dropped here: ignored without a word.
    QByteArray menu = bytes;
    // The byte at offset 6 of the header holds the kind of file. Everything after it is still a
    // valid person, so the file is left alone because of its kind and not because of damage.
    menu[6] = char(TSVFileType::ftMenu);
    Library().LoadFile(Write(menu, QStringLiteral("SVM")));
    EXPECT_EQ(Boxes.size(), 1);
    // An unknown tag.
    QByteArray unknown = bytes;
    // The first tag after the header, so no record before it has been accepted.
    unknown[kExportHeaderSize] = char(42);
    Library().LoadFile(Write(unknown));
    EXPECT_EQ(Boxes.size(), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Parson")), persons);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary")), diaries);
}

// Two rules of the import: of several basic-data records the last one wins, and a person whose
// rows cannot be written takes its already copied diary away again.
TEST_F(PersonTest, TheLastBasicDataCountsAndAFailingPersonLeavesNoDiary)
{
    TPDataFile* source = StoredPerson(QStringLiteral("山田"));
    const QByteArray bytes = Bytes(Export(source));
    // A second basic-data record right after the first, with another weight.
    const int dataAt = kExportHeaderSize + 1 + kPInfoRecordSize;
    TPDataRecord second = TPDataRecord::Decode(bytes.mid(dataAt + 1, kPDataRecordSize));
    second.Data.Weight = 8.4;
    QByteArray twice = bytes;
    // Inserted directly behind the first record, with a tag of its own. The weights are 7.2 in the
    // first and 8.4 in the second, so the stored value tells which one was used.
    twice.insert(dataAt + 1 + kPDataRecordSize, char(kPDataTag) + second.Encode());
    Persons().Delete(source);
    Library().LoadFile(Write(twice));
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('|')).toStdString();
    const QList<TPDataFile*> made = PersonsNamed(QStringLiteral("山田"));
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT weight FROM ParsonalData WHERE Parson = ?"), {made.first()->FileCode()}).toDouble(), 8.4);

    Exec(QStringLiteral("CREATE TEMP TRIGGER refuse_data BEFORE INSERT ON ParsonalData BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const int diaries = Count(QStringLiteral("SELECT count(*) FROM Diary"));
    const int persons = Count(QStringLiteral("SELECT count(*) FROM Parson"));
    Library().LoadFile(Write(bytes));
    // The only box so far, since the import before it succeeded without one.
    EXPECT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary")), diaries);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Parson")), persons);
    // Still just the person of the first import, among the objects as well as in the table.
    EXPECT_EQ(PersonsNamed(QStringLiteral("山田")).size(), 1);
}

// Files far larger than a person needs are refused at their first record too many or too large,
// without being read whole (sparse files: quick and small on disk); nothing changes.
TEST_F(PersonTest, OversizedOrCraftedFilesAreRefusedBeforeTheyAreReadWhole)
{
    // A complete valid file; the cases below append to it, so each is refused only for what comes
    // after.
    const QByteArray good = Bytes(Export(StoredPerson(QStringLiteral("山田"))));
    const QByteArray header = good.left(kExportHeaderSize);
    const QByteArray day = char(kDiKoTag) + TDKoInfoRecord{1, 900, QDateTime(QDate(2024, 6, 11), QTime())}.Encode();
    // A dish and a line of a day the file does not have: refused as they are read, before the
    // hole after them could be (which would be told as records too many).
    const QByteArray dish = char(kDiDishTag) + TDRInfoRecord{1, 901, 1, 16, kLunch, QStringLiteral("そば"), 1, {}}.Encode();
    // Day 901 is not in the file, whose only day is 15, so the line belongs to nothing.
    TDRDataRecord lineOfNoDay;
    lineOfNoDay.Ko = 901;
    lineOfNoDay.Ry = 16;
    lineOfNoDay.Meal = kLunch;
    const QByteArray line = char(kDiLineTag) + lineOfNoDay.Encode();
    // A size of 0 leaves the file as written.
    struct Case {
        const char* what;
        QByteArray bytes;
        qint64 size; // > bytes.size(): grown with a hole of zero bytes
        QString reason;
    };
    // 3900 MiB are 4,089,446,400 bytes, more than a 32-bit int holds, hence the qint64 before the
    // shift. Ten years of 366 days are 3660 days, and with the person's own day that file has
    // 3661. The memo filled with 'a' contains no zero to end it.
    const Case cases[] = {
        {"3.9 GB: the header and a hole", header, qint64(3900) << 20, msg::ExportFileTooMany},
        {"1.3 GB: a whole person and a hole", good, qint64(1300) << 20, msg::ExportFileTooMany},
        {"1.3 GB: a dish of no day and a hole", good + dish, qint64(1300) << 20, msg::PersonFileDish},
        {"3.9 GB: a line of no day and a hole", good + line, qint64(3900) << 20, msg::PersonFileLine},
        {"larger than the largest person file", header, PersonFileLayout().MaxSize + 1, msg::ExportFileTooLarge},
        {"more days than ten years", good + day.repeated(3660), 0, msg::ExportFileTooMany},
        {"a dish whose memo has no end", good + char(kDiDishTag) + QByteArray(kDRInfoRecordSize, 'a'), 0,
         msg::ExportFileText},
    };
    const int persons = Count(QStringLiteral("SELECT count(*) FROM Parson"));
    const int diaries = Count(QStringLiteral("SELECT count(*) FROM Diary"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Write(c.bytes);
        // Growing a file with resize fills the new part with zeros and, on file systems that
        // support it, takes up no disk space.
        if (c.size > c.bytes.size()) {
            ASSERT_TRUE(QFile::resize(path, c.size));
        }
        Boxes.clear();
        Library().LoadFile(path);
        // The whole text is compared: the file's name in the general message, a carriage return
        // and the reason. This shows that the file was refused at the intended check and not at a
        // later one.
        EXPECT_EQ(Boxes, QStringList{msg::ImportUnreadable.arg(QFileInfo(path).fileName()) + QStringLiteral("\r") + c.reason});
        // Removed at once, so the large files never exist side by side.
        QFile::remove(path);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Parson")), persons);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary")), diaries);
}

namespace {

// Why a person that the reader and decoder took is impossible; empty when it is possible.
std::string ImpossiblePerson(const TPersonExport& p, const QSet<int>& meals)
{
    // The ranges are written as negated conditions on purpose: any comparison with NaN is false,
    // so a NaN from a damaged file counts as outside, where a plain "less than 0 or more than 120"
    // would let it through.
    const PData& d = p.Basic.Data;
    if (!IsDocumentName(p.Person.Name) || !(d.Age >= 0 && d.Age <= 120) || (d.Sex != 0 && d.Sex != 1)
        || !(d.Tall >= 0 && d.Tall <= 250) || !(d.Weight >= 0 && d.Weight <= 300) || !(d.IBPercent >= 0 && d.IBPercent <= 100))
        return "person or basic data";
    for (const TPIBRecord& r : p.Standards) {
        const IBNutritions& v = r.Values;
        if (!(v.EARValue >= 0 && v.RDAValue >= 0 && v.AIValue >= 0 && v.ULValue >= 0 && v.DGValue >= 0 && v.GULValue >= 0))
            return "standard";
    }
    // Filled first, because the dishes below are checked against these days. The same day number
    // twice is a fault.
    QSet<int32_t> days;
    for (const TDKoInfoRecord& day : p.Days) {
        if (!day.Day.isValid() || days.contains(day.Ko))
            return "day";
        days.insert(day.Ko);
    }
    // A dish is known by day, meal and number together, such as 15/2/15, and the lines look up the
    // same key.
    QSet<QString> dishes;
    for (const TDRInfoRecord& dish : p.Dishes) {
        if (!days.contains(dish.Ko) || !meals.contains(dish.Meal) || dish.Ninzu < 1 || dish.Ninzu > 99 || !IsDocumentName(dish.Name))
            return "dish";
        dishes.insert(QStringLiteral("%1/%2/%3").arg(dish.Ko).arg(dish.Meal).arg(dish.Ry));
    }
    // A line must belong to a dish seen above and have both weights within range, which again
    // excludes NaN.
    for (const TDRDataRecord& line : p.Lines) {
        if (!dishes.contains(QStringLiteral("%1/%2/%3").arg(line.Ko).arg(line.Meal).arg(line.Ry))
            || !(line.Syoumi >= 0 && line.Syoumi <= kMaxLineGrams && line.Junbi >= 0 && line.Junbi <= kMaxLineGrams))
            return "line";
    }
    return {};
}

} // namespace

// Mutated personal-data files: each is refused with a message or taken whole and possible; some
// of them go all the way through the library's import. The cases and the seed:
// support/file_mutator.h.
TEST_F(PersonTest, MutatedPersonFilesAreRefusedOrPossible)
{
    // The number of cases and the seed come from the support code, and the seed is put into every
    // failure message so that a failing run can be repeated.
    const int cases = FuzzCases();
    const quint64 seed = FuzzSeed();
    SCOPED_TRACE("SV_FUZZ_SEED=" + std::to_string(seed));
    const QByteArray good = Bytes(Export(StoredPerson(QStringLiteral("山田"))));
    // The meals, nutrients and ingredient groups the decoder accepts are read once from the
    // database, as they do not change between the cases.
    QSet<int> meals;
    for (const QString& code : Rows(QStringLiteral("SELECT Code FROM Meal")))
        meals.insert(code.toInt());
    QStringList nutrients;
    for (int i = 0; i < IBNutritionPropertys->Count(); ++i)
        nutrients << IBNutritionPropertys->Get(i)->FieldName;
    TIngredientGroups groups;
    ASSERT_TRUE(ReadIngredientGroups(Con(), groups));
    // Knows where the header ends and where each tagged record starts, so it can change whole
    // records as well as single bytes.
    TFileMutator mutator(seed, kExportHeaderSize, TaggedRecords(PersonBlockSizes(), kExportHeaderSize));
    const QString path = QDir(folder.path()).filePath(QStringLiteral("fuzz.SVP"));
    int taken = 0;
    for (int i = 0; i < cases; ++i) {
        const QByteArray bytes = mutator.Mutate(good);
        {
            // The inner block closes the file, and so writes out its buffer, before it is read
            // below. Truncate matters because a shorter case would otherwise keep the end of the
            // one before.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        // New objects for every case, so nothing left from an earlier file can make this one look
        // complete or give it a reason.
        TExportFile file;
        QString error;
        TPersonExport person;
        QString reason;
        const bool read = ReadExportFile(path, PersonFileLayout(), file, error);
        // Two stages can refuse: reading the records, which sets `error`, and decoding them, which
        // sets `reason`. Only a person that passed both is checked for impossible values.
        if (read && DecodePersonFile(file, meals, nutrients, groups, person, reason)) {
            ++taken;
            const std::string impossible = ImpossiblePerson(person, meals);
            ASSERT_TRUE(impossible.empty()) << "case " << i << ": " << impossible;
        } else {
            // Picks the text of the stage that refused; a refusal without a text would leave the
            // user with no explanation.
            ASSERT_FALSE(read ? reason.isEmpty() : error.isEmpty()) << "case " << i << ": refused without a reason";
        }
        // Some go through the import: refused with one message, or taken without one.
        if (i % 50 == 0 && bytes.left(kExportHeaderSize) == good.left(kExportHeaderSize)) {
            // Cleared for each import, so the count below belongs to this file alone.
            Boxes.clear();
            Library().LoadFile(path);
            EXPECT_LE(Boxes.size(), 1) << "case " << i;
        }
    }
    // Guards the test itself: if nearly all files were refused, the check for impossible persons
    // would hardly run. With 1000 cases at least 51 have to be taken.
    EXPECT_GT(taken, cases / 20);
}
