/*
 * Writes small Jet files with TJetWriter, has the reader stage their tables into an SQLite file,
 * and reads that file back through SQLite to compare values and storage classes. One list of cases
 * supplies both the columns written and the values wanted, so its order ties the two sides
 * together. The failure test damages the source file or changes the search path, then demands a
 * fitting message and no staging file. The last test tells kinds of file apart by hand-made
 * headers.
 */
#include "platform/access_reader.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include "support/jet_writer.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QStandardPaths>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace reader = platform::access;
using Format = TJetWriter::Format;
using Type = TJetWriter::Type;

namespace {

// One value written into a Jet file and what the staging table holds of it.
struct RoundTripCase {
    const char* what;
    TJetWriter::Column column;
    QVariant written;
    QVariant staged; // a null QVariant: NULL
};

// Midnight unless a time is given, which is how the date-only case comes to expect 00:00:00.
QDateTime At(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Each case is a column of one table with one row.
const QList<RoundTripCase>& Cases()
{
    // Built once, since writer and test index the same list: case i is column i of the table.
    // Numbers are wanted as qint64 or double because the storage class is compared too. Dates are
    // staged as text, and one before 1899-12-30 as NULL. The single has to come back as the double
    // 123.45, not as the nearest float widened, about 123.449997. A Boolean without a value is
    // staged as 0, not NULL.
    static const QList<RoundTripCase> cases = {
        {"Japanese text with ①㈱～－", {QStringLiteral("名称"), Type::Text, 50},
         QStringLiteral("①㈱～－の献立"), QStringLiteral("①㈱～－の献立")},
        {"half-width katakana name and value", {QStringLiteral("ﾚｺｰﾄﾞ名"), Type::Text, 20},
         QStringLiteral("ｶﾚｰﾗｲｽ"), QStringLiteral("ｶﾚｰﾗｲｽ")},
        {"negative long", {QStringLiteral("負数"), Type::Long}, -2147483647, qint64(-2147483647)},
        {"large long", {QStringLiteral("大数"), Type::Long}, 2147483647, qint64(2147483647)},
        {"integer", {QStringLiteral("整数"), Type::Int}, -32768, qint64(-32768)},
        {"byte", {QStringLiteral("バイト"), Type::Byte}, 255, qint64(255)},
        {"tiny double", {QStringLiteral("微量"), Type::Double}, 1e-07, 1e-07},
        {"double", {QStringLiteral("正味量"), Type::Double}, 123.45, 123.45},
        {"single", {QStringLiteral("単精度"), Type::Single}, 123.45, 123.45},
        {"first day of the calendar", {QStringLiteral("起点"), Type::DateTime}, At(1899, 12, 30),
         QStringLiteral("1899-12-30 00:00:00")},
        {"date and time", {QStringLiteral("日時"), Type::DateTime}, At(2003, 4, 1, 9, 30),
         QStringLiteral("2003-04-01 09:30:00")},
        {"date before 1899-12-30", {QStringLiteral("古い日"), Type::DateTime}, At(1850, 6, 1, 12), QVariant()},
        {"memo with a line break, quotes and commas", {QStringLiteral("メモ"), Type::Memo},
         QStringLiteral("一行目\n\"引用\", と,カンマ"), QStringLiteral("一行目\n\"引用\", と,カンマ")},
        {"NULL text", {QStringLiteral("空欄"), Type::Text, 10}, QVariant(), QVariant()},
        {"empty text", {QStringLiteral("空文字"), Type::Text, 10}, QString(""), QVariant()},
        {"NULL long", {QStringLiteral("未入力"), Type::Long}, QVariant(), QVariant()},
        {"true", {QStringLiteral("真"), Type::Bool}, true, qint64(1)},
        {"false", {QStringLiteral("偽"), Type::Bool}, false, qint64(0)},
        {"NULL Boolean", {QStringLiteral("未設定"), Type::Bool}, QVariant(), qint64(0)},
    };
    return cases;
}

// The values of one row of a staging table, by SQLite's storage class.
QVariantList StagedRow(db::Connection& con, const QString& sql)
{
    // Only the first row is read, so queries passed here should yield one row. Failures are
    // recorded with EXPECT because an ASSERT cannot return from a function that has a result.
    db::Statement st;
    EXPECT_TRUE(st.Prepare(con.handle(), sql));
    QVariantList row;
    // Without a row the list stays empty, which a caller notices by its size.
    if (st.Step() != SQLITE_ROW)
        return row;
    for (int c = 0; c < st.ColumnCount(); ++c) {
        sqlite3_stmt* h = st.handle();
        // The class is asked before any value is fetched, as the sqlite3_column functions convert
        // on request and would hide a number staged as text. Anything other than integer, float or
        // text, a blob included, becomes a null QVariant.
        switch (sqlite3_column_type(h, c)) {
        case SQLITE_INTEGER: row << qint64(sqlite3_column_int64(h, c)); break;
        case SQLITE_FLOAT: row << sqlite3_column_double(h, c); break;
        case SQLITE_TEXT: row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(h, c))); break;
        default: row << QVariant(); break;
        }
    }
    return row;
}

// The type name is part of the text because two values may print alike and differ only in type,
// such as 1 as qlonglong and 1 as double.
QString Describe(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("NULL") : QStringLiteral("%1 (%2)").arg(v.toString(), QString::fromLatin1(v.typeName()));
}

// A Jet file with the cases, rows whose lengths cross 256, 512 and 768 bytes over several
// pages, and a table of 48 numeric columns.
void WriteSample(Format format, const QString& path)
{
    // The function returns void so that ASSERT can be used in it; a failure ends this function
    // only, and the calling test goes on to its own checks.
    TJetWriter w(format);
    // The table starts with one empty row, to which the loop appends a value for each column it
    // adds, keeping columns and values in step.
    TJetWriter::Table values{QStringLiteral("材料ﾏｽﾀ"), {}, {{}}, -1};
    for (const RoundTripCase& c : Cases()) {
        values.columns << c.column;
        values.rows[0] << c.written;
    }
    w.AddTable(values);

    TJetWriter::Table lengths{QStringLiteral("料理材料ﾃﾞｰﾀ"), {{QStringLiteral("Id"), Type::Long}, {QStringLiteral("名前"), Type::Text, 255},
                                                      {QStringLiteral("備考"), Type::Memo}, {QStringLiteral("量"), Type::Double}}, {}, -1};
    // Each start gives 30 rows in steps of 3: memo lengths 200 to 287, 470 to 557 and 720 to 807.
    // That makes 90 rows with ids 1 to 90, and the test repeats the same loops to know which
    // length belongs to which id.
    int id = 0;
    for (const int from : {200, 470, 720})
        for (int n = from; n < from + 90; n += 3)
            lengths.rows.append({++id, QStringLiteral("献立%1").arg(n), QString(n, QLatin1Char('x')), n / 10.0});
    w.AddTable(lengths);

    TJetWriter::Table wide{QStringLiteral("Wide"), {}, {{}, {}}, -1};
    for (int c = 0; c < 48; ++c) {
        wide.columns.append({QStringLiteral("ｴﾈﾙｷﾞｰ%1").arg(c), Type::Double});
        wide.rows[0] << c + 0.5;
        // Odd columns are NULL in the second row and even ones hold the negated index, so column
        // 46 holds 46.5 and -46, while column 47 holds 47.5 and NULL. The sums and counts checked
        // after staging rest on this.
        wide.rows[1] << (c % 2 ? QVariant() : QVariant(-c));
    }
    w.AddTable(wide);
    QString error;
    ASSERT_TRUE(w.Write(path, &error)) << error.toStdString();
}

} // namespace

TEST(AccessReader, StagesWhatWasWrittenInJet3AndJet4)
{
    for (const Format format : {Format::Jet3, Format::Jet4}) {
        SCOPED_TRACE(format == Format::Jet3 ? "Jet 3" : "Jet 4");
        // A new folder for each format, so the count of files further down sees only what this
        // pass made.
        QTemporaryDir dir;
        const QString jet = dir.filePath(QStringLiteral("source.mdb"));
        WriteSample(format, jet);
        EXPECT_EQ(reader::FileKind(jet), format == Format::Jet3 ? reader::Kind::Jet3 : reader::Kind::Jet4);
        QStringList tables;
        ASSERT_TRUE(reader::ListTables(jet, tables));
        // The names are wanted in the order in which the tables were added to the file.
        EXPECT_EQ(tables, (QStringList{QStringLiteral("材料ﾏｽﾀ"), QStringLiteral("料理材料ﾃﾞｰﾀ"), QStringLiteral("Wide")}));

        const QString staging = dir.filePath(QStringLiteral("SVInport.mdb"));
        QList<int> progressed;
        // The requests also cover a source table named in another case ("wide" for "Wide") and a
        // column asked for as "ID" though the file has "Id". An empty column list brings all
        // columns, as the first and third requests show.
        const db::Status s = reader::StageTables(
            {{jet, QStringLiteral("材料ﾏｽﾀ"), QStringLiteral("Values"), {}},
             {jet, QStringLiteral("料理材料ﾃﾞｰﾀ"), QStringLiteral("Lengths"), {QStringLiteral("ID"), QStringLiteral("備考")}},
             {jet, QStringLiteral("wide"), QStringLiteral("Wide"), {}}},
            staging, [&](int request, qint64) { progressed << request; });
        ASSERT_TRUE(s) << s.message.toStdString();
        // The callback gets the index of the request, and with tables this small it is expected
        // once for each, in the order of the requests.
        EXPECT_EQ(progressed, (QList<int>{0, 1, 2}));
        // The two files are the Jet source and the staging file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left";

        db::Connection con;
        ASSERT_TRUE(con.Open(staging, db::OpenMode::ReadOnly));
        // The table name needs its quotes because VALUES is a keyword in SQLite.
        const QVariantList row = StagedRow(con, QStringLiteral("SELECT * FROM \"Values\""));
        // This has to stop the test on a mismatch, as the loop below indexes the row by the number
        // of the case.
        ASSERT_EQ(row.size(), Cases().size());
        for (int i = 0; i < Cases().size(); ++i) {
            const QVariant& want = Cases()[i].staged;
            // The types are compared beside the values because QVariant's == converts between
            // numbers: qint64 1 equals double 1.0. For a wanted NULL only the nullness counts.
            EXPECT_TRUE(row[i].isNull() == want.isNull() && (want.isNull() || (row[i].typeId() == want.typeId() && row[i] == want)))
                << Cases()[i].what << ": " << Describe(row[i]).toStdString() << " instead of " << Describe(want).toStdString();
        }

        // Wanted columns keep the names asked for; every long row arrives whole.
        db::Statement st;
        // With no rowid order in the source, ORDER BY rowid gives the order of insertion, so this
        // also checks that rows were staged in the order they had in the file. length() counts
        // characters of text, not bytes.
        ASSERT_TRUE(st.Prepare(con.handle(), QStringLiteral("SELECT ID, length(\"備考\") FROM Lengths ORDER BY rowid")));
        int expected = 0;
        int rows = 0;
        for (const int from : {200, 470, 720}) {
            for (int n = from; n < from + 90; n += 3, ++rows) {
                ASSERT_EQ(st.Step(), SQLITE_ROW);
                EXPECT_EQ(st.Column(0).toInt(), ++expected);
                EXPECT_EQ(st.Column(1).toInt(), n);
            }
        }
        // After the 90 rows there must be no other, which rules out rows staged twice.
        EXPECT_EQ(st.Step(), SQLITE_DONE);
        // The aggregates skip NULL: column 47 sums to 47.5 from its first row alone, column 46 to
        // 46.5 - 46 = 0.5, and column 1 counts one value in two rows.
        EXPECT_EQ(StagedRow(con, QStringLiteral("SELECT count(*), sum(\"ｴﾈﾙｷﾞｰ47\"), sum(\"ｴﾈﾙｷﾞｰ46\"), "
                                                "count(\"ｴﾈﾙｷﾞｰ1\") FROM Wide")),
                  (QVariantList{qint64(2), 47.5, 46.5 - 46, qint64(1)}));
    }
}

namespace {

// A folder holding a small Jet 4 file and, for the cases that need one, programs standing in
// for mdb-export on the search path.
class FailureFolder {
public:
    // EXPECT is used because googletest's ASSERT macros cannot be used in a constructor.
    FailureFolder()
    {
        TJetWriter w(Format::Jet4);
        w.AddTable({QStringLiteral("T"), {{QStringLiteral("a"), Type::Long}, {QStringLiteral("b"), Type::Text}}, {{1, QStringLiteral("x")}, {2, QStringLiteral("y")}}, -1});
        EXPECT_TRUE(w.Write(jet()));
    }
    QString jet() const { return dir.filePath(QStringLiteral("source.mdb")); }
    // The staging file lies beside the source, so one look at this folder shows whatever a failed
    // run left behind.
    QString staging() const { return dir.filePath(QStringLiteral("SVInport.mdb")); }

    // A folder whose mdb-export is the shell script `body`, beside the real mdb-count.
    QString FakeTools(const QString& body)
    {
        const QString bin = dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        QFile script(bin + QStringLiteral("/mdb-export"));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The interpreter is given by its full path, so the script starts even when the search
        // path holds nothing but this folder.
        script.write("#!/bin/sh\n" + body.toUtf8() + "\n");
        script.close();
        // A search of the path passes over files without the execute permission.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The real programs are looked up on the search path in force now, so this has to run
        // before a SearchPath replaces it. They are linked, not copied.
        for (const char* tool : {"mdb-count", "mdb-tables"})
            QFile::link(QStandardPaths::findExecutable(QLatin1String(tool)), bin + QLatin1Char('/') + QLatin1String(tool));
        return bin;
    }

    QTemporaryDir dir;
};

// The search path for the length of a scope.
class SearchPath {
public:
    // The old value is saved in the initializer, before the body overwrites it. The environment
    // belongs to the whole process, so programs started while the object lives inherit the changed
    // path.
    explicit SearchPath(const QString& path) : saved_(qgetenv("PATH")) { qputenv("PATH", path.toUtf8()); }
    // Restoring in the destructor keeps the change from reaching later cases, even when an ASSERT
    // leaves the scope early.
    ~SearchPath() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

} // namespace

TEST(AccessReader, FailuresLeaveNoStagingFile)
{
    struct Case {
        const char* what;
        const char* says; // a part of the message
        // Brings the folder into the state of the case and returns what to ask for; it may
        // overwrite or cut the Jet file that the constructor wrote.
        std::function<reader::StageRequest(FailureFolder&)> prepare;
        // Null leaves the path alone. A key of the scripts table stands for a folder with that
        // script in it, and any other text is used as the path itself.
        QString path = {}; // the search path, when it is not the program's own
        int silenceMs = 120000;
        // A part of what the program wrote to its error output: for the log, not the message.
        const char* toolSays = "";
    };
    // For cases in which the file is sound and the failure has to come from the programs.
    const auto plain = [](FailureFolder& f) { return reader::StageRequest{f.jet(), QStringLiteral("T"), QStringLiteral("T"), {}}; };
    const QList<Case> cases = {
        {"not a Jet file", "Jet 3 または Jet 4", [](FailureFolder& f) {
             // Opening write-only empties the file, so nothing of the Jet file remains.
             QFile file(f.jet());
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("SQLite format 3\0 and no Access file at all");
             return reader::StageRequest{f.jet(), QStringLiteral("T"), QStringLiteral("T"), {}};
         }},
        {"file cut inside its data page", "途中で切れています", [](FailureFolder& f) {
             // Jet 4 pages are 4096 bytes long, so pages 0 to 4 stay whole and page 5 keeps 100
             // bytes. The length is no multiple of the page size, and the message says that the
             // file is cut off.
             QFile::resize(f.jet(), 5 * 4096 + 100);
             return reader::StageRequest{f.jet(), QStringLiteral("T"), QStringLiteral("T"), {}};
         }},
        {"file cut before its data page", "警告", [](FailureFolder& f) {
             // Here the cut falls on a page boundary: 20480 bytes are exactly five pages, so the
             // length alone gives nothing away. The failure is wanted as a warning, with the
             // program's own words about page 5 in the log.
             QFile::resize(f.jet(), 5 * 4096);
             return reader::StageRequest{f.jet(), QStringLiteral("T"), QStringLiteral("T"), {}};
         }, {}, 120000, "page 5 from map"},
        {"missing table", "「source.mdb」に表「Nowhere」がありません", [](FailureFolder& f) {
             return reader::StageRequest{f.jet(), QStringLiteral("Nowhere"), QStringLiteral("T"), {}};
         }},
        {"a file of the later format", "新しい形式（.accdb", [](FailureFolder& f) {
             QFile file(f.jet());
             // Read-write keeps the contents; only the 15 bytes of the format name at offset 4 are
             // replaced, by a name of the same length.
             EXPECT_TRUE(file.open(QIODevice::ReadWrite));
             file.seek(4);
             file.write("Standard ACE DB");
             return reader::StageRequest{f.jet(), QStringLiteral("T"), QStringLiteral("T"), {}};
         }},
        {"wanted column missing", "列「c」がありません", [](FailureFolder& f) {
             // One column exists and one does not, so a single missing name is enough to fail the
             // request, and the message has to tell which.
             return reader::StageRequest{f.jet(), QStringLiteral("T"), QStringLiteral("T"), {QStringLiteral("a"), QStringLiteral("c")}};
         }},
        {"fewer rows than the table records", "記録された 3 行", [](FailureFolder& f) {
             TJetWriter w(Format::Jet3);
             // The last member makes the table record 3 rows while only 2 are written. The message
             // has to quote the recorded number.
             w.AddTable({QStringLiteral("T"), {{QStringLiteral("a"), Type::Long}}, {{1}, {2}}, 3});
             EXPECT_TRUE(w.Write(f.jet()));
             return reader::StageRequest{f.jet(), QStringLiteral("T"), QStringLiteral("T"), {}};
         }},
        {"unsafe staging table name", "使用できません", [](FailureFolder& f) {
             // The quote in the name would end a quoted identifier and let the rest be read as
             // SQL.
             return reader::StageRequest{f.jet(), QStringLiteral("T"), QStringLiteral("T\"; DROP"), {}};
         }},
        {"mdb-export not on the search path", "見つかりません", plain, QStringLiteral("")},
        {"a warning on the error output", "警告", plain, QStringLiteral("warn"), 120000, "page 5 from map"},
        {"malformed output", "読み取れません", plain, QStringLiteral("malformed")},
        {"a program that stays silent", "応答しなかった", plain, QStringLiteral("silent"), 300},
    };
    // Each script prints CSV with a header line. The output of "warn" is complete and well formed,
    // so only the words on its error output can make the run fail. In "malformed" the quote before
    // y is not closed.
    const QHash<QString, QString> scripts = {
        {QStringLiteral("warn"), QStringLiteral("printf 'a,b\\n1,\"x\"\\n2,\"y\"\\n'; echo 'warning: page 5 from map doesn'\"'\"'t match' >&2")},
        {QStringLiteral("malformed"), QStringLiteral("printf 'a,b\\n1,\"x\"\\n2,\"y\\n'")},
        {QStringLiteral("silent"), QStringLiteral("printf 'a,b\\n'; exec sleep 30")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FailureFolder f;
        QFile old(f.staging());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly)); // an earlier staging file goes too
        old.close();
        // Run while the program's own search path is still in force.
        const reader::StageRequest request = c.prepare(f);
        // Declared after the folder, hence destroyed before it: the path is restored before the
        // folder with the scripts is deleted.
        std::unique_ptr<SearchPath> path;
        if (!c.path.isNull())
            path = std::make_unique<SearchPath>(scripts.contains(c.path) ? f.FakeTools(scripts[c.path]) : c.path);
        QElapsedTimer took;
        took.start();
        reader::StageOptions options;
        options.silenceMs = c.silenceMs;
        QString said;
        // Words are appended, so the checks below see everything the programs said during the run,
        // whatever number of calls it came in.
        options.toolSaid = [&said](const QString& program, const QString& words) { said += program + QLatin1String(": ") + words; };
        const db::Status s = reader::StageTables({request}, f.staging(), {}, options);
        EXPECT_FALSE(s);
        EXPECT_TRUE(s.message.contains(QString::fromUtf8(c.says))) << s.message.toStdString();
        // Where a case names words of the program, they have to reach the log and stay out of the
        // message.
        if (*c.toolSays) {
            EXPECT_TRUE(said.contains(QLatin1String(c.toolSays))) << said.toStdString();
            EXPECT_FALSE(s.message.contains(QLatin1String(c.toolSays))) << s.message.toStdString();
        }
        // A run that sat out the default silence of 120000 ms would fail here.
        EXPECT_LT(took.elapsed(), 10000);
        EXPECT_FALSE(QFileInfo::exists(f.staging()));
        // The pattern also catches leftovers whose names merely begin like the staging file's,
        // such as one with a suffix.
        EXPECT_EQ(QDir(f.dir.path()).entryList({QStringLiteral("SVInport*")}, QDir::Files), QStringList());
    }
}

TEST(AccessReader, FileKindIsToldFromTheFirstPage)
{
    QTemporaryDir dir;
    // Writes the head followed by 2048 zero bytes and returns the path. The QFile closes as the
    // lambda returns, so the bytes are on disk before the kind is asked for.
    const auto file = [&](const char* name, const QByteArray& head) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(head + QByteArray(2048, '\0'));
        return f.fileName();
    };
    // The length is given because the literal holds zero bytes, at which a plain conversion would
    // stop: 4 bytes, 15 of the name and a closing zero make 20. The four bytes that each case
    // appends therefore begin at offset 20.
    const QByteArray jet = QByteArray("\0\1\0\0Standard Jet DB\0", 20);
    const QByteArray ace = QByteArray("\0\1\0\0Standard ACE DB\0", 20);
    // After the Jet name, 0 at offset 20 means Jet 3 and 1 means Jet 4, while 7 is unknown and
    // gives Other. The name at offset 0 instead of 4 is not enough, and a missing file is Other
    // too, not an error.
    const struct {
        QString path;
        reader::Kind kind;
    } cases[] = {
        {file("jet3", jet + QByteArray(4, '\0')), reader::Kind::Jet3},
        {file("jet4", jet + QByteArray("\1\0\0\0", 4)), reader::Kind::Jet4},
        {file("ace", ace + QByteArray("\2\0\0\0", 4)), reader::Kind::Ace},
        {file("sqlite", QByteArray("SQLite format 3\0", 16)), reader::Kind::Sqlite},
        {file("text", "Standard Jet DB"), reader::Kind::Other},
        {file("future", jet + QByteArray("\7\0\0\0", 4)), reader::Kind::Other},
        {dir.filePath(QStringLiteral("missing")), reader::Kind::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reader::FileKind(c.path), c.kind) << c.path.toStdString();
}
