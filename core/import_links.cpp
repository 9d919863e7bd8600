// The import links of the application context: the tables of the previous version's two
// database files, or of the other food-service system's database, staged into one SQLite file
// of the database folder and reached by link names on the import's own connection only.

#include "core/app_context.h"

#include "core/common.h"
#include "core/error_log.h"
#include "core/row_loader.h"
#include "platform/access_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

namespace jet = platform::access;

// The staging file of the imports; it is not one of DBFileList.
const QString kStagingFile = QStringLiteral("SVInport.mdb");
const QString kStagingSchema = QStringLiteral("SVInport");

struct SourceTable {
    QString file; // in the database folder
    QString name;
    QStringList columns;
};

// The previous version's tables, in the order they are linked, and the columns the import
// reads of them. 献立明細ﾃﾞｰﾀ is read through the saved query InportingKo_Ry_s.
const QList<SourceTable>& PreviousVersionTables()
{
    static const QList<SourceTable> tables = {
        {QStringLiteral("SVZmst.mdb"), QStringLiteral("材料ﾏｽﾀ"),
         {QStringLiteral("食品番号"), QStringLiteral("材料名称"), QStringLiteral("ｴﾈﾙｷﾞｰ"), QStringLiteral("水分"),
          QStringLiteral("ﾀﾝﾊﾟｸ質"), QStringLiteral("脂質"), QStringLiteral("糖質"), QStringLiteral("灰分"),
          QStringLiteral("ﾅﾄﾘｳﾑ"), QStringLiteral("ｶﾘｳﾑ"), QStringLiteral("ｶﾙｼｳﾑ"), QStringLiteral("ﾏｸﾞﾈｼｳﾑ"),
          QStringLiteral("ﾘﾝ"), QStringLiteral("鉄"), QStringLiteral("亜鉛"), QStringLiteral("銅"), QStringLiteral("ﾏﾝｶﾞﾝ"),
          QStringLiteral("飽和"), QStringLiteral("一価不飽和"), QStringLiteral("多価不飽和"), QStringLiteral("n3"),
          QStringLiteral("n6"), QStringLiteral("ｺﾚｽﾃﾛｰﾙ"), QStringLiteral("水溶性"), QStringLiteral("不溶性"),
          QStringLiteral("ﾚﾁﾉｰﾙ"), QStringLiteral("ｶﾛﾁﾝ"), QStringLiteral("ｶﾛﾃﾝB"), QStringLiteral("ｸﾘ"),
          QStringLiteral("Bｶﾛﾃﾝ"), QStringLiteral("ﾋﾞﾀﾐﾝA"), QStringLiteral("ﾋﾞﾀﾐﾝD"), QStringLiteral("ﾋﾞﾀﾐﾝE"),
          QStringLiteral("EB"), QStringLiteral("ER"), QStringLiteral("EO"), QStringLiteral("ﾋﾞﾀﾐﾝK"),
          QStringLiteral("ﾋﾞﾀﾐﾝB1"), QStringLiteral("ﾋﾞﾀﾐﾝB2"), QStringLiteral("ﾅｲｱｼﾝ"), QStringLiteral("ﾋﾞﾀﾐﾝB6"),
          QStringLiteral("ﾋﾞﾀﾐﾝB12"), QStringLiteral("葉酸"), QStringLiteral("ﾊﾟﾝﾄﾃﾝ酸"), QStringLiteral("ﾋﾞﾀﾐﾝC"),
          QStringLiteral("食物繊維DF"), QStringLiteral("塩分相当"), QStringLiteral("廃棄率")}},
        {QStringLiteral("SVdata.mdb"), QStringLiteral("献立ｸﾞﾙｰﾌﾟﾌｧｲﾙ"), {QStringLiteral("献立ｷｰ"), QStringLiteral("献立登録先名")}},
        {QStringLiteral("SVdata.mdb"), QStringLiteral("献立食事ﾃﾞｰﾀ"),
         {QStringLiteral("献立ｷｰ"), QStringLiteral("献立日付"), QStringLiteral("食事区分"), QStringLiteral("人数")}},
        {QStringLiteral("SVdata.mdb"), QStringLiteral("献立明細ﾃﾞｰﾀ"),
         {QStringLiteral("献立ｷｰ"), QStringLiteral("献立日付"), QStringLiteral("食事区分"), QStringLiteral("料理№"),
          QStringLiteral("ﾚｺｰﾄﾞ番号"), QStringLiteral("栄大ｺｰﾄﾞ"), QStringLiteral("正味量")}},
        {QStringLiteral("SVdata.mdb"), QStringLiteral("献立料理ﾃﾞｰﾀ"),
         {QStringLiteral("献立ｷｰ"), QStringLiteral("献立日付"), QStringLiteral("食事区分"), QStringLiteral("料理№"),
          QStringLiteral("料理名"), QStringLiteral("メモ")}},
        {QStringLiteral("SVdata.mdb"), QStringLiteral("個人ﾃﾞｰﾀﾌｧｲﾙ"),
         {QStringLiteral("個人ｷｰ"), QStringLiteral("個人名称"), QStringLiteral("年齢"), QStringLiteral("性別"),
          QStringLiteral("労作強度"), QStringLiteral("身長"), QStringLiteral("体重"), QStringLiteral("妊娠"),
          QStringLiteral("閉経"), QStringLiteral("備考")}},
        {QStringLiteral("SVdata.mdb"), QStringLiteral("料理ﾃﾞｰﾀ"),
         {QStringLiteral("料理ｺｰﾄﾞ"), QStringLiteral("料理名称"), QStringLiteral("人数"), QStringLiteral("料理区分"),
          QStringLiteral("メモ")}},
        {QStringLiteral("SVdata.mdb"), QStringLiteral("料理区分ﾏｽﾀ"), {QStringLiteral("料理区分"), QStringLiteral("料理区分名")}},
        {QStringLiteral("SVdata.mdb"), QStringLiteral("料理材料ﾃﾞｰﾀ"),
         {QStringLiteral("料理ｺｰﾄﾞ"), QStringLiteral("ﾚｺｰﾄﾞ番号"), QStringLiteral("栄大ｺｰﾄﾞ"), QStringLiteral("正味量")}},
    };
    return tables;
}

// The columns the import reads of the other system's tables, by link name or, for the tables
// of dated data that FMT lists under several link names, by table name. A table not listed
// here is staged with all its columns.
QStringList ForeignColumns(const QString& linkName, const QString& tableName)
{
    static const QHash<QString, QStringList> byName = {
        {QStringLiteral("inportzai_m"),
         QStringLiteral("syoku_cd ManCode NewZaiCode name bun_cd gun_cd4 gun_cd6 tou_cd zin_cd tori_cd ap fib "
                        "ene wa pro lip car ash na k ca mg p fe zn cu mn ret caro nacl haiki va vd ve vk vb1 vb2 "
                        "nai vb6 vb12 ya pan vc sfat ufat pfat col sdf idf tdf").split(QLatin1Char(' '))},
        {QStringLiteral("ry_cab"), {QStringLiteral("code"), QStringLiteral("cab_name")}},
        {QStringLiteral("ry"), QStringLiteral("code ry_no ry_link_cd name ninzu com").split(QLatin1Char(' '))},
        {QStringLiteral("ry_s"),
         QStringLiteral("code ry_link_cd ry_no ry_mei_no syoku_cd goods_cd zai_name jyunbi tan_jyuuryou syoumi").split(QLatin1Char(' '))},
        {QStringLiteral("ko_cab"), {QStringLiteral("code"), QStringLiteral("cab_name")}},
        {QStringLiteral("ko"), {QStringLiteral("code"), QStringLiteral("ko_no"), QStringLiteral("name")}},
        {QStringLiteral("ko_ryouri"), QStringLiteral("code ko_no ry_link_cd ry_no meal_no name ninzu com").split(QLatin1Char(' '))},
        {QStringLiteral("ko_ryouri_s"),
         QStringLiteral("code ko_no ry_link_cd meal_no ry_no ry_mei_no syoku_cd goods_cd zai_name jyunbi tan_jyuuryou syoumi")
             .split(QLatin1Char(' '))},
        {QStringLiteral("sy_syusyoku"), {QStringLiteral("sy_code"), QStringLiteral("syusyoku_cd"), QStringLiteral("name")}},
        {QStringLiteral("syokusyu"), {QStringLiteral("sy_code"), QStringLiteral("name")}},
        {QStringLiteral("sy_ryouri"),
         QStringLiteral("sy_code syusyoku_cd nen tuki hi meal_no ry_no name ninzu com").split(QLatin1Char(' '))},
        {QStringLiteral("sy_ryouri_s"),
         QStringLiteral("sy_code syusyoku_cd ry_link_cd nen tuki hi meal_no ry_no ry_mei_no syoku_cd zai_name jyunbi "
                        "tan_jyuuryou syoumi").split(QLatin1Char(' '))},
        {QStringLiteral("syoku_su"),
         QStringLiteral("sy_code syusyoku_cd ky_taisyou nen tuki hi meal_no count").split(QLatin1Char(' '))},
        {QStringLiteral("tori"), QStringLiteral("tori_cd name t_name yuubin add1 add2 tel fax stop").split(QLatin1Char(' '))},
    };
    if (const auto it = byName.constFind(linkName.toLower()); it != byName.constEnd())
        return *it;
    return byName.value(tableName.toLower());
}

void KeepWindowsAlive(int, qint64)
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// What a program of mdbtools said when it failed goes to the error log; the user reads the
// reader's Japanese message.
jet::StageOptions LoggedStaging()
{
    jet::StageOptions options;
    options.toolSaid = [](const QString& program, const QString& said) {
        SVLog(QStringLiteral("TSorvane.ImportLinks-%1: %2").arg(program, said));
    };
    return options;
}

// Stages `requests` into the staging file of `dbDir` and links each staging table under its own
// name on `con`, in the order of the requests.
db::Status StageAndLink(db::Connection& con, const QString& dbDir, const QList<jet::StageRequest>& requests)
{
    if (db::Status s = jet::StageTables(requests, dbDir + kStagingFile, KeepWindowsAlive, LoggedStaging()); !s)
        return s;
    for (const jet::StageRequest& r : requests) {
        if (db::Status s = con.AddConnectionLink({r.stagingTable, kStagingFile, r.stagingTable}); !s)
            return s;
    }
    return db::Status::success();
}

// A row of the other system's table FMT: a table, the link name it gets, the file holding it.
struct FmtRow {
    QString table;
    QString link;
    QString file;
};

// Stages FMT alone and reads it, leaving out "bun_m" and "w_ry_s" and naming "tan_m"
// "tan_mOld". `opened` tells whether FMT itself could be read.
db::Status ReadFmt(const jet::StageRequest& fmt, const QString& staging, QList<FmtRow>& rows, bool& opened)
{
    opened = false;
    if (db::Status s = jet::StageTables({fmt}, staging, KeepWindowsAlive, LoggedStaging()); !s)
        return s;
    db::Connection read;
    db::DataSet set;
    db::Status s = read.Open(staging, db::OpenMode::ReadOnly);
    if (s)
        s = set.Open(read, QStringLiteral("SELECT * FROM FMT"));
    for (const QString& column : {QStringLiteral("TbName"), QStringLiteral("LkName"), QStringLiteral("Name")}) {
        if (s && !set.FieldByName(column).Exists())
            s = db::Status::failure(QStringLiteral("FMT に列「%1」がありません。").arg(column));
    }
    if (!s)
        return s;
    opened = true;
    for (set.First(); !set.Eof(); set.Next()) {
        TRowReader reader(set);
        FmtRow row{reader.Text(QStringLiteral("TbName")), {}, {}};
        if (row.table.compare(QLatin1String("bun_m"), Qt::CaseInsensitive) == 0
            || row.table.compare(QLatin1String("w_ry_s"), Qt::CaseInsensitive) == 0)
            continue;
        row.link = row.table.compare(QLatin1String("tan_m"), Qt::CaseInsensitive) == 0 ? QStringLiteral("tan_mOld")
                                                                                        : reader.Text(QStringLiteral("LkName"));
        row.file = reader.Text(QStringLiteral("Name"));
        if (!reader.Ok())
            return db::Status::failure(QStringLiteral("FMT の行を読み取れません。"));
        rows.append(row);
    }
    return db::Status::success();
}

// The requests for the rows whose link or table name is needed (all when `needed` is empty),
// then FMT: every link name new on `con`, every file a plain name of `folder`.
db::Status ForeignRequests(const db::Connection& con, const QList<FmtRow>& rows, const QString& folder,
                           const QStringList& needed, const jet::StageRequest& fmt, QList<jet::StageRequest>& requests)
{
    QSet<QString> names;
    const auto take = [&](const jet::StageRequest& r) {
        if (!db::IsSafeIdentifier(r.stagingTable))
            return db::Status::failure(QStringLiteral("FMT のリンク名「%1」は使用できません。").arg(r.stagingTable));
        if (names.contains(r.stagingTable.toLower()) || con.Resolve(r.stagingTable).valid())
            return db::Status::failure(QStringLiteral("FMT のリンク名「%1」はすでに使われています。").arg(r.stagingTable));
        names.insert(r.stagingTable.toLower());
        requests.append(r);
        return db::Status::success();
    };
    for (const FmtRow& row : rows) {
        if (!needed.isEmpty() && !needed.contains(row.link, Qt::CaseInsensitive) && !needed.contains(row.table, Qt::CaseInsensitive))
            continue;
        if (!db::IsPlainFileName(row.file))
            return db::Status::failure(QStringLiteral("FMT のファイル名「%1」は使用できません。").arg(row.file));
        if (db::Status s = take({db::ResolveDbFile(folder, row.file), row.table, row.link, ForeignColumns(row.link, row.table)}); !s)
            return s;
    }
    return take(fmt);
}

// A connection that has the staging file attached would keep reading the replaced file.
db::Status CheckFreshConnection(const db::Connection& con)
{
    if (!con.IsOpen() || con.IsReadOnly())
        return db::Status::failure(QStringLiteral("取り込み用の接続が開かれていません。"));
    if (con.Schemas().contains(kStagingSchema, Qt::CaseInsensitive))
        return db::Status::failure(QStringLiteral("この接続では取り込むデータをすでにリンクしています。"));
    return db::Status::success();
}

db::Status Refused(const db::Status& status)
{
    ShowWarning(QStringLiteral("取り込むデータを読み込めませんでした。\r") + status.message);
    return status;
}

// A failure after staging leaves no staging file behind.
db::Status Unstaged(const QString& dbDir, const db::Status& status)
{
    QFile::remove(dbDir + kStagingFile);
    return Refused(status);
}

} // namespace

db::Status TSorvane::OpenImportConnection(db::Connection& con) const
{
    return con.OpenFront(DefConStr, db::OpenMode::ReadWrite, FViewsDir);
}

db::Status TSorvane::InpDBLinkedchk(db::Connection& con)
{
    if (db::Status s = CheckFreshConnection(con); !s)
        return Refused(s);
    QList<jet::StageRequest> requests;
    for (const SourceTable& t : PreviousVersionTables())
        requests.append({DBFile(t.file), t.name, t.name, t.columns});
    db::Status s = StageAndLink(con, DBDir, requests);
    if (s)
        s = con.CreateSavedQueries(QDir(FViewsDir).filePath(QStringLiteral("import")));
    return s ? s : Unstaged(DBDir, s);
}

db::Status TSorvane::InpVoskLinkedchk(db::Connection& con, const QString& VoskPath, const QStringList& neededLinks)
{
    const QString op = QStringLiteral("TSorvane.InpVoskLinkedchk-");
    const jet::Kind kind = jet::FileKind(VoskPath);
    const QString name = QFileInfo(VoskPath).fileName();
    db::Status s = kind == jet::Kind::Jet3 || kind == jet::Kind::Jet4 ? CheckFreshConnection(con)
        : kind == jet::Kind::Ace
        ? db::Status::failure(QStringLiteral("「%1」は新しい形式（.accdb、Access 2007 以降）の Access ファイルのため、この取り込みでは読み込めません。").arg(name))
        : db::Status::failure(QStringLiteral("「%1」は Access のデータベースファイルではありません。").arg(name));
    if (!s) {
        SVLog(op + QStringLiteral("ADOConnection ERR!"));
        return Refused(s);
    }
    const jet::StageRequest fmt{VoskPath, QStringLiteral("FMT"), QStringLiteral("FMT"), {}};
    QList<FmtRow> rows;
    bool opened = false;
    s = ReadFmt(fmt, DBDir + kStagingFile, rows, opened);
    QList<jet::StageRequest> requests;
    if (s)
        s = ForeignRequests(con, rows, QFileInfo(VoskPath).absolutePath(), neededLinks, fmt, requests);
    if (s)
        s = StageAndLink(con, DBDir, requests);
    if (!s) {
        SVLog(op + (opened ? QStringLiteral("ADODataSet[Tables]Reading ERR!") : QStringLiteral("ADODataSet[FMT]Open ERR!")));
        return Unstaged(DBDir, s);
    }
    return s;
}
