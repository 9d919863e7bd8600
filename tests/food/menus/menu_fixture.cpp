/*
 * Builds stored menus for tests: the menu itself is made through the store, then its dishes and
 * lines are inserted with plain SQL, so what a test starts from does not depend on the menu's own
 * saving. The reading helpers turn the rows of a stored or work table into strings in a fixed
 * order, which tests compare as whole lists. The menu store is created once the dish fixture is up
 * and freed before that fixture goes down.
 */
#include "menu_fixture.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace {

void Run(const QString& sql, const QVariantList& params)
{
    const db::Status s = Sorvane->RWCon()->Execute(sql, params);
    // A failed assertion returns from this helper only; StoreMenu still goes on with its next row,
    // in a test already marked as failed.
    ASSERT_TRUE(s) << s.message.toStdString();
}

QStringList RowsOf(const QString& sql, int ko)
{
    db::DataSet set;
    const db::Status s = set.Open(*Sorvane->RWCon(), sql, {ko});
    EXPECT_TRUE(s) << s.message.toStdString();
    QStringList rows;
    for (set.First(); !set.Eof(); set.Next()) {
        QStringList columns;
        for (int c = 0; c < set.FieldCount(); ++c)
            columns << set.FieldAt(c).AsString();
        rows << columns.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

TKoFile* StoreMenu(TKoFiles& menus, const QString& name, const QVector<TMenuDish>& dishes, TSVFile* folder)
{
    auto* menu = static_cast<TKoFile*>(menus.CreateNewItem(folder ? folder : menus.Items().File(0)));
    const int ko = menu->FileCode();
    EXPECT_TRUE(menu->SetFileName(name)); // writes the menu's row
    for (const TMenuDish& d : dishes) {
        Run(QStringLiteral("INSERT INTO Ko_Lib_Ry (Ko, Code, Meal, sort_no, Name, Ninzu, Mk_Date, Rymemo) "
                           "VALUES (?, ?, ?, ?, ?, ?, '2024-04-01 12:00:00', ?)"),
            {ko, d.Code, d.Meal, d.Sort, d.Name, d.Ninzu, d.Memo});
        for (int i = 0; i < d.Lines.size(); ++i) {
            const RyDataRecord& l = d.Lines[i];
            Run(QStringLiteral("INSERT INTO Ko_Lib_Ry_s (Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {ko, d.Meal, d.Code, i, l.ZaiCode, l.PecNo, l.Syoumi, l.Junbi, l.Tanni});
        }
    }
    // The rows went in behind the document's back, so it is refreshed only after the last one.
    menu->RefreshInStore();
    return menu;
}

QStringList MenuDishRows(const QString& table, int ko)
{
    return RowsOf(QStringLiteral("SELECT Ko, Code, Meal, sort_no, Name, Ninzu, Mk_Date, Rymemo FROM %1 WHERE Ko = ? "
                                 "ORDER BY Meal, sort_no, Code")
                      .arg(table),
                  ko);
}

QStringList MenuLineRows(const QString& table, int ko)
{
    return RowsOf(QStringLiteral("SELECT Ko, Meal, Ry, sort_no, Z_code, PecNo, Syoumi, Junbi, Tanni FROM %1 WHERE Ko = ? "
                                 "ORDER BY Meal, Ry, sort_no")
                      .arg(table),
                  ko);
}

void MenuTest::SetUp()
{
    DishTest::SetUp();
    // A fatal failure in the base ends only the base's SetUp, so it must be asked for here.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(KoStore.Create(Sorvane->DBName()));
}

void MenuTest::TearDown()
{
    KoStore.Free();
    DishTest::TearDown();
}

std::unique_ptr<TKo_RyouriFiles> MenuTest::DishesOf(TKoFile* menu)
{
    std::unique_ptr<TKo_RyouriFiles> dishes = menu->GetRyourifiles();
    EXPECT_NE(dishes, nullptr);
    return dishes;
}
