/*
 * Checks how tables of other systems' Access databases become readable on one database connection,
 * by way of a staging file that other connections do not see. The helpers write small Jet files
 * with known rows, InpDBLinkedchk or InpVoskLinkedchk then fills SVInport.mdb and links its
 * tables, and queries on that connection show that numbers, memo text and empty tables come
 * through. The source files must exist before the call. The links belong to the connection alone,
 * so the count of SVLinks may not change. Refused input has to be reported and leave neither links
 * nor a staging file.
 */
#include "core/app_context.h"
#include "platform/db/connection.h"

#include "support/jet_writer.h"
#include "support/program_test.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using Type = TJetWriter::Type;

namespace {

// Holds one import connection next to the program's shared one, so a test can compare what each of
// them sees after a link call.
class ImportLinksTest : public ProgramTest {
protected:
    void SetUp() override { StartProgram(std::make_unique<TestInstallation>()); }

    // The import's own connection on the front database, as the import window opens it.
    db::Connection& ImportCon()
    {
        // Opened at the first call and kept after that, so repeated calls return the connection
        // that already carries the links. A failed open is only recorded: the caller still gets a
        // reference, and its later checks fail too.
        if (!import_.IsOpen()) {
            const db::Status s = import_.OpenFront(Sorvane->DBName(), db::OpenMode::ReadWrite, Sorvane->ViewsDir());
            EXPECT_TRUE(s) << s.message.toStdString();
        }
        return import_;
    }

    // Reads one value on the given connection. Con() would not do here, as the links exist only on
    // the connection that made them. A failing query is recorded with its SQL and gives an invalid
    // QVariant.
    static QVariant ValueOn(db::Connection& con, const QString& sql)
    {
        QVariant v;
        const db::Status s = con.Scalar(sql, v);
        EXPECT_TRUE(s) << sql.toStdString() << ": " << s.message.toStdString();
        return v;
    }

    // The links the connection made without storing them, in the order they were made.
    static QStringList ConnectionLinks(const db::Connection& con)
    {
        QStringList names;
        // A connection may also hold links to other files, so only those whose source is the
        // staging file count.
        for (const db::Link& l : con.Links()) {
            if (l.sourcePath == QLatin1String("SVInport.mdb"))
                names << l.linkName;
        }
        return names;
    }

    // The tables of the staging file.
    QStringList StagedTables() const
    {
        // The staging file is read as a SQLite database despite its .mdb name. A separate
        // read-only connection shows what the file itself holds, not what the import connection
        // made of it. If the file cannot be opened the list is empty.
        db::Connection con;
        QStringList names;
        if (!con.Open(inst->dbFile(QStringLiteral("SVInport.mdb")), db::OpenMode::ReadOnly))
            return names;
        db::DataSet set;
        // SQLite adds a row to sqlite_master as each table is created, so the rowid gives the
        // order of creation, which can be compared with the order of the links.
        EXPECT_TRUE(set.Open(con, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")));
        for (set.First(); !set.Eof(); set.Next())
            names << set.FieldByName(QStringLiteral("name")).AsString();
        return names;
    }

    // Counts the links kept in the front database itself. Taken before and after an import, the
    // number shows whether a link was stored by mistake.
    int StoredLinks() { return Count(QStringLiteral("SELECT count(*) FROM main.SVLinks")); }

    db::Connection import_;
};

TJetWriter::Table Table(const QString& name, const QList<TJetWriter::Column>& columns, const QList<QVariantList>& rows)
{
    return {name, columns, rows, -1};
}

// The previous version's two files as the split backup leaves them in the database folder.
void WritePreviousVersion(const QString& dbDir)
{
    // Uses ASSERT_TRUE, so it has to return void. A failed write ends this helper only, and the
    // calling test goes on to its own checks.
    TJetWriter zmst(TJetWriter::Format::Jet3);
    QList<TJetWriter::Column> columns = {{QStringLiteral("食品番号"), Type::Text, 5}, {QStringLiteral("材料名称"), Type::Text, 40}};
    for (const char* nutrient : {"ｴﾈﾙｷﾞｰ", "水分", "ﾀﾝﾊﾟｸ質", "脂質", "糖質", "灰分", "ﾅﾄﾘｳﾑ", "ｶﾘｳﾑ", "ｶﾙｼｳﾑ", "ﾏｸﾞﾈｼｳﾑ", "ﾘﾝ", "鉄",
                                 "亜鉛", "銅", "ﾏﾝｶﾞﾝ", "飽和", "一価不飽和", "多価不飽和", "n3", "n6", "ｺﾚｽﾃﾛｰﾙ", "水溶性", "不溶性",
                                 "ﾚﾁﾉｰﾙ", "ｶﾛﾁﾝ", "ｶﾛﾃﾝB", "ｸﾘ", "Bｶﾛﾃﾝ", "ﾋﾞﾀﾐﾝA", "ﾋﾞﾀﾐﾝD", "ﾋﾞﾀﾐﾝE", "EB", "ER", "EO",
                                 "ﾋﾞﾀﾐﾝK", "ﾋﾞﾀﾐﾝB1", "ﾋﾞﾀﾐﾝB2", "ﾅｲｱｼﾝ", "ﾋﾞﾀﾐﾝB6", "ﾋﾞﾀﾐﾝB12", "葉酸", "ﾊﾟﾝﾄﾃﾝ酸", "ﾋﾞﾀﾐﾝC",
                                 "食物繊維DF", "塩分相当", "廃棄率"})
        columns.append({QString::fromUtf8(nutrient), Type::Double});
    // Each nutrient gets its column index times 1.5, so neighbouring columns differ and a shifted
    // column shows. ﾀﾝﾊﾟｸ質 is column 4 and holds 6, the value the query on the linked table
    // expects; its neighbour 水分 at column 3 would give 4.5.
    QVariantList food = {QStringLiteral("50001"), QStringLiteral("自家製ﾀﾚ①")};
    for (int i = 2; i < columns.size(); ++i)
        food << i * 1.5;
    zmst.AddTable(Table(QStringLiteral("材料ﾏｽﾀ"), columns, {food}));
    ASSERT_TRUE(zmst.Write(dbDir + QStringLiteral("SVZmst.mdb")));

    TJetWriter data(TJetWriter::Format::Jet3);
    // These four columns tie the menu tables together. The rows below repeat K1, day 3, meal 1 and
    // dish 1, so the meal, its dish and its two ingredient lines belong to each other.
    const TJetWriter::Column key{QStringLiteral("献立ｷｰ"), Type::Text, 10};
    const TJetWriter::Column day{QStringLiteral("献立日付"), Type::Long};
    const TJetWriter::Column meal{QStringLiteral("食事区分"), Type::Int};
    const TJetWriter::Column dish{QStringLiteral("料理№"), Type::Int};
    data.AddTable(Table(QStringLiteral("献立ｸﾞﾙｰﾌﾟﾌｧｲﾙ"), {key, {QStringLiteral("献立登録先名"), Type::Text, 40}},
                        {{QStringLiteral("K1"), QStringLiteral("春の献立")}}));
    data.AddTable(Table(QStringLiteral("献立食事ﾃﾞｰﾀ"), {key, day, meal, {QStringLiteral("人数"), Type::Int}},
                        {{QStringLiteral("K1"), 3, 1, 40}}));
    // The second line uses 50001, the user's own ingredient from the other file, while the first
    // uses a code that file does not hold. The record number, 1 and 2, is all that tells the keys
    // of the two lines apart.
    data.AddTable(Table(QStringLiteral("献立明細ﾃﾞｰﾀ"),
                        {key, day, meal, dish, {QStringLiteral("ﾚｺｰﾄﾞ番号"), Type::Int}, {QStringLiteral("栄大ｺｰﾄﾞ"), Type::Text, 5},
                         {QStringLiteral("正味量"), Type::Double}},
                        {{QStringLiteral("K1"), 3, 1, 1, 1, QStringLiteral("01088"), 65.0},
                         {QStringLiteral("K1"), 3, 1, 1, 2, QStringLiteral("50001"), 2.5}}));
    data.AddTable(Table(QStringLiteral("献立料理ﾃﾞｰﾀ"),
                        {key, day, meal, dish, {QStringLiteral("料理名"), Type::Text, 40}, {QStringLiteral("メモ"), Type::Memo}},
                        {{QStringLiteral("K1"), 3, 1, 1, QStringLiteral("ごはん"), QVariant()}}));
    QList<TJetWriter::Column> person = {{QStringLiteral("個人ｷｰ"), Type::Text, 10}, {QStringLiteral("個人名称"), Type::Text, 40}};
    for (const char* c : {"年齢", "性別", "労作強度", "身長", "体重", "妊娠", "閉経"})
        person.append({QString::fromUtf8(c), Type::Double});
    person.append({QStringLiteral("備考"), Type::Memo});
    // Left without rows on purpose: a table with no data must still be staged and linked, or the
    // import's query on it would fail instead of finding nothing.
    data.AddTable(Table(QStringLiteral("個人ﾃﾞｰﾀﾌｧｲﾙ"), person, {}));
    // The memo has a line break inside, which must survive the way through the staging file
    // unchanged.
    data.AddTable(Table(QStringLiteral("料理ﾃﾞｰﾀ"),
                        {{QStringLiteral("料理ｺｰﾄﾞ"), Type::Text, 10}, {QStringLiteral("料理名称"), Type::Text, 40},
                         {QStringLiteral("人数"), Type::Int}, {QStringLiteral("料理区分"), Type::Text, 10}, {QStringLiteral("メモ"), Type::Memo}},
                        {{QStringLiteral("R1"), QStringLiteral("肉じゃが"), 4, QStringLiteral("C1"), QStringLiteral("甘め\n薄味")}}));
    data.AddTable(Table(QStringLiteral("料理区分ﾏｽﾀ"), {{QStringLiteral("料理区分"), Type::Text, 10}, {QStringLiteral("料理区分名"), Type::Text, 40}},
                        {{QStringLiteral("C1"), QStringLiteral("主菜")}}));
    data.AddTable(Table(QStringLiteral("料理材料ﾃﾞｰﾀ"),
                        {{QStringLiteral("料理ｺｰﾄﾞ"), Type::Text, 10}, {QStringLiteral("ﾚｺｰﾄﾞ番号"), Type::Int},
                         {QStringLiteral("栄大ｺｰﾄﾞ"), Type::Text, 5}, {QStringLiteral("正味量"), Type::Double}},
                        {{QStringLiteral("R1"), 1, QStringLiteral("02017"), 120.0}}));
    ASSERT_TRUE(data.Write(dbDir + QStringLiteral("SVdata.mdb")));
}

// FMT of the other system's database, one row per table it lists.
TJetWriter::Table Fmt(const QList<QVariantList>& rows)
{
    return Table(QStringLiteral("FMT"),
                 {{QStringLiteral("TbName"), Type::Text, 20}, {QStringLiteral("LkName"), Type::Text, 20}, {QStringLiteral("Name"), Type::Text, 40},
                  {QStringLiteral("cd1"), Type::Int}, {QStringLiteral("cd2"), Type::Int}, {QStringLiteral("cd3"), Type::Int}},
                 rows);
}

// The null address and fax fields and the false flag try the conversions that plain text does not:
// the flag is later read back as 0.
TJetWriter::Table Tori()
{
    return Table(QStringLiteral("tori"),
                 {{QStringLiteral("tori_cd"), Type::Long}, {QStringLiteral("name"), Type::Text}, {QStringLiteral("t_name"), Type::Text},
                  {QStringLiteral("yuubin"), Type::Text}, {QStringLiteral("add1"), Type::Text}, {QStringLiteral("add2"), Type::Text},
                  {QStringLiteral("tel"), Type::Text}, {QStringLiteral("fax"), Type::Text}, {QStringLiteral("stop"), Type::Bool}},
                 {{5, QStringLiteral("青果ﾏﾙｲ"), QStringLiteral("丸井"), QStringLiteral("100-0001"), QStringLiteral("東京都"), QVariant(),
                   QStringLiteral("03-0000-0000"), QVariant(), false}});
}

// The single row carries the table's own name, so a value read through a link tells which source
// table it came from even when the link has another name.
TJetWriter::Table Simple(const QString& name)
{
    return Table(name, {{QStringLiteral("code"), Type::Long}, {QStringLiteral("name"), Type::Text}}, {{1, name}});
}

} // namespace

TEST_F(ImportLinksTest, PreviousVersionTablesAreStagedAndLinkedOnTheImportConnectionOnly)
{
    WritePreviousVersion(inst->dbDir());
    // Taken before the import, because the front database may already hold links of its own.
    const int stored = StoredLinks();
    db::Connection& con = ImportCon();
    ASSERT_TRUE(Sorvane->InpDBLinkedchk(con));
    EXPECT_TRUE(Boxes.isEmpty());

    // The order is that of the source files: first the table of SVZmst.mdb, then those of
    // SVdata.mdb as they were added.
    EXPECT_EQ(ConnectionLinks(con),
              (QStringList{QStringLiteral("材料ﾏｽﾀ"), QStringLiteral("献立ｸﾞﾙｰﾌﾟﾌｧｲﾙ"), QStringLiteral("献立食事ﾃﾞｰﾀ"),
                           QStringLiteral("献立明細ﾃﾞｰﾀ"), QStringLiteral("献立料理ﾃﾞｰﾀ"), QStringLiteral("個人ﾃﾞｰﾀﾌｧｲﾙ"),
                           QStringLiteral("料理ﾃﾞｰﾀ"), QStringLiteral("料理区分ﾏｽﾀ"), QStringLiteral("料理材料ﾃﾞｰﾀ")}));
    // The import's own query, as the user ingredients are read.
    EXPECT_EQ(ValueOn(con, QStringLiteral("SELECT CAST(食品番号 AS INTEGER) || ':' || 材料名称 || ':' || ﾀﾝﾊﾟｸ質 "
                                          "FROM 材料ﾏｽﾀ WHERE CAST(食品番号 AS INTEGER) > 49999")).toString(),
              QStringLiteral("50001:自家製ﾀﾚ①:6"));
    // InportingKo_Ry_s is none of the nine linked tables. It presents the staged detail lines with
    // a column called meal, so it can be read only once the links are there.
    EXPECT_EQ(ValueOn(con, QStringLiteral("SELECT group_concat(栄大ｺｰﾄﾞ || '/' || meal || '/' || 正味量) FROM InportingKo_Ry_s")).toString(),
              QStringLiteral("01088/1/65,50001/1/2.5"));
    EXPECT_EQ(ValueOn(con, QStringLiteral("SELECT メモ FROM 料理ﾃﾞｰﾀ")).toString(), QStringLiteral("甘め\n薄味"));
    // A link that was left out would make this query fail, so 0 here means an empty table and not
    // an absent one.
    EXPECT_EQ(ValueOn(con, QStringLiteral("SELECT count(*) FROM 個人ﾃﾞｰﾀﾌｧｲﾙ")).toInt(), 0);
    // The program's own tables are still reached as before.
    EXPECT_GT(ValueOn(con, QStringLiteral("SELECT count(*) FROM Zmst")).toInt(), 0);

    // Nothing was stored, and the shared connection does not see the staging file.
    EXPECT_EQ(StoredLinks(), stored);
    EXPECT_FALSE(Con().Schemas().contains(QStringLiteral("SVInport")));
    EXPECT_FALSE(Con().Resolve(QStringLiteral("材料ﾏｽﾀ")).valid());
    // Once per connection.
    EXPECT_FALSE(Sorvane->InpDBLinkedchk(con));
    EXPECT_EQ(Boxes.size(), 1);

    // The import window deletes its files later: every front connection still opens cleanly.
    import_.Close();
    ASSERT_TRUE(QFile::remove(inst->dbFile(QStringLiteral("SVInport.mdb"))));
    // Reopens the shared connection with the staging file gone. Had a link to it been stored in
    // the front database, this is where it would be looked for.
    Sorvane->CloseConnection();
    Sorvane->CreateConnection();
    ASSERT_TRUE(Sorvane->RWCon() && Sorvane->RWCon()->IsOpen());
    db::Connection again;
    const db::Status s = again.OpenFront(Sorvane->DBName(), db::OpenMode::ReadWrite, Sorvane->ViewsDir());
    EXPECT_TRUE(s) << s.message.toStdString();
    EXPECT_FALSE(again.Resolve(QStringLiteral("材料ﾏｽﾀ")).valid());
}

TEST_F(ImportLinksTest, MissingPreviousVersionFileIsReportedAndLinksNothing)
{
    WritePreviousVersion(inst->dbDir());
    // Only the second of the two files is taken away. The first is still complete, yet nothing of
    // it may be linked: the import takes both files or neither.
    ASSERT_TRUE(QFile::remove(inst->dbFile(QStringLiteral("SVdata.mdb"))));
    db::Connection& con = ImportCon();
    EXPECT_FALSE(Sorvane->InpDBLinkedchk(con));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0].contains(QStringLiteral("「SVdata.mdb」が見つかりません"))) << Boxes[0].toStdString();
    EXPECT_TRUE(ConnectionLinks(con).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(inst->dbFile(QStringLiteral("SVInport.mdb"))));
}

TEST_F(ImportLinksTest, ForeignTablesAreStagedAsFmtListsThem)
{
    QTemporaryDir dropped;
    TJetWriter vosk(TJetWriter::Format::Jet4);
    // The file names are spelled in mixed case while the files on disk are in lower case, so names
    // must match without regard to case. The last row has a link name that differs from its table
    // name, sy_ryouri2003 for sy_ryouri.
    vosk.AddTable(Fmt({{QStringLiteral("bun_m"), QStringLiteral("bun_m"), QStringLiteral("vosk.mdb"), 0, 0, 0},
                       {QStringLiteral("tan_m"), QStringLiteral("tan_m"), QStringLiteral("VOSK.MDB"), 0, 0, 0},
                       {QStringLiteral("w_ry_s"), QStringLiteral("w_ry_s"), QStringLiteral("vosk.mdb"), 0, 0, 0},
                       {QStringLiteral("ry"), QStringLiteral("ry"), QStringLiteral("vosk.mdb"), 0, 0, 0},
                       {QStringLiteral("tori"), QStringLiteral("tori"), QStringLiteral("Vosk2.MDB"), 0, 0, 0},
                       {QStringLiteral("sy_ryouri"), QStringLiteral("sy_ryouri2003"), QStringLiteral("vosk2.mdb"), 1, 2003, 0}}));
    vosk.AddTable(Simple(QStringLiteral("bun_m")));
    vosk.AddTable(Simple(QStringLiteral("w_ry_s")));
    vosk.AddTable(Simple(QStringLiteral("tan_m")));
    vosk.AddTable(Simple(QStringLiteral("ry")));
    ASSERT_TRUE(vosk.Write(dropped.filePath(QStringLiteral("vosk.mdb"))));
    TJetWriter second(TJetWriter::Format::Jet4);
    second.AddTable(Tori());
    // Has one column, extra, that the import does not read, to show that the staged copy leaves it
    // out.
    second.AddTable(Table(QStringLiteral("sy_ryouri"),
                          {{QStringLiteral("sy_code"), Type::Long}, {QStringLiteral("syusyoku_cd"), Type::Long}, {QStringLiteral("nen"), Type::Int},
                           {QStringLiteral("tuki"), Type::Int}, {QStringLiteral("hi"), Type::Int}, {QStringLiteral("meal_no"), Type::Int},
                           {QStringLiteral("ry_no"), Type::Int}, {QStringLiteral("name"), Type::Text}, {QStringLiteral("ninzu"), Type::Int},
                           {QStringLiteral("com"), Type::Memo}, {QStringLiteral("extra"), Type::Double}},
                          {{1, 2, 2003, 4, 1, 1, 1, QStringLiteral("ｶﾚｰ"), 30, QVariant(), 1.5}}));
    ASSERT_TRUE(second.Write(dropped.filePath(QStringLiteral("vosk2.mdb"))));

    const int stored = StoredLinks();
    db::Connection& con = ImportCon();
    // The list chooses among the tables of FMT: bun_m, w_ry_s and ry are listed and present but
    // not asked for, and get no link. The dated table is asked for by its table name and linked
    // under its link name. The table tan_m is asked for as tan_mOld, which keeps it apart from the
    // program's own tan_m.
    const db::Status s = Sorvane->InpVoskLinkedchk(con, dropped.filePath(QStringLiteral("vosk.mdb")),
                                                   {QStringLiteral("tan_mOld"), QStringLiteral("tori"), QStringLiteral("sy_ryouri")});
    ASSERT_TRUE(s) << s.message.toStdString();
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_EQ(ConnectionLinks(con),
              (QStringList{QStringLiteral("tan_mOld"), QStringLiteral("tori"), QStringLiteral("sy_ryouri2003"), QStringLiteral("FMT")}));
    // The file holds the linked tables and nothing else, created in the order in which they were
    // linked.
    EXPECT_EQ(StagedTables(), ConnectionLinks(con));
    // The row says tan_m, so the link tan_mOld does lead to the other system's table of that name.
    EXPECT_EQ(ValueOn(con, QStringLiteral("SELECT name FROM tan_mOld")).toString(), QStringLiteral("tan_m"));
    EXPECT_EQ(ValueOn(con, QStringLiteral("SELECT tori_cd || name || stop FROM tori")).toString(), QStringLiteral("5青果ﾏﾙｲ0"));
    // The dated table keeps the columns the import reads, not the others.
    EXPECT_EQ(ValueOn(con, QStringLiteral("SELECT nen * 10000 + tuki * 100 + hi FROM sy_ryouri2003")).toInt(), 20030401);
    EXPECT_TRUE(con.Columns(con.Resolve(QStringLiteral("sy_ryouri2003"))).filter(QStringLiteral("extra")).isEmpty());
    // FMT is staged whole: six rows, including those of the tables that were not asked for.
    EXPECT_EQ(ValueOn(con, QStringLiteral("SELECT count(*) FROM FMT")).toInt(), 6);
    // The program's own unit table is untouched by the other system's one.
    EXPECT_EQ(con.Resolve(QStringLiteral("tan_m")).schema, QStringLiteral("ZMSTF"));
    EXPECT_EQ(StoredLinks(), stored);
}

// A single bad row in FMT refuses the whole database, and the last log line tells at which step it
// stopped: opening the file, opening FMT or reading the tables it lists.
TEST_F(ImportLinksTest, ForeignDatabaseRefusals)
{
    struct Case {
        const char* what;
        QList<QVariantList> fmt; // no FMT table when empty
        QString logLine;
    };
    const QString reading = QStringLiteral("TSorvane.InpVoskLinkedchk-ADODataSet[Tables]Reading ERR!");
    const QList<Case> cases = {
        {"a file outside the folder", {{QStringLiteral("tori"), QStringLiteral("tori"), QStringLiteral("../x.mdb"), 0, 0, 0}}, reading},
        {"a link name the program uses", {{QStringLiteral("tori"), QStringLiteral("Zmst"), QStringLiteral("vosk.mdb"), 0, 0, 0}}, reading},
        {"a link name that is no identifier", {{QStringLiteral("tori"), QStringLiteral("to ri"), QStringLiteral("vosk.mdb"), 0, 0, 0}}, reading},
        {"a listed table that is missing", {{QStringLiteral("nothing"), QStringLiteral("nothing"), QStringLiteral("vosk.mdb"), 0, 0, 0}}, reading},
        {"no FMT table", {}, QStringLiteral("TSorvane.InpVoskLinkedchk-ADODataSet[FMT]Open ERR!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dropped;
        TJetWriter vosk(TJetWriter::Format::Jet4);
        if (!c.fmt.isEmpty())
            vosk.AddTable(Fmt(c.fmt));
        // The table tori is there in each case, so the two cases with a bad link name are refused
        // for that name and not for a table that cannot be found.
        vosk.AddTable(Tori());
        ASSERT_TRUE(vosk.Write(dropped.filePath(QStringLiteral("vosk.mdb"))));
        // A new connection for each case, so that no link or state of the case before can decide
        // the result.
        db::Connection con;
        ASSERT_TRUE(con.OpenFront(Sorvane->DBName(), db::OpenMode::ReadWrite, Sorvane->ViewsDir()));
        Boxes.clear();
        // No table is asked for, and a bad row in FMT is still refused.
        EXPECT_FALSE(Sorvane->InpVoskLinkedchk(con, dropped.filePath(QStringLiteral("vosk.mdb")), {}));
        EXPECT_EQ(Boxes.size(), 1);
        // Only the end is compared, as a log line may have other text before the message.
        EXPECT_TRUE(LogLines().last().endsWith(c.logLine)) << LogLines().last().toStdString();
        EXPECT_TRUE(ConnectionLinks(con).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(inst->dbFile(QStringLiteral("SVInport.mdb"))));
    }

    // A dropped file that is no Access database.
    QTemporaryDir dropped;
    QFile text(dropped.filePath(QStringLiteral("vosk.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database");
    // Closing writes the buffered bytes out, so the call below finds the text in the file and not
    // an empty file.
    text.close();
    EXPECT_FALSE(Sorvane->InpVoskLinkedchk(ImportCon(), text.fileName(), {}));
    EXPECT_TRUE(LogLines().last().endsWith(QStringLiteral("TSorvane.InpVoskLinkedchk-ADOConnection ERR!")));
}
