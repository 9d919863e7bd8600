/*
 * Fills the four master lists, each constructor running one query and turning every row into a
 * record that the list then owns. The row callbacks share one pattern: create a record, read its
 * columns, and append it only when the whole row was read. The global pointers start as null, and
 * MealList() hides that state from its callers.
 */
#include "core/master_lists.h"

#include "core/row_loader.h"

TGunList* GunList = nullptr;
TTouList* TouList = nullptr;
TZinList* ZinList = nullptr;
TMealList* MealTable = nullptr;

TGunList::TGunList(db::Connection* con)
{
    // The column jun serves only the sorting and is not kept in the record, so the list position
    // is all that remains of the master's order.
    LoadQueryRows(con,
                  QStringLiteral("SELECT bun_m.jun, bun_m.dai_cd, bun_m.syou_cd, dai_name, syou_name FROM bun_m "
                                 "ORDER BY bun_m.jun;"),
                  {}, QStringLiteral("TGunList.Create-ADODataSet[bun_m]"), [this](TRowReader& r) {
                      auto g = std::make_unique<GunRecord>();
                      g->dai_cd = r.Integer(QStringLiteral("dai_cd"));
                      g->dai_name = r.Text(QStringLiteral("dai_name"));
                      g->syou_cd = r.Integer(QStringLiteral("syou_cd"));
                      g->syou_name = r.Text(QStringLiteral("syou_name"));
                      // Asked once, after the last column: a row with a failed read is dropped
                      // whole, and the unique_ptr frees the half-filled record.
                      if (r.Ok())
                          Append(std::move(g));
                  });
}

TTouList::TTouList(db::Connection* con)
{
    LoadQueryRows(con,
                  QStringLiteral("SELECT tounyou_m.jun, tounyou_m.tou_cd, tounyou_m.name, tounyou_m.name2 FROM tounyou_m "
                                 "ORDER BY tounyou_m.jun ;"),
                  {}, QStringLiteral("TTouList.Create-ADODataSet[tounyou_m]"), [this](TRowReader& r) {
                      auto t = std::make_unique<TouRecord>();
                      t->tou_cd = r.Integer(QStringLiteral("tou_cd"));
                      t->name = r.Text(QStringLiteral("name"));
                      t->name2 = r.Text(QStringLiteral("name2"));
                      if (r.Ok())
                          Append(std::move(t));
                  });
}

TZinList::TZinList(db::Connection* con)
{
    LoadQueryRows(con,
                  QStringLiteral("SELECT zin_m.jun, zin_m.zin_cd, zin_m.name, zin_m.name2,zin_m.name3 FROM zin_m "
                                 "ORDER BY zin_m.jun ;"),
                  {}, QStringLiteral("TZinList.Create-ADODataSet[zin_m]"), [this](TRowReader& r) {
                      auto z = std::make_unique<ZinRecord>();
                      z->Zin_cd = r.Integer(QStringLiteral("zin_cd"));
                      z->name = r.Text(QStringLiteral("name"));
                      z->name2 = r.Text(QStringLiteral("name2"));
                      z->name3 = r.Text(QStringLiteral("name3"));
                      if (r.Ok())
                          Append(std::move(z));
                  });
}

TMealList::TMealList(db::Connection* con)
{
    // Unlike the other three queries this one has no ORDER BY; the meals stay in the order in
    // which Q_Meal delivers them.
    LoadQueryRows(con, QStringLiteral("SELECT Code, Name FROM Q_Meal"), {}, QStringLiteral("TMealList.Create-ADODataSet[Q_Meal]"),
                  [this](TRowReader& r) {
                      auto m = std::make_unique<TMeal>();
                      m->Code = r.Integer(QStringLiteral("Code"));
                      m->Name = r.Text(QStringLiteral("Name"));
                      if (r.Ok())
                          Append(std::move(m));
                  });
}

QSet<int> TMealList::Codes() const
{
    // Being a set, it loses the order and merges duplicates: the codes 1, 3, 3 give two entries.
    QSet<int> codes;
    for (int i = 0; i < Count(); ++i)
        codes.insert(Get(i)->Code);
    return codes;
}

const TMealList& MealList()
{
    // Lives until the program ends, so a reference to it stays valid. A reference to *MealTable
    // lasts only as long as that list, so don't keep one across a reload.
    static const TMealList none;
    return MealTable ? *MealTable : none;
}
