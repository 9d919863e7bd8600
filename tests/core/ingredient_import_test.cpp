/*
 * Checks how ingredients that come with an imported file are fitted into the ingredient master.
 * LoadZmst stages the file's records and gives each a number: that of the matching master entry,
 * or the next free one. Next, inportZmst adds the unmatched ones with their units, and
 * RemapImportedLines rewrites staged lines by the same mapping, so both need LoadZmst to have run
 * first. ImportWithIngredients joins these steps with the making of the document in one
 * transaction, so a failure at any step must leave the database as it was.
 */
#include "core/document_messages.h"
#include "core/ingredient_import.h"

#include "documents_fixture.h"

#include <gtest/gtest.h>

namespace {

// Sets the first nutrient, which ends up in the column Ene, and a fixed ref of 5, so that an added
// ingredient can be told by both values.
TZaiRecord Zai(const QString& code, int pecNo, const QString& name, double ene)
{
    TZaiRecord z;
    z.ZCode = code;
    z.PecNo = pecNo;
    z.Name = name;
    z.Nutrition[0] = ene;
    z.ref = 5;
    return z;
}

// The sort position jun takes the unit code as its value, so units of one ingredient stay distinct
// as long as their codes do.
TtanRecord Tan(const QString& code, int pecNo, int tanCd, const QString& name, double grams)
{
    TtanRecord t;
    t.ZCode = code;
    t.PecNo = pecNo;
    t.TanCd = tanCd;
    t.jun = tanCd;
    t.Name = name;
    t.jyuuryou = grams;
    return t;
}

} // namespace

TEST_F(DocumentsTest, OnlyFilesOfTheSameMajorAndMinorVersionAreRead)
{
    struct Case {
        QByteArray header;
        bool accepted;
        QString message;
    };
    // The bytes after the three letters are major, minor, revision and kind. The program reads
    // 3.1, and the major number decides first: 2.9 is older although 9 is above 1, and 4.0 is
    // newer although 0 is below 1.
    const Case cases[] = {
        {QByteArray("SVC\x03\x01\x07\x04", 7), true, {}}, // another revision
        {QByteArray("XYZ\x03\x01\x00\x04", 7), true, {}}, // the program code is not compared
        {QByteArray("SVC\x03\x00\x00\x04", 7), false, msg::OlderVersionFile},
        {QByteArray("SVC\x02\x09\x00\x04", 7), false, msg::OlderVersionFile},
        {QByteArray("SVC\x03\x02\x00\x04", 7), false, msg::NewerVersionFile},
        {QByteArray("SVC\x04\x00\x00\x04", 7), false, msg::NewerVersionFile},
    };
    for (const Case& c : cases) {
        Boxes.clear();
        EXPECT_EQ(CheckFileVersion(c.header), c.accepted) << c.header.toHex().toStdString();
        // An accepted file shows no box at all, and a refused one shows exactly one, with the text
        // for its direction.
        EXPECT_EQ(Boxes, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

TEST_F(DocumentsTest, ImportedIngredientsMapToTheMasterByCodeAndNameWithoutRegardToCase)
{
    // Ingredient 3 of the master is "Tofu" with code "A0005"; the file writes both in other case.
    const QVector<TZaiRecord> zai = {Zai(QStringLiteral("01001"), 501, QStringLiteral("アマランサス"), 999),
                                     Zai(QStringLiteral("a0005"), 502, QStringLiteral("TOFU"), 72),
                                     Zai(QStringLiteral("09999"), 503, QStringLiteral("新しい食品"), 50)};
    // The unit for 501 belongs to an ingredient the master already has, so it must not be added.
    // The two units for 503 must be.
    const QVector<TtanRecord> tan = {Tan(QStringLiteral("01001"), 501, 1, QStringLiteral("g"), 1),
                                     Tan(QStringLiteral("09999"), 503, 1, QStringLiteral("g"), 1),
                                     Tan(QStringLiteral("09999"), 503, 3, QStringLiteral("個"), 60)};
    {
        db::TransGuard tx(Con());
        ASSERT_TRUE(LoadZmst(zai, Con(), tan));
        ASSERT_TRUE(tx.Commit());
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT NewPecNo FROM inportZmst WHERE PecNo = 501")), 1);
    // Matched although code and name are both in another case: 502 in the file is ingredient 3
    // here.
    EXPECT_EQ(Count(QStringLiteral("SELECT NewPecNo FROM inportZmst WHERE PecNo = 502")), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT NewPecNo FROM inportZmst WHERE PecNo = 503")), 4); // the next new number
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM inporttan_m WHERE NewPecNo = 4")), 2);

    // Runs here without a transaction of the caller, and further down inside one; it has to work
    // both ways.
    ASSERT_TRUE(inportZmst(Con()));
    // Only the unknown ingredient is added, with its nutrients and units; the known keep theirs.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), 4);
    // The columns hold floating-point numbers, so SQLite writes 50 and 5 as 50.0 and 5.0 when they
    // are joined to text.
    EXPECT_EQ(Value(QStringLiteral("SELECT Name || '|' || Ene || '|' || Ref FROM zmst WHERE PecNo = 4")).toString(),
              QStringLiteral("新しい食品|50.0|5.0"));
    // The file says 999 for this ingredient. The master's value wins, so an import never changes
    // the nutrients of a known ingredient.
    EXPECT_EQ(Value(QStringLiteral("SELECT Ene FROM zmst WHERE PecNo = 1")).toDouble(), 343);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tan_m WHERE PecNo = 4")), 2);
    // Three units were there before, and the two of the new ingredient make five.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tan_m")), 5);

    // A second import of the same file adds nothing and maps every number to the existing one.
    {
        db::TransGuard tx(Con());
        ASSERT_TRUE(LoadZmst(zai, Con(), tan));
        ASSERT_TRUE(inportZmst(Con()));
        ASSERT_TRUE(tx.Commit());
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), 4);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tan_m")), 5);
    // The staging table is empty once the import has run and been committed, so a caller that
    // needs the mapping has to use it before then.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM inportZmst")), 0);
}

TEST_F(DocumentsTest, AnImportWhoseIngredientsCannotBeAddedChangesNothing)
{
    auto store = LoadDiaries();
    const int ingredients = Count(QStringLiteral("SELECT count(*) FROM zmst"));
    const int diaries = Count(QStringLiteral("SELECT count(*) FROM Diary"));
    // Makes the insert of a unit fail. ABORT undoes only the failing statement and leaves the
    // transaction open, so the ingredient added before it goes away only if the import itself
    // rolls back. A TEMP trigger exists on this connection alone.
    Exec(QStringLiteral("CREATE TEMP TRIGGER no_units BEFORE INSERT ON tan_m BEGIN SELECT RAISE(ABORT, 'full'); END"));
    bool received = false;
    TSVFile* created = nullptr;
    const db::Status s = ImportWithIngredients(
        Con(), {Zai(QStringLiteral("07777"), 9, QStringLiteral("未登録"), 1)},
        {Tan(QStringLiteral("07777"), 9, 1, QStringLiteral("g"), 1)}, {},
        [&] {
            received = true;
            // Returns a real document, so created would be set if this were called in spite of the
            // failure.
            return store->GetItem(18);
        },
        created);
    EXPECT_FALSE(s);
    EXPECT_FALSE(received); // no document is made over ingredients that were never inserted
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), ingredients);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary")), diaries);
    // A transaction left open would swallow the next import's changes, so the failed one must have
    // closed its own.
    EXPECT_EQ(Con().TransactionDepth(), 0);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TBaseFileForm.inportZmst-Tan_m-inportExecuteError")));

    // A document that cannot be made takes the ingredients back with it.
    Exec(QStringLiteral("DROP TRIGGER no_units"));
    // With the trigger gone the ingredient can be added, so the null document is the only reason
    // for the failure.
    EXPECT_FALSE(ImportWithIngredients(Con(), {Zai(QStringLiteral("07777"), 9, QStringLiteral("未登録"), 1)}, {}, {},
                                       [] { return nullptr; }, created));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), ingredients);
}

TEST_F(DocumentsTest, ChkInportRysListsIngredientsThatNeitherMasterHas)
{
    // The repeated 01001 is known and must not show up at all. 01002 has a known code with an
    // unknown name, which counts as unknown because code and name must both match.
    Exec(QStringLiteral("INSERT INTO FileIn_D_Line (Z_code, ZaiName) VALUES ('01001', 'アマランサス'), ('01001', 'アマランサス'), "
                        "('01003', 'えんばく'), ('08888', '不明'), ('01002', '別名')"));
    QString list;
    ASSERT_TRUE(ChkInportRys(Con(), QStringLiteral("FileIn_D_Line"), list));
    // 01003 is in the reference copy; 01002 is in the master under another name and not in the copy.
    EXPECT_EQ(list, QStringLiteral("01002 別名\r\n08888 不明\r\n"));
    EXPECT_FALSE(ChkInportRys(Con(), QStringLiteral("FileIn_D_Line; DROP TABLE zmst"), list));
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TBaseFileForm.ChkInportRys--ADODataSet[FileIn_D_Line; DROP TABLE zmst]Open ERR!")));
}

TEST_F(DocumentsTest, StagedLinesTakeTheNumbersTheirIngredientsGotHere)
{
    const QVector<TZaiRecord> zai = {Zai(QStringLiteral("01001"), 501, QStringLiteral("アマランサス"), 999),
                                     Zai(QStringLiteral("09999"), 503, QStringLiteral("新しい食品"), 50)};
    {
        db::TransGuard tx(Con());
        // Staging alone is enough for the mapping: 503 gets number 4 although inportZmst has not
        // added that ingredient yet.
        ASSERT_TRUE(LoadZmst(zai, Con(), {}));
        ASSERT_TRUE(tx.Commit());
    }
    // A line of an ingredient the file did not carry keeps its number: into a column of its own
    // (dishes, menus) or over the file's number (a person's diary).
    Exec(QStringLiteral("CREATE TEMP TABLE staged (sort_no INTEGER, PecNo INTEGER, NewPecNo INTEGER)"));
    for (const char* column : {"NewPecNo", "PecNo"}) {
        Exec(QStringLiteral("DELETE FROM staged"));
        Exec(QStringLiteral("INSERT INTO staged VALUES (1, 501, 0), (2, 503, 0), (3, 777, 0)"));
        // The last argument is the text logged on failure, so it does not matter in a call that
        // succeeds.
        ASSERT_TRUE(RemapImportedLines(Con(), QStringLiteral("staged"), QLatin1String(column), QStringLiteral("unused")));
        const QString target = QLatin1String(column);
        QStringList numbers;
        for (int sort = 1; sort <= 3; ++sort)
            numbers << Value(QStringLiteral("SELECT %1 FROM staged WHERE sort_no = ?").arg(target), {sort}).toString();
        // 501 becomes 1 and 503 becomes 4 in either column. 777 has no mapping, so its line is
        // left alone: PecNo still shows 777 and NewPecNo still shows the 0 it was inserted with.
        EXPECT_EQ(numbers, (target == QLatin1String("PecNo") ? QStringList{"1", "4", "777"} : QStringList{"1", "4", "0"}))
            << column;
    }
    EXPECT_FALSE(RemapImportedLines(Con(), QStringLiteral("no_such_table"), QStringLiteral("PecNo"),
                                    QStringLiteral("T.LoadFile-Update-Error")));
    EXPECT_TRUE(LogLines().contains(QStringLiteral("T.LoadFile-Update-Error")));
}
