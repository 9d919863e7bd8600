/*
 * Builds an earlier installation in memory as lists of tables per file and writes them out as
 * Access files. The constructor fills in the documents, Table hands out a table for a test to
 * change, and Write then stores the files and a catalogue derived from the same lists. Changes
 * therefore have to come before Write. Rows are plain value lists matched to their columns by
 * position, and documents refer to each other by numbers that have to agree across the files.
 */
#include "old_installation.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QHash>

using Type = TJetWriter::Type;
using Column = TJetWriter::Column;

namespace {

// The time part is not midnight, so a carry-over that kept the date alone would show: the updater
// test expects "2003-03-01 10:20:30".
const QDateTime kMade(QDate(2003, 3, 1), QTime(10, 20, 30));

// The columns of the earlier master: the number, code and name, the group codes and the
// nutrients it had.
QList<Column> IngredientColumns()
{
    // The order matters, since Ingredient fills its first values by position: these three, the
    // four group codes, then Ref and Wca.
    QList<Column> columns = {{QStringLiteral("PecNo"), Type::Long}, {QStringLiteral("Code"), Type::Text, 5},
                             {QStringLiteral("Name"), Type::Text, 60}};
    for (const char* c : {"D_S", "tou_cd", "zin_cd", "syou_cd"})
        columns.append({QLatin1String(c), Type::Int});
    // Ref and Wca have to stay in front, because Ingredient sets both to 0.0 and starts its
    // default of 1.0 at the column after them, Ene.
    for (const QString& c : QStringLiteral("Ref Wca Ene Enj Wat Ami Pro Tri Cho Lip Sat Mon Pol Vlm Tot Car Ora Ash Nat "
                                           "Kal Cal Mag Pho Iro Zin Cop Man Iod Sel Chr Mol Ret Caa Cab Cry Bca Ere ViD "
                                           "ToA ToB ToG ToD ViK VB1 VB2 Nia VB6 B12 Fol Pan Bio ViC Alc Esa")
                                .split(QLatin1Char(' ')))
        columns.append({c, Type::Double});
    return columns;
}

// A row of the earlier master: no refuse or weight change, 1.0 for every nutrient but those
// given (a null QVariant is NULL).
QVariantList Ingredient(int pecNo, const QString& code, const QString& name, const QHash<QString, QVariant>& values = {})
{
    // Nine values for the nine leading columns: number, code, name, four group codes, Ref and Wca.
    // The loop goes on at index 9, so a value given for one of these nine columns would be
    // ignored.
    QVariantList row = {pecNo, code, name, 2, 0, 0, 0, 0.0, 0.0};
    const QList<Column> columns = IngredientColumns();
    // Asking with contains keeps a given NULL apart from a column not given. For 99001, Ene
    // becomes 12.5, Ami becomes NULL and the nutrients not named become 1.0.
    for (int i = int(row.size()); i < columns.size(); ++i)
        row << (values.contains(columns[i].name) ? values.value(columns[i].name) : QVariant(1.0));
    return row;
}

TJetWriter::Table MakeTable(const QString& name, const QList<Column>& columns, const QList<QVariantList>& rows)
{
    return {name, columns, rows, -1};
}

// Short forms that let the table definitions below read as lists of columns. Text takes a length,
// 50 unless given; the food codes use 5.
Column Long(const char* name) { return {QLatin1String(name), Type::Long}; }
Column Int(const char* name) { return {QLatin1String(name), Type::Int}; }
Column Real(const char* name) { return {QLatin1String(name), Type::Double}; }
Column Text(const char* name, int length = 50) { return {QLatin1String(name), Type::Text, length}; }
Column Date(const char* name) { return {QLatin1String(name), Type::DateTime}; }
Column Memo(const char* name) { return {QLatin1String(name), Type::Memo}; }

} // namespace

TOldInstallation::TOldInstallation()
{
    // The rows are set up to show what the updater decides. The energy 999 of 01001 must not
    // replace the current value, and the NULL of 99001 must arrive as 0. 99002 stands before 99001
    // and has the higher number, so numbering in file order would differ from numbering in code
    // order. 99002 has no row in tan_m, which makes it a case for the default units.
    files_.append({QStringLiteral("ZMSTF.mdb"),
                   {MakeTable(QStringLiteral("Zmst"), IngredientColumns(),
                          {Ingredient(1, QStringLiteral("01001"), QStringLiteral("アマランサス（前の名前）"), {{QStringLiteral("Ene"), 999.0}}),
                           Ingredient(8, QStringLiteral("99002"), QStringLiteral("自家製だし　二番")),
                           Ingredient(7, QStringLiteral("99001"), QStringLiteral("自家製だし　一番"),
                                      {{QStringLiteral("Ene"), 12.5}, {QStringLiteral("Ami"), QVariant()}}),
                           Ingredient(2, QStringLiteral("01002"), QStringLiteral("[欠番]あわ　精白粒"))}),
                    MakeTable(QStringLiteral("tan_m"),
                          {Text("Z_code", 5), Long("PecNo"), Int("tan_cd"), Text("tan", 20), Int("jun"), Real("jyuuryou")},
                          {{QStringLiteral("01001"), 1, 1, QStringLiteral("g"), 1, 1.0},
                           {QStringLiteral("99001"), 7, 1, QStringLiteral("g"), 1, 1.0},
                           {QStringLiteral("99001"), 7, 3, QStringLiteral("カップ"), 2, 200.0},
                           {QStringLiteral("01002"), 2, 3, QStringLiteral("個"), 3, 50.0}}),
                    MakeTable(QStringLiteral("OrderNameList"), {Int("jun"), Text("Z_Code", 5), Long("PecNo"), Text("OrderName")},
                          {{1, QStringLiteral("99001"), 7, QStringLiteral("だし（業務用）")}})}});
    // The first line is 2 of unit 3 of 01002, and tan_m gives that unit 50 g, so it stands for 100
    // g. The second is 10 g of 99001, whose number 7 has to change with the ingredient's number in
    // the current master.
    files_.append({QStringLiteral("SVR.mdb"),
                   {MakeTable(QStringLiteral("Ry_Lib"),
                          {Long("Code"), Text("Name"), Int("Ninzu"), Date("Mk_date"), Int("Type"), Long("Parent"), Memo("Rymemo")},
                          {{15, QStringLiteral("肉じゃが"), 4, kMade, 4, 0, QStringLiteral("甘め")}}),
                    MakeTable(QStringLiteral("Ry_Lib_s"),
                          {Long("Ry"), Int("sort_no"), Text("Z_code", 5), Long("PecNo"), Real("Syoumi"), Real("Junbi"), Int("Tanni")},
                          {{15, 1, QStringLiteral("01002"), 2, 2.0, 2.0, 3}, {15, 2, QStringLiteral("99001"), 7, 10.0, 10.0, 1}})}});
    // The menu's dish has Code 1, which its ingredient line repeats as Ry. Rymemo has to stay the
    // last column of Ko_Lib_Ry with a value in the row, because an updater test takes the last
    // column and the last value away to make this step fail.
    files_.append({QStringLiteral("SVK.mdb"),
                   {MakeTable(QStringLiteral("Ko_Lib"), {Long("Code"), Text("Name"), Date("Mk_date"), Int("Type"), Long("Parent")},
                          {{15, QStringLiteral("春の献立"), kMade, 3, 0}}),
                    MakeTable(QStringLiteral("Ko_Lib_Ry"),
                          {Long("Ko"), Int("sort_no"), Long("Code"), Int("Meal"), Text("Name"), Int("Ninzu"), Date("Mk_date"),
                           Memo("Rymemo")},
                          {{15, 1, 1, 1, QStringLiteral("ごはん"), 1, kMade, QVariant()}}),
                    MakeTable(QStringLiteral("Ko_Lib_Ry_s"),
                          {Long("Ko"), Int("meal"), Long("Ry"), Int("sort_no"), Text("Z_code", 5), Long("PecNo"), Real("Syoumi"),
                           Real("Junbi"), Int("Tanni")},
                          {{15, 1, 1, 1, QStringLiteral("01001"), 1, 80.0, 80.0, 1}})}});
    // The four tables form a chain: diary 15, its menu 1 of one day, the dish 1 of that menu, and
    // the dish's line. SelectDay and Day hold a date without a time while Mk_date holds both, so
    // the two stored forms can be told apart after the carry-over.
    files_.append({QStringLiteral("SVC.mdb"),
                   {MakeTable(QStringLiteral("Diary"),
                          {Long("Code"), Text("Name"), Date("Mk_date"), Int("Type"), Long("Parent"), Date("SelectDay")},
                          {{15, QStringLiteral("四月の献立"), kMade, 2, 0, QDate(2003, 4, 1)}}),
                    MakeTable(QStringLiteral("D_Ko"),
                          {Long("Diary"), Date("Day"), Long("Code"), Text("Name"), Date("Mk_date"), Int("Type"), Long("Parent")},
                          {{15, QDate(2003, 4, 1), 1, QStringLiteral(" "), kMade, 3, 0}}),
                    MakeTable(QStringLiteral("D_Ry"),
                          {Long("Diary"), Long("Ko"), Int("Meal"), Int("sort_no"), Long("Code"), Text("Name"), Int("Ninzu"),
                           Date("Mk_date"), Memo("Rymemo")},
                          {{15, 1, 1, 1, 1, QStringLiteral("あわもち"), 1, kMade, QVariant()}}),
                    MakeTable(QStringLiteral("D_Ry_s"),
                          {Long("Diary"), Long("Ko"), Int("meal"), Long("Ry"), Int("sort_no"), Text("Z_code", 5), Long("PecNo"),
                           Real("Syoumi"), Real("Junbi"), Int("Tanni")},
                          {{15, 1, 1, 1, 1, QStringLiteral("01002"), 2, 2.0, 2.0, 3}})}});
    // "Add" is also an SQL keyword, so a statement has to quote the column. The row in OrderData
    // is there to be left behind: the updater test expects that table to be empty after the run.
    files_.append({QStringLiteral("SVO.mdb"),
                   {MakeTable(QStringLiteral("OrderFile"),
                          {Long("Code"), Text("Name"), Date("Mk_Date"), Int("Type"), Long("Parent"), Text("InstName"), Text("T_Name"),
                           Text("Zip"), Text("Add"), Text("tel"), Text("fax")},
                          {{15, QStringLiteral("四月の発注"), kMade, 12, 0, QStringLiteral("さくら園"), QStringLiteral("山田"),
                            QStringLiteral("100-0001"), QStringLiteral("東京都千代田区"), QStringLiteral("03-0000-0000"), QVariant()}}),
                    MakeTable(QStringLiteral("OrderGroup"), {Long("OrderFile"), Long("Diary")}, {{15, 16}}),
                    MakeTable(QStringLiteral("OrderData"), {Long("OrderFile"), Date("KDay"), Text("Z_Code", 5), Long("PecNo")},
                          {{15, QDate(2003, 4, 1), QStringLiteral("99001"), 7}})}});
    // The second address line and the fax are NULL, and the flag -1 is expected to arrive as 1.
    files_.append({QStringLiteral("SVOM.mdb"),
                   {MakeTable(QStringLiteral("Dealers"),
                          {Long("Code"), Text("Name"), Text("t_name"), Text("yuubin"), Text("add1"), Text("add2"), Text("tel"),
                           Text("fax"), Int("stop")},
                          {{15, QStringLiteral("青果店"), QStringLiteral("佐藤"), QStringLiteral("100-0002"), QStringLiteral("東京都"),
                            QVariant(), QStringLiteral("03-1111-1111"), QVariant(), -1}})}});
    // The number 16 is the Code of the provided meal in SVPG.mdb.
    files_.append({QStringLiteral("SVPC.mdb"),
                   {MakeTable(QStringLiteral("ParsonCount"), {Long("ProvideMeal"), Date("Date"), Int("Meal"), Int("type"), Int("Count")},
                          {{16, QDate(2003, 4, 1), 1, 0, 40}})}});
    // Groups and GroupIB belong to the meal by its number 16. A carry-over from 3.0 takes all
    // three tables, one from 2.0 just the ProvideMeal row.
    files_.append({QStringLiteral("SVPG.mdb"),
                   {MakeTable(QStringLiteral("ProvideMeal"),
                          {Long("Code"), Text("Name"), Date("Mk_date"), Int("Type"), Long("Parent"), Long("Diary"), Int("Parcent")},
                          {{16, QStringLiteral("さくら園"), kMade, 10, 0, 16, 100}}),
                    MakeTable(QStringLiteral("Groups"),
                          {Long("ProvideMeal"), Int("Jun"), Real("age"), Int("sex"), Int("mens"), Int("preg"), Int("ActivityLevel"),
                           Int("ParsonCount")},
                          {{16, 1, 30.0, 1, -1, 0, 2, 20}}),
                    MakeTable(QStringLiteral("GroupIB"),
                          {Long("ProvideMeal"), Text("Nutrition", 10), Real("EAR"), Real("RDA"), Real("AI"), Real("UL"), Real("DG"),
                           Real("GoalUL")},
                          {{16, QStringLiteral("Ene"), 0.0, 0.0, 0.0, 0.0, 2000.0, 0.0}})}});
}

// The result refers into files_, so what a caller changes there is what Write stores. The name is
// compared with its case, and the first match wins.
TJetWriter::Table& TOldInstallation::Table(const QString& name)
{
    for (TFile& file : files_) {
        for (TJetWriter::Table& table : file.tables) {
            if (table.name == name)
                return table;
        }
    }
    // A reference needs an object that outlives the call, hence the static. It belongs to no file,
    // so changes made to it are not written.
    static TJetWriter::Table none;
    return none;
}

// Data files come first and the catalogue last. At the first file that fails the method returns,
// leaving the files already written in the folder and no new catalogue.
bool TOldInstallation::Write(const QString& folder, QString* error) const
{
    // Missing parent folders are made too, and an existing folder is no error.
    QDir().mkpath(folder);
    QList<QVariantList> catalog;
    for (const TFile& file : files_) {
        TJetWriter writer(TJetWriter::Format::Jet4);
        for (const TJetWriter::Table& table : file.tables) {
            writer.AddTable(table);
            // One catalogue row per table, with the same text as table name and link name, such as
            // Ry_Lib, Ry_Lib, SVR.mdb, false. Since it is taken from the table being written, the
            // catalogue follows a table's name when a test changes it.
            catalog.append({table.name, table.name, file.name, false});
        }
        if (!writer.Write(QDir(folder).filePath(file.name), error))
            return false;
    }
    // A work table: never read, so its file need not be there.
    catalog.append({QStringLiteral("w_chg_zai"), QStringLiteral("w_chg_zai"), QStringLiteral("SVWorks.mdb"), true});
    // Written last because only now is the list complete: as the constructor leaves them, 20
    // tables in eight files and the work table give 21 rows.
    TJetWriter writer(TJetWriter::Format::Jet4);
    writer.AddTable(MakeTable(QStringLiteral("Tables"),
                            {Text("TableName"), Text("LinkName"), Text("DBName"), {QStringLiteral("WorkTable"), Type::Bool}}, catalog));
    return writer.Write(QDir(folder).filePath(QStringLiteral("SVTables.mdb")), error);
}
