/*
 * Copies ingredients, dishes, menus, dated meals and dealers of another system from its linked
 * database into the application's own tables. Run links the source tables, CheckStaged refuses
 * figures stored as text, and each chosen kind then runs in its own transaction. Dishes, menus and
 * meals pass through work tables: rows are copied, given new codes, tied to their parents by the
 * old keys and then written out, while dealers go straight across. Ingredients come before those
 * three, because MapLineIngredients reads the codes that InportZai and ConvZai leave in inportZai.
 * FCon, the three FDated lists and FMealFolder carry state between steps.
 */
#include "import/foreign_import.h"

#include "core/app_context.h"
#include "core/export_ingredients.h"
#include "core/error_log.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

// The other system's nutrient columns and the columns of the master that receive them; the
// master's other nutrients keep their default 0.
const QList<std::pair<QString, QString>>& NutrientMapping()
{
    // One list drives four places: the number check in StagedColumns, the copy and the negative
    // check in InportZai, and the insert in ConvZai. The first name of a pair must therefore exist
    // in both InportZai_m and inportZai, the second in zmst.
    static const QList<std::pair<QString, QString>> mapping = {
        {QStringLiteral("ene"), QStringLiteral("Ene")},   {QStringLiteral("wa"), QStringLiteral("Wat")},
        {QStringLiteral("pro"), QStringLiteral("Pro")},   {QStringLiteral("lip"), QStringLiteral("Lip")},
        {QStringLiteral("car"), QStringLiteral("Car")},   {QStringLiteral("ash"), QStringLiteral("Ash")},
        {QStringLiteral("na"), QStringLiteral("Nat")},    {QStringLiteral("k"), QStringLiteral("Kal")},
        {QStringLiteral("ca"), QStringLiteral("Cal")},    {QStringLiteral("mg"), QStringLiteral("Mag")},
        {QStringLiteral("p"), QStringLiteral("Pho")},     {QStringLiteral("fe"), QStringLiteral("Iro")},
        {QStringLiteral("zn"), QStringLiteral("Zin")},    {QStringLiteral("cu"), QStringLiteral("Cop")},
        {QStringLiteral("mn"), QStringLiteral("Man")},    {QStringLiteral("ret"), QStringLiteral("Ret")},
        {QStringLiteral("caro"), QStringLiteral("Caa")},  {QStringLiteral("nacl"), QStringLiteral("ESa")},
        {QStringLiteral("haiki"), QStringLiteral("Ref")}, {QStringLiteral("va"), QStringLiteral("ERe")},
        {QStringLiteral("vd"), QStringLiteral("ViD")},    {QStringLiteral("ve"), QStringLiteral("ToA")},
        {QStringLiteral("vk"), QStringLiteral("ViK")},    {QStringLiteral("vb1"), QStringLiteral("VB1")},
        {QStringLiteral("vb2"), QStringLiteral("VB2")},   {QStringLiteral("nai"), QStringLiteral("Nia")},
        {QStringLiteral("vb6"), QStringLiteral("VB6")},   {QStringLiteral("vb12"), QStringLiteral("B12")},
        {QStringLiteral("ya"), QStringLiteral("Fol")},    {QStringLiteral("pan"), QStringLiteral("Pan")},
        {QStringLiteral("vc"), QStringLiteral("ViC")},    {QStringLiteral("sfat"), QStringLiteral("Sat")},
        {QStringLiteral("ufat"), QStringLiteral("Mon")},  {QStringLiteral("pfat"), QStringLiteral("Pol")},
        {QStringLiteral("col"), QStringLiteral("Cho")},   {QStringLiteral("sdf"), QStringLiteral("Sol")},
        {QStringLiteral("idf"), QStringLiteral("Ins")},   {QStringLiteral("tdf"), QStringLiteral("Tot")},
    };
    return mapping;
}

// The other system's names of its tables of dated data.
const QString kDatedDishes = QStringLiteral("sy_ryouri");
// The dated table names are lower case because ReadDatedTables compares them with lower(TbName);
// they are also the keys under which StagedColumns describes these tables.
const QString kDatedLines = QStringLiteral("sy_ryouri_s");
const QString kDatedCounts = QStringLiteral("syoku_su");

// Whether the date `day` ('YYYY-MM-DD') is a real one: a calculation normalises a day that its
// month does not have (2023-02-30 becomes 2023-03-02), while date() alone would keep it.
QString RealDate(const QString& day)
{
    // IS rather than = keeps the answer at 0 or 1: for '2023-13-01' date() gives NULL, and NULL IS
    // '2023-13-01' is 0, so a NOT around the condition still finds the row.
    return QStringLiteral("date(%1, '+0 days') IS %1").arg(day);
}

// The date of a row of dated data as stored, and whether it is a real date.
const QString kDay = QStringLiteral("printf('%04d-%02d-%02d', nen, tuki, hi)");
// Built from kDay when the program starts, and constants of one file are initialised in the order
// they are defined, so kDay has to stay above it.
const QString kRealDay = RealDate(kDay);

// What the import reads of a linked table: the columns that must hold numbers (or nothing), the
// texts that it writes (names and memos), and the columns that name a row to the user.
struct TStagedColumns {
    // One value of text type in any of these columns makes CheckStaged refuse the import; NULL
    // passes.
    QStringList numbers;
    // A question mark in one of these columns is reported to the user but does not stop the
    // import.
    QStringList texts;
    // Used just for the messages about texts, so it may be empty where texts is empty. Where there
    // are texts it needs at least one column, because CheckStaged begins its select list with the
    // keys.
    QStringList keys;
};

// Reads its argument as Latin-1, which is enough for the column names used here. Repeated spaces
// give no empty names.
QStringList Words(const char* words)
{
    return QString::fromLatin1(words).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The columns of each link name (the dated tables under the other system's table names).
const QHash<QString, TStagedColumns>& StagedColumns()
{
    // Filled once, on the first call, and shared from then on. CheckStaged looks a link up here by
    // its kind.
    static const QHash<QString, TStagedColumns> columns = [] {
        QHash<QString, TStagedColumns> c;
        QStringList nutrients;
        for (const auto& mapped : NutrientMapping())
            nutrients << mapped.first;
        // Adding the mapped nutrients here means that a pair added to NutrientMapping is also
        // checked for text values without a change to this table.
        c.insert(QStringLiteral("InportZai_m"), {Words("ap fib bun_cd tou_cd zin_cd") + nutrients, Words("name"), Words("syoku_cd")});
        c.insert(QStringLiteral("ry_cab"), {Words("code"), Words("cab_name"), Words("code")});
        c.insert(QStringLiteral("ry"), {Words("code ry_no ninzu"), Words("name com"), Words("code ry_no")});
        // The lines have no texts to check: zai_name is copied to the work table, but the final
        // insert takes the ingredient by its code and number and does not write the name.
        c.insert(QStringLiteral("ry_s"), {Words("code ry_no ry_mei_no jyunbi tan_jyuuryou syoumi"), {}, {}});
        c.insert(QStringLiteral("ko_cab"), {Words("code"), Words("cab_name"), Words("code")});
        c.insert(QStringLiteral("ko"), {Words("code ko_no"), Words("name"), Words("code ko_no")});
        c.insert(QStringLiteral("ko_ryouri"), {Words("code ko_no meal_no ry_no ninzu"), Words("name com"), Words("code ko_no meal_no ry_no")});
        c.insert(QStringLiteral("ko_ryouri_s"), {Words("code ko_no meal_no ry_no ry_mei_no jyunbi tan_jyuuryou syoumi"), {}, {}});
        c.insert(QStringLiteral("sy_syusyoku"), {Words("sy_code syusyoku_cd"), Words("name"), Words("sy_code syusyoku_cd")});
        c.insert(QStringLiteral("syokusyu"), {Words("sy_code"), Words("name"), Words("sy_code")});
        // Entered under the table name, not a link name, since several links, each with its own
        // name, can hold dated dishes.
        c.insert(QStringLiteral("sy_ryouri"), {Words("sy_code syusyoku_cd nen tuki hi meal_no ry_no ninzu"), Words("name com"),
                                              Words("sy_code syusyoku_cd nen tuki hi meal_no ry_no")});
        c.insert(QStringLiteral("sy_ryouri_s"), {Words("sy_code syusyoku_cd nen tuki hi meal_no ry_no ry_mei_no jyunbi tan_jyuuryou syoumi"), {}, {}});
        c.insert(QStringLiteral("syoku_su"), {Words("sy_code syusyoku_cd ky_taisyou nen tuki hi meal_no count"), {}, {}});
        // tori_cd has to be a number, or InportTori could not add an offset to it.
        c.insert(QStringLiteral("tori"), {Words("tori_cd stop"), Words("name t_name add1 add2"), Words("tori_cd")});
        return c;
    }();
    return columns;
}

// The amounts a line may have, in grams; the servings a dish may have.
QString AmountOutOfRange(const QString& column)
{
    // The limit is written in fixed notation without decimals, so a million stands in the SQL as
    // 1000000 and not as 1e+06. A NULL amount makes the condition NULL, which is not true, so such
    // a line does not count as out of range.
    return QStringLiteral("(%1 < 0 OR %1 > %2)").arg(column).arg(kMaxLineGrams, 0, 'f', 0);
}
// A missing number of servings is let through on purpose: the final inserts turn it into 1, and a
// note counts those dishes.
const QString kServingsOutOfRange = QStringLiteral("(ninzu IS NOT NULL AND (ninzu < 1 OR ninzu > 99))");
// NULL is tested by itself because NULL NOT IN (...) gives NULL, and a dish without a meal would
// slip past the condition.
const QString kUnknownMeal = QStringLiteral("(meal_no IS NULL OR meal_no NOT IN (SELECT Code FROM Meal))");

// The lines of the meals that are written.
const QString kWrittenMealLine = QStringLiteral("coalesce(NewDiaryCD, 0) > 0 AND coalesce(NewKoCD, 0) > 0 AND coalesce(NewRy_no, 0) > 0 "
                                                "AND coalesce(ry_mei_no, 0) > 0 AND NewZ_Code IS NOT NULL AND coalesce(syoumi, 0) > 0 "
                                                "AND coalesce(jyunbi, 0) > 0");

// Japanese notes of the rows left out or altered.
const QString kNoteServings = QStringLiteral("人数が 1～99 の範囲外のため取り込まなかった%1");
// The %1 in these notes takes the Japanese name of the kind of document, such as 料理 or 献立, so that
// dishes, menus and meals share one wording. The two dealer notes have no placeholder.
const QString kNoteAmounts = QStringLiteral("分量が 0～1,000,000 g の範囲外のため取り込まなかった%1の材料の行");
const QString kNoteMeal = QStringLiteral("食事区分が登録されていないため取り込まなかった%1");
const QString kNoteNoServings = QStringLiteral("人数がないため 1 人にした%1");
const QString kNoteNoNetAmount = QStringLiteral("正味量がないため 0 g にした%1の材料の行");
// Goes with the test in NumberMenuDishes, which compares exactly these three things: name,
// servings and memo.
const QString kNoteRepeatedDish =
    QStringLiteral("同じ献立の同じ食事に同じ番号の料理が先にあり、名前・人数・メモのどれかが違うため取り込まなかった%1");
const QString kNoteDealerOutOfRange = QStringLiteral("取引先コードが範囲外のため、空いているコードにした取引先");
const QString kNoteDealerRepeated = QStringLiteral("取引先コードが重複しているため、空いているコードにした取引先");

// The lowest code above `after` that `taken` does not hold, else the lowest from 1 on; 0 when
// every code a dealer can have is taken.
qint64 NextFreeCode(const QSet<qint64>& taken, qint64 after)
{
    // Searches upwards from the code behind `after`. With 5 and 6 taken and `after` 5 the result
    // is 7; a negative `after` counts as 0, so codes start at 1.
    for (qint64 code = std::max<qint64>(after, 0) + 1; code <= kMaxImportCode; ++code) {
        if (!taken.contains(code))
            return code;
    }
    // Reached when nothing is free above `after`: the search starts again at 1 and ends at
    // `after`, so the two loops together try each code from 1 to kMaxImportCode once.
    for (qint64 code = 1; code <= std::min(after, kMaxImportCode); ++code) {
        if (!taken.contains(code))
            return code;
    }
    // 0 can stand for failure because both loops begin at 1 or higher. InportTori tests for it.
    return 0;
}

// Joins the pieces with one space, so a piece of a statement needs no space at its ends. A piece
// can break off after a comma or a keyword, but not inside a word.
QString Sql(std::initializer_list<QString> pieces)
{
    return QStringList(pieces).join(QLatin1Char(' '));
}

// Makes the step label for the log out of a link name, in the same quoted form as labels like
// "INSERT INTO Zmst".
QString Quoted(const QString& label)
{
    return QLatin1Char('"') + label + QLatin1Char('"');
}

} // namespace

// All names and dates of one run come from the single `now`, so the folders and the documents in
// them carry the same time. For 2024-05-06 07:08:09 the folder is inport20240506070809, which is
// 20 characters and so just fits the length that document names are cut to.
TForeignDBImport::TForeignDBImport(IImportProgress& progress, QDateTime now)
    : TImportStatements(progress),
      FFolderName(QStringLiteral("inport") + now.toString(QStringLiteral("yyyyMMddHHmmss"))),
      FNow(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
      FToday(now.date().toString(Qt::ISODate))
{
}

// Lists the links with fixed names. The dated tables are not among them, since their link names
// are known only after ReadDatedTables has read FMT; LinkTables adds them.
QStringList TForeignDBImport::NeededLinks(const TForeignChoice& choice)
{
    QStringList links;
    // Dishes, menus and meals all have ingredient lines, so any of them needs the ingredient
    // table, and it is listed once even when all three are chosen. Dealers do without it.
    if (choice.DishCabinets || choice.MenuCabinets || choice.Meals)
        links << QStringLiteral("InportZai_m");
    if (choice.DishCabinets)
        links << QStringLiteral("ry_cab") << QStringLiteral("ry") << QStringLiteral("ry_s");
    if (choice.MenuCabinets)
        links << QStringLiteral("ko_cab") << QStringLiteral("ko") << QStringLiteral("ko_ryouri") << QStringLiteral("ko_ryouri_s");
    if (choice.Meals)
        links << QStringLiteral("sy_syusyoku") << QStringLiteral("syokusyu");
    if (choice.Dealers)
        links << QStringLiteral("tori");
    return links;
}

// Returns true when every chosen kind was committed. False can also mean that some kinds are in
// the database and a later one failed, because each kind commits by itself; the views are
// therefore rebuilt in that case too.
bool TForeignDBImport::Run(const QString& voskPath, const TForeignChoice& choice, const TImportStores& stores)
{
    const QString op = QStringLiteral("ImportForeignDB");
    if (!Sorvane)
        return Log(op, QStringLiteral("DBConnection"), QStringLiteral("Err!!"));
    FProgress.OpenProgress();
    FProgress.SetProgress(QStringLiteral("データリンク中"), 1);
    bool begun = false;
    // Has to come before LinkTables, whose list of links includes the dated tables named in FMT.
    // Without meals the step is skipped and counts as a success.
    bool ok = !choice.Meals || ReadDatedTables(voskPath);
    {
        // The inner block ends the life of this connection before the recalculation and the
        // rebuild calls below run.
        db::Connection con;
        if (ok && !Sorvane->OpenImportConnection(con))
            ok = Log(op, QStringLiteral("DBConnection"), QStringLiteral("Err!!"));
        // Not reached after an earlier failure, since && stops at the first false. From here on
        // con can read the other system's tables by their link names.
        ok = ok && LinkTables(con, voskPath, NeededLinks(choice));
        if (ok) {
            // Set before the import and not after it, so that a failure inside ImportLinked, which
            // may follow some commits, still leads to the recalculation below. Failures to connect
            // or to link leave it false.
            begun = true;
            ok = ImportLinked(con, choice);
        }
    }
    // Pairs with OpenProgress and is reached on success and on failure alike, which is why the
    // steps above set ok instead of returning.
    FProgress.CloseProgress();
    if (!begun)
        return false;
    // What the committed kinds wrote is shown even when a later kind failed.
    Sorvane->Reculc();
    // A callback that was not set is skipped. They run after Reculc, so the rebuilt views show the
    // recalculated values.
    for (const auto& rebuild : {stores.Dishes, stores.Menus, stores.Diaries, stores.ProvideMeals}) {
        if (rebuild)
            rebuild();
    }
    return ok;
}

// Uses a connection of its own with nothing but FMT linked, because the list of links for the real
// import depends on what FMT says. The result stays in the three FDated lists after this
// connection is gone.
bool TForeignDBImport::ReadDatedTables(const QString& voskPath)
{
    db::Connection con;
    if (!Sorvane->OpenImportConnection(con))
        return Log(QStringLiteral("ImportForeignDB"), QStringLiteral("DBConnection"), QStringLiteral("Err!!"));
    // FMT alone: the link operation has told the user why it failed.
    if (!Sorvane->InpVoskLinkedchk(con, voskPath, {QStringLiteral("FMT")}))
        return Log(QStringLiteral("ImportForeignDB"), QStringLiteral("InpVoskLinkedchk"), QStringLiteral("Err!!"));
    return ReadDatedTables(con);
}

// Sorts the link names of the dated tables into the three lists by the kind of table they stand
// for. Needs FMT to be readable on `con`.
bool TForeignDBImport::ReadDatedTables(db::Connection& con)
{
    // Emptied first, so that a second call on the same object does not list each link twice and
    // import its rows twice.
    FDatedDishes.clear();
    FDatedLines.clear();
    FDatedCounts.clear();
    db::DataSet fmt;
    // The three numbers are cast before sorting, so 10 comes after 9 and not before it as text
    // would. The order matters later: links are copied in list order, and among repeated dishes
    // the row copied first is the one kept.
    if (!fmt.Open(con, QStringLiteral("SELECT LkName, lower(TbName) AS t FROM FMT WHERE CAST(cd1 AS INTEGER) > 0 "
                                      "AND lower(TbName) IN (?, ?, ?) "
                                      "ORDER BY CAST(cd1 AS INTEGER), CAST(cd2 AS INTEGER), CAST(cd3 AS INTEGER), rowid"),
                  {kDatedDishes, kDatedLines, kDatedCounts}))
        return Log(QStringLiteral("ImportForeignDB"), QStringLiteral("FMT"), QStringLiteral("Err!!"));
    for (fmt.First(); !fmt.Eof(); fmt.Next()) {
        const QString link = fmt.FieldByName(QStringLiteral("LkName")).AsString();
        // The query admits just three table names, so whatever is neither dishes nor lines must be
        // counts. A row with TbName SY_RYOURI arrives as sy_ryouri and its LkName goes to
        // FDatedDishes.
        const QString table = fmt.FieldByName(QStringLiteral("t")).AsString();
        (table == kDatedDishes ? FDatedDishes : table == kDatedLines ? FDatedLines : FDatedCounts) << link;
    }
    return true;
}

// Links the fixed and the dated tables in one call, then makes sure that each name can really be
// found on the connection. The first one that cannot ends the import with a message naming it,
// before anything is written.
bool TForeignDBImport::LinkTables(db::Connection& con, const QString& voskPath, const QStringList& needed)
{
    const QString op = QStringLiteral("ImportForeignDB");
    // The three dated lists are empty unless ReadDatedTables has filled them, so an import without
    // meals asks for the fixed links alone.
    const QStringList links = needed + FDatedDishes + FDatedLines + FDatedCounts;
    if (!Sorvane->InpVoskLinkedchk(con, voskPath, links))
        return Log(op, QStringLiteral("InpVoskLinkedchk"), QStringLiteral("Err!!"));
    for (const QString& link : links) {
        // A successful link call is not taken as proof that every table is there; a missing one
        // would otherwise show up as an SQL error in the middle of the import.
        if (!con.Resolve(link).valid()) {
            // The file name and the link are filled in by one arg call, so a %2 that happens to be
            // in the file name is not replaced by the link.
            FRefusal = QStringLiteral("「%1」の表 FMT に、取り込みに必要な表「%2」が登録されていません。")
                           .arg(QFileInfo(voskPath).fileName(), link);
            return Log(op, Quoted(link), QStringLiteral("Err!!"));
        }
    }
    return true;
}

// Runs `step` between the begin and the commit of a transaction on FCon. The step returns bool; on
// false the function leaves without Commit, so the writes of that step are not committed, while
// kinds committed earlier stay. FCon must be set, which ImportLinked does.
template <typename Step>
bool TForeignDBImport::InTransaction(const QString& op, Step step)
{
    db::TransGuard tx(*FCon);
    if (!tx.ok())
        return Log(op, QStringLiteral("BeginTrans"));
    if (!step())
        return false;
    if (!tx.Commit())
        return Log(op, QStringLiteral("CommitTrans"));
    return true;
}

// Checks one linked table: `link` is the name to read it by, `kind` the entry of StagedColumns
// that describes it. A text in a number column refuses the import, while a question mark in a text
// column is reported and the check goes on.
bool TForeignDBImport::CheckStaged(const QString& link, const QString& kind)
{
    const QString op = QStringLiteral("ImportForeignDB");
    // A kind without an entry yields empty lists, and then nothing at all is checked. A newly
    // imported table therefore needs its own line in StagedColumns.
    const TStagedColumns& columns = StagedColumns()[kind];
    const QString table = db::QuoteId(link);
    // A column of texts, even of figures, is not one of numbers: the first value that is no
    // figure at all is named, else the first text.
    for (const QString& c : columns.numbers) {
        const QString column = db::QuoteId(c);
        db::DataSet bad;
        // The GLOB expression is 1 for text made up of figure characters and 0 for the rest, and 0
        // sorts first. With the text '12' in row 3 and 'abc' in row 7, row 7 is named, since it
        // shows the user more clearly what is wrong.
        if (!bad.Open(*FCon, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE typeof(%1) NOT IN ('integer', 'real', 'null') "
                                            "ORDER BY (%1 GLOB '*[0-9]*' AND %1 NOT GLOB '*[^0-9.eE+-]*'), rowid LIMIT 1")
                                 .arg(column, table)))
            return Refuse(op, QStringLiteral("表「%1」に列「%2」がありません。").arg(link, c));
        // The column and the value go in last and together, so a percent sign in the value is not
        // read as a placeholder. The value is cut to 40 characters to keep the message short.
        if (!bad.Eof())
            return Refuse(op, QStringLiteral("表「%1」の %2 行目の列「%3」の値「%4」が数値ではなく文字列として記録されているため、取り込めません。")
                                  .arg(link)
                                  .arg(bad.FieldAt(0).AsLargeInt())
                                  .arg(c, bad.FieldAt(1).AsString().left(40)));
    }
    if (columns.texts.isEmpty())
        return true;
    // The tool writes "?" for every character it cannot read (a character outside the Basic
    // Multilingual Plane as two): such a text arrives altered, and its row is named.
    QStringList questioned;
    // instr on a NULL text gives NULL, so empty fields are not reported. A question mark that the
    // user really typed cannot be told from a replaced character and is reported as well.
    for (const QString& c : columns.texts)
        questioned << QStringLiteral("instr(%1, '?') > 0").arg(db::QuoteId(c));
    db::DataSet rows;
    // Keys are selected before texts, and the loop below relies on that order to find the fields
    // by position. The conditions are joined with OR, so one questioned text is enough to report
    // the row.
    if (!rows.Open(*FCon, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY rowid")
                              .arg(columns.keys.join(QLatin1String(", ")), columns.texts.join(QLatin1String(", ")), table,
                                   questioned.join(QLatin1String(" OR ")))))
        return Refuse(op, QStringLiteral("表「%1」に必要な列（%2）がありません。").arg(link, columns.texts.join(QLatin1String("、"))));
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Both lists start afresh for each row. `texts` takes just the fields that contain a
        // question mark, so a dish with a good name and a doubtful memo shows the memo alone.
        QStringList key, texts;
        for (int i = 0; i < columns.keys.size(); ++i)
            key << QStringLiteral("%1=%2").arg(columns.keys[i], rows.FieldAt(i).AsString());
        for (int i = 0; i < columns.texts.size(); ++i) {
            // The texts follow the keys in the result: for ry, code and ry_no are fields 0 and 1,
            // so name is field 2 and com field 3.
            const QString text = rows.FieldAt(int(columns.keys.size()) + i).AsString();
            if (text.contains(QLatin1Char('?')))
                texts << QStringLiteral("「%1」").arg(text);
        }
        SVLog(QStringLiteral("TConvFrm.%1-text with unreadable characters %2 %3 %4").arg(op, link, key.join(QLatin1String(", ")), texts.join(QLatin1Char(' '))));
        NoteRow(QStringLiteral("読み取れない文字を「?」に置き換えて取り込みました：表「%1」（%2）%3")
                    .arg(link, key.join(QLatin1String(", ")), texts.join(QString())));
    }
    // Doubtful texts do not count as a failure; the user has been told which rows to look at.
    return true;
}

// Checks every table that this choice will read and stops at the first refusal, before any work
// table or final table is touched.
bool TForeignDBImport::CheckStaged(const TForeignChoice& choice)
{
    // Tables with fixed links are described under their own link name, so link and kind are the
    // same here.
    for (const QString& link : NeededLinks(choice)) {
        if (!CheckStaged(link, link))
            return false;
    }
    if (!choice.Meals)
        return true;
    // Pairs each list with the table name that describes it. The lists are held by pointer, so
    // they are not copied.
    const std::pair<const QStringList*, QString> dated[] = {
        {&FDatedDishes, kDatedDishes}, {&FDatedLines, kDatedLines}, {&FDatedCounts, kDatedCounts}};
    for (const auto& [links, kind] : dated) {
        for (const QString& link : *links) {
            if (!CheckStaged(link, kind))
                return false;
        }
    }
    return true;
}

// Does the import proper on a connection whose tables are linked already: checks first, then
// clears the work tables, then ingredients, dishes, menus, meals and dealers. The first failure
// skips everything after it but does not undo the kinds committed before.
bool TForeignDBImport::ImportLinked(db::Connection& con, const TForeignChoice& choice)
{
    // The helpers called from here use FCon instead of a parameter, so it has to be set before
    // CheckStaged and stay set until the last transaction is over.
    FCon = &con;
    const QString op = QStringLiteral("ImportForeignDB");
    bool ok = true;
    // Run has normally filled the lists already. When all three are still empty they are read from
    // `con` itself, which then needs FMT linked as well.
    if (choice.Meals && FDatedDishes.isEmpty() && FDatedLines.isEmpty() && FDatedCounts.isEmpty())
        ok = ReadDatedTables(con);
    // A value of the wrong kind refuses the whole import before anything is written.
    ok = ok && CheckStaged(choice);
    // Rows of an earlier run must never be imported with these.
    ok = ok && DeleteWorks(con);
    if (choice.DishCabinets || choice.MenuCabinets || choice.Meals) {
        // Both steps share one transaction because inportZai and the master must agree: its rows
        // carry the codes of ingredients that ConvZai inserts. This commit comes before the three
        // kinds below, whose lines are mapped through inportZai.
        ok = ok && InTransaction(op, [this] {
            if (!InportZai())
                return false;
            FProgress.SetProgress(QStringLiteral("材料データコピー中"), 1);
            return ConvZai();
        });
        // A kind that was not chosen counts as a success, so the chain goes on to the next one.
        // Each chosen kind has its own transaction, so a failure in the menus leaves the dishes in
        // place.
        ok = ok && (!choice.DishCabinets || InTransaction(op, [this] { return InportRyCab(); }));
        ok = ok && (!choice.MenuCabinets || InTransaction(op, [this] { return InportKoCab(); }));
        ok = ok && (!choice.Meals || InTransaction(op, [this] { return InportSy(); }));
    }
    // Dealers use neither ingredients nor work tables, so they stand outside the block above, but
    // they too are skipped after an earlier failure.
    ok = ok && (!choice.Dealers || InTransaction(op, [this] { return InportTori(); }));
    // The connection belongs to the caller and ends soon after this call, so the pointer must not
    // outlive it.
    FCon = nullptr;
    return ok;
}

// Fills inportZai with the source ingredients that the master may lack, and gives a free code to
// those that need one. Ingredients left out here leave lines without an entry, and
// MapLineIngredients finds their code in another way.
bool TForeignDBImport::InportZai()
{
    const QString op = QStringLiteral("InportZai");
    // The order matters: the two lines below the copy replace entries 1 and 2 by position. A
    // column inserted further up would shift them.
    QStringList columns = {QStringLiteral("syoku_cd"), QStringLiteral("ManCD"),  QStringLiteral("NewZ_Code"),
                           QStringLiteral("name"),     QStringLiteral("bun_cd"), QStringLiteral("gun_cd4"),
                           QStringLiteral("gun_cd6"),  QStringLiteral("tou_cd"), QStringLiteral("zin_cd"),
                           QStringLiteral("tori_cd"),  QStringLiteral("ap"),     QStringLiteral("fib")};
    // Starts from the same names, since most columns are called the same in both tables. Entry 1
    // is then read from ManCode and entry 2 from NewZaiCode in the form that FoodNumber gives it.
    QStringList values = columns;
    values[1] = QStringLiteral("ManCode");
    values[2] = FoodNumber(QStringLiteral("NewZaiCode"));
    for (const auto& mapped : NutrientMapping()) {
        columns << mapped.first;
        values << mapped.first;
    }
    // The ingredients the master has under the same standard number and name, and the foods of
    // the standard tables, are not created.
    bool ok = Exec(op, QStringLiteral("SQL1"),
                   Sql({QStringLiteral("INSERT INTO inportZai (%1)").arg(columns.join(QLatin1Char(','))),
                        QStringLiteral("SELECT %1 FROM InportZai_m AS m").arg(values.join(QLatin1Char(','))),
                        QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM zmst AS z WHERE z.Code = %1 AND z.Name = m.name)")
                            .arg(FoodNumber(QStringLiteral("m.NewZaiCode"))),
                        QStringLiteral("ORDER BY m.rowid")}))
        && Exec(op, QStringLiteral("SQL2"),
                QStringLiteral("DELETE FROM inportZai WHERE NewZ_Code IN (SELECT Code FROM Zmst2 WHERE coalesce(Name, '') <> '')"));
    // An ingredient the master could not hold: a refuse rate outside 0 to below 100, or a
    // negative nutrient.
    QStringList impossible = {QStringLiteral("haiki < 0"), QStringLiteral("haiki >= 100")};
    // A nutrient that is NULL is not caught by these tests, since the comparison gives NULL; it is
    // kept, and ConvZai writes it as 0.
    for (const auto& mapped : NutrientMapping())
        impossible << QStringLiteral("%1 < 0").arg(db::QuoteId(mapped.first));
    // Count and delete use this same condition, so the number told to the user is the number of
    // rows removed.
    const QString where = QStringLiteral("WHERE ") + impossible.join(QLatin1String(" OR "));
    // The note has to come before the delete, or it would count nothing.
    ok = ok
        && Note(op, QStringLiteral("ingredients with an impossible refuse rate or nutrient left out"),
                QStringLiteral("廃棄率が 0～100 未満の範囲外か、栄養価が負のため取り込まなかった材料"),
                QStringLiteral("SELECT count(*) FROM inportZai ") + where)
        && Exec(op, QStringLiteral("SQL2a"), QStringLiteral("DELETE FROM inportZai ") + where);
    if (!ok)
        return false;

    // Holds the codes as text, the form in which the loop below looks them up and writes them.
    QSet<QString> used;
    db::DataSet codes;
    if (!codes.Open(*FCon, QStringLiteral("SELECT DISTINCT Code FROM zmst")))
        return Log(op, QStringLiteral("SQL3"));
    for (codes.First(); !codes.Eof(); codes.Next())
        used.insert(codes.FieldAt(0).AsString());
    db::DataSet rows;
    // A name that the master has takes that ingredient (ConvZai): it needs no code of its own.
    if (!rows.Open(*FCon, QStringLiteral("SELECT rowid AS r FROM inportZai WHERE name IS NULL OR name NOT IN (SELECT Name FROM zmst) "
                                         "ORDER BY rowid")))
        return Log(op, QStringLiteral("SQL4"));
    // The total equals the number of steps below, one for each row that gets a code.
    FProgress.SetProgress(QStringLiteral("材料データコピー中"), rows.RecordCount());
    // New codes are handed out upwards from 20000. If the master has 20000 and 20001, the first
    // row gets 20002 and the next search begins at 20003.
    int a = 20000;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        FProgress.StepProgress();
        // Steps over codes in use. The ones given in this loop need not be added to `used`,
        // because the counter never goes back.
        while (used.contains(QString::number(a)))
            ++a;
        // Replaces the standard number that was stored in NewZ_Code during the copy. It did its
        // work in the comparison with Zmst2, and from now on the column holds the code under which
        // the ingredient will be created.
        if (!FCon->Execute(QStringLiteral("UPDATE inportZai SET NewZ_Code = ?, PecNo = ? WHERE rowid = ?"),
                           {QString::number(a), Sorvane->NewPecNo(), rows.FieldAt(0).AsLargeInt()}))
            return Log(op, QStringLiteral("SetNewCode"), QStringLiteral("Err!!"));
        ++a;
    }
    return true;
}

// Turns the rows of inportZai into ingredients of the master. Rows whose name the master has are
// pointed at that ingredient and marked Matched; the others are inserted with a unit of 1 g. The
// matching has to come before the insert, or each new ingredient would find itself by name. The
// w_chg_zai copy comes last so that it includes the new ingredients.
bool TForeignDBImport::ConvZai()
{
    const QString op = QStringLiteral("ConvZai");
    // `columns` and `values` run in parallel: the n-th expression fills the n-th column, so an
    // entry added to one needs its partner at the same place in the other.
    QStringList columns = {QStringLiteral("Code"),    QStringLiteral("PecNo"),  QStringLiteral("Name"),
                           QStringLiteral("D_S"),     QStringLiteral("syou_cd"), QStringLiteral("tou_cd"),
                           QStringLiteral("zin_cd")};
    // D_S 1 is an animal food: one with animal protein.
    QStringList values = {QStringLiteral("coalesce(NewZ_Code, '')"),
                          QStringLiteral("coalesce(PecNo, 0)"),
                          QStringLiteral("coalesce(name, '')"),
                          QStringLiteral("CASE WHEN ap > 0 THEN 1 ELSE 2 END"),
                          QStringLiteral("coalesce(bun_cd, 0)"),
                          QStringLiteral("coalesce(tou_cd, 0)"),
                          QStringLiteral("coalesce(zin_cd, 0)")};
    // The cast and the coalesce make every nutrient a number, with 0 for a missing one.
    for (const auto& [source, column] : NutrientMapping()) {
        columns << column;
        values << QStringLiteral("coalesce(CAST(%1 AS REAL), 0)").arg(db::QuoteId(source));
    }
    // A name the master has: its lines go to that ingredient, the one of the lowest code.
    return Exec(op, QStringLiteral("SQL1"),
                Sql({QStringLiteral("UPDATE inportZai SET NewZ_Code = z.Code, PecNo = z.PecNo, Matched = 1 FROM"),
                     QStringLiteral("(SELECT m.Name, m.Code, (SELECT min(PecNo) FROM zmst WHERE Code = m.Code) AS PecNo"),
                     QStringLiteral("FROM (SELECT Name, min(Code) AS Code FROM zmst GROUP BY Name) AS m) AS z"),
                     QStringLiteral("WHERE z.Name = inportZai.name")}))
        && NoteUnknownGroups(op, QStringLiteral("inportZai"), QStringLiteral("bun_cd"))
        && Exec(op, QStringLiteral("\"INSERT INTO Zmst\""),
                QStringLiteral("INSERT INTO zmst (%1) SELECT %2 FROM inportZai WHERE Matched = 0 ORDER BY rowid")
                    .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))))
        && Exec(op, QStringLiteral("\"INSERT INTO tan_m\""),
                QStringLiteral("INSERT INTO tan_m (Z_Code, PecNo, tan_cd, tan, jun, jyuuryou) "
                               "SELECT NewZ_Code, PecNo, 1, 'g', 1, 1 FROM inportZai WHERE Matched = 0 ORDER BY rowid"))
        // Every ingredient with its refuse rate as the master has it, so that the recalculation
        // gives every line the prepared amount the ingredient editor gives.
        && Exec(op, QStringLiteral("\"INSERT INTO w_chg_zai\""),
                QStringLiteral("INSERT INTO w_chg_zai (Z_Code, PecNo, Ref, Wca) SELECT Code, PecNo, Ref, Wca FROM zmst"));
}

// Gives each line of the work table `lines` its ingredient in three steps: by the old code through
// inportZai, then for lines still without one by the old code itself, and last the number PecNo
// from the master. inportZai must be finished by then. A line that finds no ingredient is kept
// with PecNo NULL and counted for the user.
bool TForeignDBImport::MapLineIngredients(const QString& op, const QString& lines, const QString& kind)
{
    const QString t = db::QuoteId(lines);
    // If several ingredients share a syoku_cd, the first row decides. The second step serves the
    // ingredients not copied because the master or the standard tables have them: 123 becomes
    // '00000123', whose last five characters are 00123. PecNo is set last, since it is looked up
    // by the code that the first two steps leave.
    return Exec(op, QStringLiteral("SetZaiCode"),
                QStringLiteral("UPDATE %1 SET NewZ_Code = i.NewZ_Code, PecNo = i.PecNo FROM "
                               "(SELECT syoku_cd, NewZ_Code, PecNo FROM inportZai WHERE rowid IN "
                               "(SELECT min(rowid) FROM inportZai GROUP BY syoku_cd)) AS i WHERE i.syoku_cd = %1.syoku_cd")
                    .arg(t))
        && Exec(op, QStringLiteral("SetZaiCode2"),
                QStringLiteral("UPDATE %1 SET NewZ_Code = substr('00000' || syoku_cd, -5) "
                               "WHERE coalesce(NewZ_Code, '') = '' AND syoku_cd IS NOT NULL")
                    .arg(t))
        && Exec(op, QStringLiteral("SetPecNo"),
                QStringLiteral("UPDATE %1 SET PecNo = (SELECT min(PecNo) FROM zmst WHERE zmst.Code = %1.NewZ_Code)").arg(t))
        && Note(op, QStringLiteral("lines without an ingredient of the master"),
                QStringLiteral("材料マスターにない材料のまま取り込んだ%1の材料の行").arg(kind),
                QStringLiteral("SELECT count(*) FROM %1 WHERE PecNo IS NULL").arg(t));
}

// Removes repeated dishes and numbers the rest within their menu. The column `menu` must hold the
// new menu codes already, since rows with 0 there are passed over and keep NewRy_no 0. The lines
// may take over NewRy_no only after this has run.
bool TForeignDBImport::NumberMenuDishes(const QString& op, const QString& table, const QString& menu, const QString& order,
                                        const QString& memo, const QString& kind)
{
    const QString t = db::QuoteId(table);
    const QString m = db::QuoteId(menu);
    // Needed just for the progress display. It is taken before the repeats are deleted, so it can
    // be higher than the number of dishes numbered.
    QVariant count;
    if (!FCon->Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE NewRy_no = 0 AND %2 > 0").arg(t, m), count))
        return Log(op, QStringLiteral("SetNewRyCode"), QStringLiteral("Err!!"));
    FProgress.SetProgress(QStringLiteral("料理コード再設定"), count.toInt());
    // The rows of a menu, meal and dish number after the first: their lines cannot be told from
    // the first one's, which takes them all. A repeat that says what the first says adds
    // nothing; one that names another dish is left out, counted.
    const QString w = QStringLiteral("OVER (PARTITION BY %1, meal_no, ry_no ORDER BY %2, rowid)").arg(m, order);
    // IS treats two missing values as equal. For three rows of one menu, meal and dish number
    // named A, A and B, with equal servings and memos, n is 1, 2, 3 and same is 1, 1, 0: both
    // later rows are deleted, and one of them is reported.
    const QString repeats =
        Sql({QStringLiteral("(SELECT rowid AS r, row_number() %1 AS n,").arg(w),
             QStringLiteral("(name IS first_value(name) %1 AND ninzu IS first_value(ninzu) %1 AND %2 IS first_value(%2) %1) AS same")
                 .arg(w, db::QuoteId(memo)),
             QStringLiteral("FROM %1 WHERE NewRy_no = 0 AND %2 > 0)").arg(t, m)});
    if (!Note(op, QStringLiteral("repeated dishes naming another dish left out"), kNoteRepeatedDish.arg(kind),
              QStringLiteral("SELECT count(*) FROM %1 WHERE n > 1 AND NOT same").arg(repeats))
        || !Exec(op, QStringLiteral("DeleteRepeats"),
                 QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT r FROM %2 WHERE n > 1)").arg(t, repeats)))
        return false;
    // The dish number runs through the whole menu from 16, the sort number starts again at 1 in
    // each meal. Two dishes at the first meal and one at the second get the numbers 16, 17, 18 and
    // the sort numbers 1, 2, 1.
    return Exec(op, QStringLiteral("SetNewRyCode"),
                Sql({QStringLiteral("UPDATE %1 SET NewRy_no = 15 + n.d, NewSort_no = n.s FROM (SELECT rowid AS r,").arg(t),
                     QStringLiteral("row_number() OVER (PARTITION BY %1 ORDER BY %2, rowid) AS d,").arg(m, order),
                     QStringLiteral("row_number() OVER (PARTITION BY %1, meal_no ORDER BY %2, rowid) AS s").arg(m, order),
                     QStringLiteral("FROM %1 WHERE NewRy_no = 0 AND %2 > 0) AS n WHERE %1.rowid = n.r").arg(t, m)}));
}

// Numbers the cabinets from `first` on, puts them all in the import folder, and numbers the
// documents from the code where the cabinets ended. Both end up in the same table, so they must
// share one run of codes: with folder 16, first 18 and three cabinets, the cabinets take 18 to 20
// and the documents begin at 21.
bool TForeignDBImport::NumberCabinets(const QString& op, const QString& kind, qint64 folder, qint64 first,
                                      const QString& cabinets, const QString& documents, const QString& label,
                                      const QString& column)
{
    FProgress.SetProgress(kind + QStringLiteral("キャビネットコード再設定"), 1);
    // Filled by the first NumberRows call and used by the second, so the cabinets have to be
    // numbered first.
    qint64 next = 0;
    if (!NumberRows(op, QStringLiteral("SetCabCode"), cabinets, QStringLiteral("NewCode"), QStringLiteral("rowid"), first, &next)
        || !Exec(op, QStringLiteral("SetCabParent"), QStringLiteral("UPDATE %1 SET Parent = ?").arg(db::QuoteId(cabinets)), {folder}))
        return false;
    FProgress.SetProgress(kind + QStringLiteral("コード再設定"), 1);
    return NumberRows(op, label, documents, column, QStringLiteral("rowid"), next);
}

// Expects the work table and not the linked one: there jyunbi is already multiplied by the weight
// of its unit, so both columns are in grams and one limit suits both.
bool TForeignDBImport::LeaveOutImpossibleAmounts(const QString& op, const QString& lines, const QString& kind)
{
    return LeaveOut(op, lines, QStringLiteral("lines with an impossible amount"), kNoteAmounts.arg(kind),
                    AmountOutOfRange(QStringLiteral("syoumi")) + QStringLiteral(" OR ") + AmountOutOfRange(QStringLiteral("jyunbi")));
}

// Imports the dish cabinets, dishes and lines. All of it is prepared in the work tables before the
// first insert into Ry_Lib: copy, drop what is out of range, number, tie children to parents by
// the old keys, and count what will be changed or lost for the notes.
bool TForeignDBImport::InportRyCab()
{
    const QString op = QStringLiteral("InportRyCab");
    FProgress.SetProgress(QStringLiteral("料理キャビネット変換中"), 1);
    // Prepared amounts are turned into grams during the copy: 2 units of 50 g become 100 with unit
    // 1, the gram unit that ConvZai also creates for new ingredients. If either factor is missing,
    // the amount becomes 0.
    bool ok = Exec(op, QStringLiteral("SQL1"),
                   QStringLiteral("INSERT INTO inportry_cab (code, cab_name, NewCode) SELECT code, cab_name, 0 FROM ry_cab ORDER BY rowid"))
        && Exec(op, QStringLiteral("SQL2"),
                QStringLiteral("INSERT INTO inportry (code, ry_no, ry_link_cd, name, ninzu, com, NewCode, NewRy_no) "
                               "SELECT code, ry_no, ry_link_cd, name, ninzu, com, 0, 0 FROM ry ORDER BY rowid"))
        && Exec(op, QStringLiteral("SQL3"),
                Sql({QStringLiteral("INSERT INTO inportry_s (code, ry_link_cd, ry_no, ry_mei_no, syoku_cd, goods_cd, zai_name,"),
                     QStringLiteral("jyunbi, tan_cd, syoumi, NewParentCode, NewRyCD)"),
                     QStringLiteral("SELECT code, ry_link_cd, ry_no, ry_mei_no, syoku_cd, goods_cd, zai_name,"),
                     QStringLiteral("coalesce(jyunbi * tan_jyuuryou, 0), 1, syoumi, 0, 0 FROM ry_s ORDER BY rowid")}))
        && LeaveOut(op, QStringLiteral("inportry"), QStringLiteral("dishes with servings out of range"), kNoteServings.arg(QStringLiteral("料理")),
                    kServingsOutOfRange)
        && LeaveOutImpossibleAmounts(op, QStringLiteral("inportry_s"), QStringLiteral("料理"));
    // F is the import folder; the cabinets follow from F + 2 on, then the dishes.
    qint64 f = 0;
    // && guarantees that FirstCode has set f before NumberCabinets reads it. Numbering precedes
    // SQL4 and SQL5, which copy the new codes to dishes and lines. Where an old key occurs twice,
    // the lowest new code is taken. Lines of a dish dropped for its servings find no parent, keep
    // 0 and are counted among the lines without a dish.
    ok = ok && FirstCode(op, QStringLiteral("Ry_lib"), 16, f)
        && NumberCabinets(op, QStringLiteral("料理"), f, f + 2, QStringLiteral("inportry_cab"), QStringLiteral("inportry"),
                          QStringLiteral("SetRyCode"), QStringLiteral("NewRy_no"))
        && MapLineIngredients(op, QStringLiteral("inportry_s"), QStringLiteral("料理"))
        // A dish lies in its cabinet (at the root when the cabinet is unknown), a line belongs to
        // its dish.
        && Exec(op, QStringLiteral("SQL4"),
                QStringLiteral("UPDATE inportry SET NewCode = c.NewCode FROM "
                               "(SELECT code, min(NewCode) AS NewCode FROM inportry_cab GROUP BY code) AS c WHERE c.code = inportry.code"))
        && Exec(op, QStringLiteral("SQL5"),
                QStringLiteral("UPDATE inportry_s SET NewParentCode = d.NewCode, NewRyCD = d.NewRy_no FROM "
                               "(SELECT code, ry_no, min(NewCode) AS NewCode, min(NewRy_no) AS NewRy_no FROM inportry "
                               "GROUP BY code, ry_no) AS d WHERE d.code = inportry_s.code AND d.ry_no = inportry_s.ry_no"))
        && Note(op, QStringLiteral("dishes without their cabinet"), QStringLiteral("キャビネットが見つからないため最上位に置いた料理"),
                QStringLiteral("SELECT count(*) FROM inportry WHERE coalesce(NewCode, 0) = 0"))
        && Note(op, QStringLiteral("lines without their dish"), QStringLiteral("料理が見つからないため取り込まなかった料理の材料の行"),
                QStringLiteral("SELECT count(*) FROM inportry_s WHERE coalesce(NewRyCD, 0) = 0"))
        // Names are cut as every document's is; a dish without servings is for one person, a line
        // without a net amount weighs nothing.
        && NoteCutNames(op, QStringLiteral("inportry_cab"), QStringLiteral("cab_name"), QStringLiteral("料理キャビネット"))
        && NoteCutNames(op, QStringLiteral("inportry"), QStringLiteral("name"), QStringLiteral("料理"))
        && Note(op, QStringLiteral("dishes without servings given 1"), kNoteNoServings.arg(QStringLiteral("料理")),
                QStringLiteral("SELECT count(*) FROM inportry WHERE ninzu IS NULL"))
        && Note(op, QStringLiteral("lines without a net amount given 0 g"), kNoteNoNetAmount.arg(QStringLiteral("料理")),
                QStringLiteral("SELECT count(*) FROM inportry_s WHERE NewRyCD > 0 AND syoumi IS NULL"));
    // Writes from the outside in: the import folder, its cabinets, the dishes, then the lines.
    // Folder and cabinets have type 1, dishes type 4. A dish whose cabinet was not found still has
    // NewCode 0 and so lands at the top level; a line without a dish is not written.
    return ok
        && Exec(op, QStringLiteral("\"INSERT INTO Ry_lib\""),
                QStringLiteral("INSERT INTO Ry_Lib (Code, Name, Ninzu, Mk_date, Type, Parent, Rymemo) VALUES (?, ?, 0, ?, 1, 0, '')"),
                {f, FFolderName, FNow})
        && Exec(op, QStringLiteral("\"INSERT INTO Ry_lib\"2"),
                QStringLiteral("INSERT INTO Ry_Lib (Code, Name, Mk_date, Type, Parent) "
                               "SELECT NewCode, %1, ?, 1, Parent FROM inportry_cab ORDER BY NewCode")
                    .arg(KeptName(QStringLiteral("cab_name"))),
                {FNow})
        // A dish without comment gets an empty memo: a memo is printed on the cooking sheet.
        && Exec(op, QStringLiteral("\"INSERT INTO Ry_lib\"3"),
                QStringLiteral("INSERT INTO Ry_Lib (Code, Name, Ninzu, Mk_date, Type, Parent, Rymemo) "
                               "SELECT NewRy_no, %1, coalesce(ninzu, 1), ?, 4, NewCode, coalesce(com, '') "
                               "FROM inportry ORDER BY NewRy_no")
                    .arg(KeptName(QStringLiteral("name"))),
                {FNow})
        && Exec(op, QStringLiteral("\"INSERT INTO Ry_lib_s\""),
                QStringLiteral("INSERT INTO Ry_Lib_s (Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                               "SELECT NewRyCD, ry_mei_no, NewZ_Code, PecNo, coalesce(syoumi, 0), jyunbi, tan_cd FROM inportry_s "
                               "WHERE NewRyCD > 0 ORDER BY NewRyCD, ry_mei_no"));
}

// Works like InportRyCab with one level more: cabinets, menus, the dishes of a menu and their
// lines. The dishes have no codes of their own in Ko_Lib but are numbered within their menu by
// NumberMenuDishes.
bool TForeignDBImport::InportKoCab()
{
    const QString op = QStringLiteral("InportKoCab");
    FProgress.SetProgress(QStringLiteral("献立キャビネット変換中"), 1);
    // The copy keeps the old keys beside empty columns for the new codes. The old keys are what
    // later ties a dish to its menu and a line to its dish, so they must reach the work tables
    // unchanged.
    bool ok = Exec(op, QStringLiteral("SQL1"),
                   QStringLiteral("INSERT INTO inportko_cab (code, cab_name, NewCode) SELECT code, cab_name, 0 FROM ko_cab ORDER BY rowid"))
        && Exec(op, QStringLiteral("SQL2"),
                QStringLiteral("INSERT INTO inportko (code, ko_no, name, NewCode, NewKo_no) SELECT code, ko_no, name, 0, 0 FROM ko ORDER BY rowid"))
        && Exec(op, QStringLiteral("SQL3"),
                Sql({QStringLiteral("INSERT INTO inportko_ryouri (code, ko_no, ry_link_cd, ry_no, meal_no, name, ninzu, rymemo,"),
                     QStringLiteral("NewParentCode, NewKoCode, NewRy_no, NewSort_no)"),
                     QStringLiteral("SELECT code, ko_no, ry_link_cd, ry_no, meal_no, name, ninzu, com, 0, 0, 0, 0"),
                     QStringLiteral("FROM ko_ryouri ORDER BY code, ko_no, meal_no, ry_no, rowid")}))
        && Exec(op, QStringLiteral("SQL4"),
                Sql({QStringLiteral("INSERT INTO inportko_ryouri_s (code, ko_no, ry_link_cd, meal_no, ry_no, ry_mei_no, syoku_cd,"),
                     QStringLiteral("goods_cd, zai_name, jyunbi, tan_cd, syoumi)"),
                     QStringLiteral("SELECT code, ko_no, ry_link_cd, meal_no, ry_no, ry_mei_no, syoku_cd, goods_cd, zai_name,"),
                     QStringLiteral("coalesce(jyunbi * tan_jyuuryou, 0), 1, syoumi FROM ko_ryouri_s ORDER BY rowid")}))
        && LeaveOut(op, QStringLiteral("inportko_ryouri"), QStringLiteral("dishes with servings out of range"),
                    kNoteServings.arg(QStringLiteral("献立の料理")), kServingsOutOfRange)
        && LeaveOut(op, QStringLiteral("inportko_ryouri"), QStringLiteral("dishes of an unknown meal"), kNoteMeal.arg(QStringLiteral("献立の料理")),
                    kUnknownMeal)
        && LeaveOutImpossibleAmounts(op, QStringLiteral("inportko_ryouri_s"), QStringLiteral("献立"));
    // F is the import folder; the cabinets follow from F + 1 on, then the menus.
    qint64 f = 0;
    // The same condition as in the insert into Ko_Lib_Ry below, so the notes about cut names and
    // missing servings speak just of dishes that are really written.
    const QString writtenDish = QStringLiteral("NewKoCode > 0");
    // Each step needs the one before: SQL6 hands the new menu codes to the dishes,
    // NumberMenuDishes numbers the dishes that have one, and SQL7 copies menu and dish number to
    // the lines by all four old keys. If SQL7 ran earlier, the lines would carry dish number 0.
    // The lines of a dish without a menu get menu code 0 and are not written.
    ok = ok && FirstCode(op, QStringLiteral("Ko_lib"), 16, f)
        && NumberCabinets(op, QStringLiteral("献立"), f, f + 1, QStringLiteral("inportko_cab"), QStringLiteral("inportko"),
                          QStringLiteral("SetKoCode"), QStringLiteral("NewKo_no"))
        && Exec(op, QStringLiteral("SQL5"),
                QStringLiteral("UPDATE inportko SET NewCode = c.NewCode FROM "
                               "(SELECT code, min(NewCode) AS NewCode FROM inportko_cab GROUP BY code) AS c WHERE c.code = inportko.code"))
        && Exec(op, QStringLiteral("SQL6"),
                QStringLiteral("UPDATE inportko_ryouri SET NewParentCode = k.NewCode, NewKoCode = k.NewKo_no FROM "
                               "(SELECT code, ko_no, min(NewCode) AS NewCode, min(NewKo_no) AS NewKo_no FROM inportko "
                               "GROUP BY code, ko_no) AS k WHERE k.code = inportko_ryouri.code AND k.ko_no = inportko_ryouri.ko_no"))
        && NumberMenuDishes(op, QStringLiteral("inportko_ryouri"), QStringLiteral("NewKoCode"), QStringLiteral("code, ko_no, meal_no, ry_no"),
                            QStringLiteral("rymemo"), QStringLiteral("献立の料理"))
        && Exec(op, QStringLiteral("SQL7"),
                Sql({QStringLiteral("UPDATE inportko_ryouri_s SET NewParentCD = d.NewParentCode, NewKoCD = d.NewKoCode,"),
                     QStringLiteral("NewRy_no = d.NewRy_no FROM inportko_ryouri AS d WHERE d.meal_no = inportko_ryouri_s.meal_no"),
                     QStringLiteral("AND d.ry_no = inportko_ryouri_s.ry_no AND d.ko_no = inportko_ryouri_s.ko_no"),
                     QStringLiteral("AND d.code = inportko_ryouri_s.code")}))
        && MapLineIngredients(op, QStringLiteral("inportko_ryouri_s"), QStringLiteral("献立"))
        && Note(op, QStringLiteral("menus without their cabinet"), QStringLiteral("キャビネットが見つからないため最上位に置いた献立"),
                QStringLiteral("SELECT count(*) FROM inportko WHERE coalesce(NewCode, 0) = 0"))
        && Note(op, QStringLiteral("dishes without their menu"), QStringLiteral("献立が見つからないため取り込まなかった献立の料理"),
                QStringLiteral("SELECT count(*) FROM inportko_ryouri WHERE coalesce(NewKoCode, 0) = 0"))
        && Note(op, QStringLiteral("lines without their menu dish"), QStringLiteral("献立の料理が見つからないため取り込まなかった献立の材料の行"),
                QStringLiteral("SELECT count(*) FROM inportko_ryouri_s WHERE coalesce(NewKoCD, 0) <= 0"))
        // Names are cut as every document's is; a dish without servings is for one person, a line
        // without a net amount weighs nothing.
        && NoteCutNames(op, QStringLiteral("inportko_cab"), QStringLiteral("cab_name"), QStringLiteral("献立キャビネット"))
        && NoteCutNames(op, QStringLiteral("inportko"), QStringLiteral("name"), QStringLiteral("献立"))
        && NoteCutNames(op, QStringLiteral("inportko_ryouri"), QStringLiteral("name"), QStringLiteral("献立の料理"), writtenDish)
        && Note(op, QStringLiteral("dishes without servings given 1"), kNoteNoServings.arg(QStringLiteral("献立の料理")),
                QStringLiteral("SELECT count(*) FROM inportko_ryouri WHERE %1 AND ninzu IS NULL").arg(writtenDish))
        && Note(op, QStringLiteral("lines without a net amount given 0 g"), kNoteNoNetAmount.arg(QStringLiteral("献立")),
                QStringLiteral("SELECT count(*) FROM inportko_ryouri_s WHERE NewKoCD > 0 AND syoumi IS NULL"));
    // Folder and cabinets are written with type 1, menus with type 3. Unlike a menu without a
    // cabinet, which goes to the top level, a dish without a menu has no place to go and is
    // skipped, as the WHERE clauses say.
    return ok
        && Exec(op, QStringLiteral("\"INSERT INTO Ko_Lib\""),
                QStringLiteral("INSERT INTO Ko_Lib (Code, Name, Mk_date, Type, Parent) VALUES (?, ?, ?, 1, 0)"),
                {f, FFolderName, FNow})
        && Exec(op, QStringLiteral("\"INSERT INTO Ko_Lib\"2"),
                QStringLiteral("INSERT INTO Ko_Lib (Code, Name, Mk_date, Type, Parent) "
                               "SELECT NewCode, %1, ?, 1, Parent FROM inportko_cab ORDER BY NewCode")
                    .arg(KeptName(QStringLiteral("cab_name"))),
                {FNow})
        && Exec(op, QStringLiteral("\"INSERT INTO Ko_Lib\"3"),
                QStringLiteral("INSERT INTO Ko_Lib (Code, Name, Mk_date, Type, Parent) "
                               "SELECT NewKo_no, %1, ?, 3, NewCode FROM inportko ORDER BY NewKo_no")
                    .arg(KeptName(QStringLiteral("name"))),
                {FNow})
        && Exec(op, QStringLiteral("\"INSERT INTO Ko_Lib_Ry\""),
                QStringLiteral("INSERT INTO Ko_Lib_Ry (Ko, Code, Meal, sort_no, Name, Ninzu, Mk_Date, Rymemo) "
                               "SELECT NewKoCode, NewRy_no, meal_no, NewSort_no, %1, coalesce(ninzu, 1), ?, "
                               "coalesce(rymemo, '') FROM inportko_ryouri WHERE NewKoCode > 0 ORDER BY NewKoCode, NewRy_no")
                    .arg(KeptName(QStringLiteral("name"))),
                {FNow})
        && Exec(op, QStringLiteral("\"INSERT INTO Ko_Lib_Ry_s\""),
                QStringLiteral("INSERT INTO Ko_Lib_Ry_s (Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                               "SELECT NewKoCD, meal_no, NewRy_no, ry_mei_no, NewZ_Code, PecNo, coalesce(syoumi, 0), jyunbi, tan_cd "
                               "FROM inportko_ryouri_s WHERE NewKoCD > 0 ORDER BY NewKoCD, meal_no, NewRy_no, ry_mei_no"));
}

// The first half prepares everything in work tables and sets FMealFolder, the second writes it
// out; both run in the one transaction that ImportLinked opened.
bool TForeignDBImport::InportSy()
{
    FProgress.SetProgress(QStringLiteral("食事データ変換中"), 1);
    return InportSyWorks() && InportSyWrite();
}

// Stages the dated meals. A pair of sy_code and syusyoku_cd is a group, and each group becomes a
// provided meal with a calendar; each date on which a group has dishes becomes a day menu, and the
// dishes and lines hang below it. The final tables are read here for free codes but not written.
bool TForeignDBImport::InportSyWorks()
{
    const QString op = QStringLiteral("InportSy");
    // The name of a group is put together from its two tables: kind A and group B give 'A B', and
    // trim removes the space when one of them is missing. min(name) leaves one row per sy_code, so
    // a kind entered twice does not double its groups.
    bool ok = Exec(op, QStringLiteral("SQL1"),
                   Sql({QStringLiteral("INSERT INTO inportSyokusyu (sy_code, syusyoku_cd, Name, NewCode)"),
                        QStringLiteral("SELECT g.sy_code, g.syusyoku_cd, trim(coalesce(k.name, '') || ' ' || coalesce(g.name, '')), 0"),
                        QStringLiteral("FROM sy_syusyoku AS g LEFT JOIN"),
                        QStringLiteral("(SELECT sy_code, min(name) AS name FROM syokusyu GROUP BY sy_code) AS k ON k.sy_code = g.sy_code"),
                        QStringLiteral("ORDER BY g.rowid")}));
    // The dated dishes can be spread over several links and are gathered in one work table.
    // DISTINCT removes equal rows within one link; a dish that stands in two links is left for
    // NumberMenuDishes to sort out.
    for (const QString& link : FDatedDishes) {
        ok = ok
            && Exec(op, Quoted(link),
                    Sql({QStringLiteral("INSERT INTO inportsy_ryouri (sy_code, syusyoku_cd, nen, tuki, hi, meal_no, ry_no, name,"),
                         QStringLiteral("ninzu, com, NewDiaryCD) SELECT DISTINCT sy_code, syusyoku_cd, nen, tuki, hi, meal_no, ry_no,"),
                         QStringLiteral("name, ninzu, com, 0 FROM %1 WHERE sy_code > 0").arg(db::QuoteId(link))}));
    }
    // As with dishes and menus, the prepared amount is stored in grams with unit 1. No DISTINCT is
    // used here, so equal lines within a link are all copied.
    for (const QString& link : FDatedLines) {
        ok = ok
            && Exec(op, Quoted(link),
                    Sql({QStringLiteral("INSERT INTO inportsy_ryouri_s (NewDiaryCD, sy_code, syusyoku_cd, ry_link_cd, nen, tuki, hi,"),
                         QStringLiteral("meal_no, ry_no, ry_mei_no, syoku_cd, zai_name, jyunbi, tan_cd, syoumi)"),
                         QStringLiteral("SELECT 0, sy_code, syusyoku_cd, ry_link_cd, nen, tuki, hi, meal_no, ry_no, ry_mei_no, syoku_cd,"),
                         QStringLiteral("zai_name, coalesce(jyunbi * tan_jyuuryou, 0), 1, syoumi FROM %1").arg(db::QuoteId(link))}));
    }
    // Counts are kept apart from the dishes: they belong to a group and a date, so a day can have
    // counts without having any dishes.
    for (const QString& link : FDatedCounts) {
        ok = ok
            && Exec(op, Quoted(link),
                    QStringLiteral("INSERT INTO inportsyoku_su (NewDiaryCD, sy_code, syusyoku_cd, ky_taisyou, nen, tuki, hi, meal_no, count) "
                                   "SELECT 0, sy_code, syusyoku_cd, ky_taisyou, nen, tuki, hi, meal_no, count FROM %1")
                        .arg(db::QuoteId(link)));
    }
    // These filters have to run before the day menus are formed from the dishes left. A date on
    // which no dish remains gets no day menu.
    ok = ok
        && LeaveOut(op, QStringLiteral("inportsy_ryouri"), QStringLiteral("dishes with servings out of range"),
                    kNoteServings.arg(QStringLiteral("食事の料理")), kServingsOutOfRange)
        && LeaveOut(op, QStringLiteral("inportsy_ryouri"), QStringLiteral("dishes of an unknown meal"), kNoteMeal.arg(QStringLiteral("食事の料理")),
                    kUnknownMeal)
        && LeaveOutImpossibleAmounts(op, QStringLiteral("inportsy_ryouri_s"), QStringLiteral("食事"))
        && LeaveOut(op, QStringLiteral("inportsyoku_su"), QStringLiteral("meal counts of an unknown meal"), kNoteMeal.arg(QStringLiteral("食数")),
                    kUnknownMeal)
        && LeaveOut(op, QStringLiteral("inportsyoku_su"), QStringLiteral("negative meal counts"),
                    QStringLiteral("食数が負のため取り込まなかった食数"), QStringLiteral("count < 0"));
    // A day menu per real date of a known group.
    ok = ok
        && Exec(op, QStringLiteral("SQL5"),
                Sql({QStringLiteral("INSERT INTO inportsy_kondate (NewDiaryCD, NewKoCD, sy_code, syusyoku_cd, nen, tuki, hi, Day, Mk_date)"),
                     QStringLiteral("SELECT DISTINCT 0, 0, sy_code, syusyoku_cd, nen, tuki, hi, %1, ? FROM inportsy_ryouri AS r").arg(kDay),
                     QStringLiteral("WHERE %1 AND EXISTS (SELECT 1 FROM inportSyokusyu AS g").arg(kRealDay),
                     QStringLiteral("WHERE g.sy_code = r.sy_code AND g.syusyoku_cd = r.syusyoku_cd)"),
                     QStringLiteral("ORDER BY sy_code, syusyoku_cd, nen, tuki, hi")}),
                {FNow});
    qint64 firstDay = 0;
    // Day menus are numbered across all groups in the order of the insert above, by group and then
    // by date.
    ok = ok && FirstCode(op, QStringLiteral("D_Ko"), 16, firstDay)
        && NumberRows(op, QStringLiteral("SetKoCode"), QStringLiteral("inportsy_kondate"), QStringLiteral("NewKoCD"),
                      QStringLiteral("rowid"), firstDay);
    // The folder F comes after every provided meal and every diary: the groups take F + 2 …
    // both as provided meals and as the codes of their calendars.
    QVariant max;
    if (ok && !FCon->Scalar(QStringLiteral("SELECT max((SELECT Max(Code) FROM ProvideMeal), (SELECT Max(Code) FROM Diary))"), max))
        ok = Log(op, QStringLiteral("GetNewCD"));
    if (!ok)
        return false;
    const qint64 f = FMealFolder = max.isNull() ? 16 : max.toLongLong() + 1;
    FProgress.SetProgress(QStringLiteral("食種コード再設定"), 1);
    // The codes travel down step by step: groups get theirs, SQL6 passes them to the day menus,
    // SQL7 passes group and day menu to the dishes by the old group and date, NumberMenuDishes
    // numbers those dishes, and SQL8 hands all three to the lines. SQL9 ties the counts to the
    // group alone, so the date of a count is tested later.
    ok = NumberRows(op, QStringLiteral("SetSyCode"), QStringLiteral("inportSyokusyu"), QStringLiteral("NewCode"), QStringLiteral("rowid"),
                    f + 2)
        && Exec(op, QStringLiteral("SetSyParent"), QStringLiteral("UPDATE inportSyokusyu SET NewParent = ?"), {f})
        && Exec(op, QStringLiteral("SQL6"),
                QStringLiteral("UPDATE inportsy_kondate SET NewDiaryCD = g.NewCode FROM "
                               "(SELECT sy_code, syusyoku_cd, min(NewCode) AS NewCode FROM inportSyokusyu GROUP BY sy_code, syusyoku_cd) AS g "
                               "WHERE g.sy_code = inportsy_kondate.sy_code AND g.syusyoku_cd = inportsy_kondate.syusyoku_cd"))
        && Exec(op, QStringLiteral("SQL7"),
                Sql({QStringLiteral("UPDATE inportsy_ryouri SET NewDiaryCD = k.NewDiaryCD, NewKoCD = k.NewKoCD FROM inportsy_kondate AS k"),
                     QStringLiteral("WHERE k.syusyoku_cd = inportsy_ryouri.syusyoku_cd AND k.sy_code = inportsy_ryouri.sy_code"),
                     QStringLiteral("AND k.hi = inportsy_ryouri.hi AND k.tuki = inportsy_ryouri.tuki AND k.nen = inportsy_ryouri.nen")}))
        && NumberMenuDishes(op, QStringLiteral("inportsy_ryouri"), QStringLiteral("NewKoCD"), QStringLiteral("NewKoCD, meal_no, ry_no"),
                            QStringLiteral("com"), QStringLiteral("食事の料理"))
        && Exec(op, QStringLiteral("SQL8"),
                Sql({QStringLiteral("UPDATE inportsy_ryouri_s SET NewDiaryCD = d.NewDiaryCD, NewKoCD = d.NewKoCD, NewRy_no = d.NewRy_no"),
                     QStringLiteral("FROM inportsy_ryouri AS d WHERE d.NewKoCD > 0"),
                     QStringLiteral("AND d.ry_no = inportsy_ryouri_s.ry_no AND d.meal_no = inportsy_ryouri_s.meal_no"),
                     QStringLiteral("AND d.hi = inportsy_ryouri_s.hi AND d.tuki = inportsy_ryouri_s.tuki AND d.nen = inportsy_ryouri_s.nen"),
                     QStringLiteral("AND d.syusyoku_cd = inportsy_ryouri_s.syusyoku_cd AND d.sy_code = inportsy_ryouri_s.sy_code")}))
        && MapLineIngredients(op, QStringLiteral("inportsy_ryouri_s"), QStringLiteral("食事"))
        && Exec(op, QStringLiteral("SQL9"),
                QStringLiteral("UPDATE inportsyoku_su SET NewDiaryCD = g.NewCode FROM "
                               "(SELECT sy_code, syusyoku_cd, min(NewCode) AS NewCode FROM inportSyokusyu GROUP BY sy_code, syusyoku_cd) AS g "
                               "WHERE g.sy_code = inportsyoku_su.sy_code AND g.syusyoku_cd = inportsyoku_su.syusyoku_cd"));
    // Without a real date or a known group a row has no day menu, and is left out.
    const QString unknown = QStringLiteral("(no real date or unknown group)");
    // The start of three notes; the kind of row is appended to it, as the English `unknown` is
    // appended to the log texts.
    const QString why = QStringLiteral("日付が正しくないか食種が見つからないため取り込まなかった");
    // A provided meal and a dish keep the first 20 characters of their names, as every document
    // does; a dish without servings is for one person.
    const QString writtenDish = QStringLiteral("NewKoCD > 0");
    // The counts use the same conditions as the inserts in InportSyWrite. For the lines both take
    // kWrittenMealLine, whose coalesce calls keep it from becoming NULL, so NOT finds exactly the
    // lines not written. Meals are stricter than dishes and menus here: a line without a net
    // amount is left out and not written as 0 g.
    return ok
        && NoteCutNames(op, QStringLiteral("inportSyokusyu"), QStringLiteral("Name"), QStringLiteral("給食データ"))
        && NoteCutNames(op, QStringLiteral("inportsy_ryouri"), QStringLiteral("name"), QStringLiteral("食事の料理"), writtenDish)
        && Note(op, QStringLiteral("dishes without servings given 1"), kNoteNoServings.arg(QStringLiteral("食事の料理")),
                QStringLiteral("SELECT count(*) FROM inportsy_ryouri WHERE %1 AND ninzu IS NULL").arg(writtenDish))
        && Note(op, QStringLiteral("day menus left out ") + unknown, why + QStringLiteral("日の献立"),
                QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT sy_code, syusyoku_cd, nen, tuki, hi FROM inportsy_ryouri "
                               "WHERE NewKoCD = 0)"))
        && Note(op, QStringLiteral("dishes left out ") + unknown, why + QStringLiteral("食事の料理"),
                QStringLiteral("SELECT count(*) FROM inportsy_ryouri WHERE NewKoCD = 0"))
        && Note(op, QStringLiteral("meal counts left out ") + unknown, why + QStringLiteral("食数"),
                QStringLiteral("SELECT count(*) FROM inportsyoku_su WHERE coalesce(NewDiaryCD, 0) = 0 OR NOT (%1)").arg(kRealDay))
        && Note(op, QStringLiteral("lines left out (no dish, no line number or no amount)"),
                QStringLiteral("料理が見つからないか、行番号や分量がないため取り込まなかった食事の材料の行"),
                QStringLiteral("SELECT count(*) FROM inportsy_ryouri_s WHERE NOT (%1)").arg(kWrittenMealLine));
}

// Writes what InportSyWorks has prepared and must run after it, since FMealFolder and the new
// codes come from there. Parents are written before children: folder, provided meals, calendars,
// day menus, dishes, lines and counts. Provided meals have type 10 and calendars type 11, and the
// Diary column of a provided meal holds the shared code.
bool TForeignDBImport::InportSyWrite()
{
    const QString op = QStringLiteral("InportSy");
    // Each provided meal and its calendar share one code.
    return Exec(op, QStringLiteral("\"INSERT INTO ProvideMeal\""),
                QStringLiteral("INSERT INTO ProvideMeal (Code, Name, Mk_date, Type, Parent, Diary, Parcent) "
                               "VALUES (?, ?, ?, 1, 0, 0, 0)"),
                {FMealFolder, FFolderName, FNow})
        && Exec(op, QStringLiteral("\"INSERT INTO ProvideMeal\"2"),
                QStringLiteral("INSERT INTO ProvideMeal (Code, Parent, Name, Mk_date, Type, Diary, Parcent) "
                               "SELECT NewCode, NewParent, %1, ?, 10, NewCode, 100 FROM inportSyokusyu ORDER BY NewCode")
                    .arg(KeptName(QStringLiteral("Name"))),
                {FNow})
        && Exec(op, QStringLiteral("\"INSERT INTO Diary\""),
                QStringLiteral("INSERT INTO Diary (Code, Parent, Name, Mk_Date, Type, SelectDay) "
                               "SELECT NewCode, 0, %1, ?, 11, ? FROM inportSyokusyu ORDER BY NewCode")
                    .arg(KeptName(QStringLiteral("Name"))),
                {FNow, FToday})
        && Exec(op, QStringLiteral("\"INSERT INTO D_Ko\""),
                QStringLiteral("INSERT INTO D_Ko (Diary, Code, Day, Mk_date, Type, Parent) "
                               "SELECT NewDiaryCD, NewKoCD, Day, Mk_date, 3, 0 FROM inportsy_kondate ORDER BY NewKoCD"))
        && Exec(op, QStringLiteral("\"INSERT INTO D_Ry\""),
                QStringLiteral("INSERT INTO D_Ry (Diary, Ko, Meal, sort_no, Code, Name, Ninzu, Rymemo, Mk_Date) "
                               "SELECT NewDiaryCD, NewKoCD, meal_no, NewSort_no, NewRy_no, %1, coalesce(ninzu, 1), "
                               "coalesce(com, ''), ? FROM inportsy_ryouri WHERE NewKoCD > 0 ORDER BY NewKoCD, meal_no, NewSort_no")
                    .arg(KeptName(QStringLiteral("name"))),
                {FNow})
        && Exec(op, QStringLiteral("\"INSERT INTO D_Ry_s\""),
                Sql({QStringLiteral("INSERT INTO D_Ry_s (Diary, Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni)"),
                     QStringLiteral("SELECT NewDiaryCD, NewKoCD, meal_no, NewRy_no, ry_mei_no, NewZ_Code, PecNo, syoumi, jyunbi, tan_cd"),
                     QStringLiteral("FROM inportsy_ryouri_s WHERE %1").arg(kWrittenMealLine),
                     QStringLiteral("ORDER BY NewDiaryCD, NewKoCD, meal_no, NewRy_no, ry_mei_no")}))
        && Exec(op, QStringLiteral("\"INSERT INTO ParsonCount\""),
                Sql({QStringLiteral("INSERT INTO ParsonCount (ProvideMeal, Meal, Count, Date, type)"),
                     QStringLiteral("SELECT NewDiaryCD, meal_no, coalesce(count, 0), day, Type FROM ConvSyokusu"),
                     QStringLiteral("WHERE NewDiaryCD > 0 AND meal_no IS NOT NULL AND %1").arg(RealDate(QStringLiteral("day"))),
                     QStringLiteral("ORDER BY NewDiaryCD, day, meal_no, Type")}));
}

// Copies the dealers from the linked table straight into Dealers. All codes are settled in memory
// first and the inserts follow, so running out of codes is noticed before the first dealer is
// written.
bool TForeignDBImport::InportTori()
{
    const QString op = QStringLiteral("InportTori");
    // Rows without a code are reported here and skipped by the query below. A code of 0 counts as
    // a code: 0 is not equal to the empty text.
    if (!Note(op, QStringLiteral("dealers without a code left out"), QStringLiteral("取引先コードがないため取り込まなかった取引先"),
              QStringLiteral("SELECT count(*) FROM tori WHERE coalesce(tori_cd, '') = ''")))
        return false;
    // Starts with the codes in Dealers and grows with each code given, so it shows at any time
    // what is still free.
    QSet<qint64> taken;
    db::DataSet codes;
    if (!codes.Open(*FCon, QStringLiteral("SELECT Code FROM Dealers")))
        return Log(op, QStringLiteral("GetNewCD"));
    for (codes.First(); !codes.Eof(); codes.Next())
        taken.insert(codes.FieldAt(0).AsLargeInt());
    // A dealer keeps its code above the highest one: code + the highest + 1. One whose code
    // would leave the codes a dealer can have, or that an earlier row of the same code took,
    // takes the next free code.
    const auto highest = [&taken] { return taken.isEmpty() ? 0 : *std::max_element(taken.begin(), taken.end()); };
    // Adding this to a source code lifts it above all existing ones. With a highest code of 30 the
    // base is 31, so source code 0 becomes 31 and 5 becomes 36; with an empty table the base is 1.
    const qint64 base = highest() + 1;
    db::DataSet rows;
    // Sorted by code and then by row, so of several dealers with the same code the first row keeps
    // the shifted code and the later ones are renumbered.
    if (!rows.Open(*FCon, QStringLiteral("SELECT rowid, CAST(tori_cd AS INTEGER) AS c FROM tori WHERE coalesce(tori_cd, '') <> '' "
                                         "ORDER BY c, rowid")))
        return Log(op, QStringLiteral("SQL1"));
    // Rows are remembered by rowid, because the dealer code is not unique in the source and could
    // not pick out one row.
    QList<std::pair<qint64, qint64>> placed; // rowid, code
    QList<qint64> outOfRange, repeated;      // rowids
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const qint64 row = rows.FieldAt(0).AsLargeInt();
        const qint64 code = rows.FieldAt(1).AsLargeInt();
        // The limit is moved to the right-hand side so that a huge source code is never added to
        // the base, which could overflow.
        if (code < 0 || code > kMaxImportCode - base)
            outOfRange << row;
        else if (taken.contains(code + base))
            repeated << row;
        else {
            // Entering the code at once is what makes the next row with the same source code count
            // as repeated: of two dealers with code 5, the first takes 36 and the second finds 36
            // taken.
            taken.insert(code + base);
            placed.append({row, code + base});
        }
    }
    // The others after the highest code given.
    qint64 free = highest();
    // Rows with a code out of range are served before the repeated ones, each list in the order in
    // which its rows were read.
    for (const QList<qint64>* renumbered : {&outOfRange, &repeated}) {
        for (const qint64 row : *renumbered) {
            // The search goes on from the code given last: if 36 is the highest, the next two
            // dealers get 37 and 38. When the top of the range is reached it turns to gaps further
            // down.
            free = NextFreeCode(taken, free);
            // No dealer has been inserted yet at this point, so the refusal leaves Dealers as it
            // was.
            if (free == 0)
                return Refuse(op, QStringLiteral("取引先コードに空きがないため、取り込めません。"));
            taken.insert(free);
            placed.append({row, free});
        }
    }
    // The sizes can be given directly, as the lists hold one entry for each renumbered dealer. The
    // notes come after the loop, so a refusal for lack of codes is not preceded by them.
    NoteCount(op, QStringLiteral("dealers with a code out of range renumbered"), kNoteDealerOutOfRange, outOfRange.size());
    NoteCount(op, QStringLiteral("dealers with a repeated code renumbered"), kNoteDealerRepeated, repeated.size());
    // One insert for each dealer, since every row has its own code from the list. The source row
    // is picked by its rowid, and a missing stop mark is written as 0.
    for (const auto& [row, code] : placed) {
        if (!Exec(op, QStringLiteral("\"INSERT INTO Dealers\""),
                  QStringLiteral("INSERT INTO Dealers (Code, name, t_name, yuubin, add1, add2, tel, fax, stop) "
                                 "SELECT ?, name, t_name, yuubin, add1, add2, tel, fax, coalesce(stop, 0) FROM tori WHERE rowid = ?"),
                  {code, row}))
            return false;
    }
    return true;
}
