// The writer of the ingredient master without a window: content records in, tables out.
#include "food_fixture.h"

#include "core/nutrient_properties.h"
#include "food/ingredients/ingredient_writer.h"

#include <gtest/gtest.h>

namespace {

// The writer takes an ingredient's content, a unit or a list of ingredients and changes the
// master's tables in one go, so that a refused statement leaves none of the change behind. The
// tests call it directly on the read-write connection and read the tables back as text joined with
// colons. Failures are produced by triggers that abort an insert or update, and are then checked
// by the false result, the unchanged rows and the log line. In SQL a NULL makes such a joined text
// NULL as a whole, so a column left unset would show up as an empty result.
const QString kZmstRow = QStringLiteral("SELECT Code || ':' || Name || ':' || D_S || ':' || syou_cd || ':' || tou_cd || ':' "
                                        "|| zin_cd || ':' || Ene || ':' || Pro || ':' || Ref || ':' || Wca FROM zmst "
                                        "WHERE PecNo = ?");

// A new ingredient with energy 250 kcal (no decimals) and protein 12.34 g (one decimal).
TZaiContent Furikake(const QString& code)
{
    TZaiContent c;
    c.Code = code;
    c.Name = QStringLiteral("自家製ふりかけ");
    c.D_S = 2;
    c.syou_cd = 1701;
    c.tou_cd = 7;
    c.zin_cd = 9;
    for (const char* column : {"Ene", "Pro"}) {
        const PNutritionProperty p = NutritionPropertys->NameGet(QLatin1String(column));
        // The value follows the nutrient's own number of decimals: 249.5 where Digit is 0, which
        // forces a rounding, and 12.34 otherwise.
        c.Values.push_back({p->FieldName, p->Digit != 0 ? 12.34 : 249.5, p->Digit});
    }
    c.Ref = 10;
    c.Wca = 0;
    // The fields are code, name, grams per unit and order number, so a 袋 weighs 30.5 g and comes
    // third.
    c.Units = {{1, QStringLiteral("g"), 1, 1}, {2, QStringLiteral("kg"), 1000, 2}, {3, QStringLiteral("袋"), 30.5, 3}};
    // The order names are optional: a content can carry a list of them or no list at all.
    c.OrderNames = QStringList{QStringLiteral("ふりかけ大袋"), QStringLiteral("ふりかけ小袋")};
    return c;
}

// Reads the units in their display order, with Z_Code at the end to show that the food number was
// written to each row as well.
QStringList Units(const FoodInstallation& f, int pecNo)
{
    return f.Column(QStringLiteral("SELECT tan_cd || ':' || tan || ':' || jun || ':' || jyuuryou || ':' || Z_Code "
                                   "FROM tan_m WHERE PecNo = ? ORDER BY jun"),
                    {pecNo});
}

// The order names are numbered from 0, while the units here count from 1.
QStringList OrderNames(const FoodInstallation& f, int pecNo)
{
    return f.Column(QStringLiteral("SELECT jun || ':' || OrderName FROM OrderNameList WHERE PecNo = ? ORDER BY jun"), {pecNo});
}

} // namespace

TEST(ZaiWriter, SavesANewIngredientAndThenItsChanges)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    // One above the highest PecNo is free, so the first Save has to insert. The caller chooses
    // this number and the writer takes it as given.
    const int pecNo = f.Value(QStringLiteral("SELECT max(PecNo) + 1 FROM zmst")).toInt();
    TZaiWriter writer(f.sv->RWCon());
    // Starts as true so that the check for false proves that CodeInUse has set it. The return
    // value only says whether the look-up worked.
    bool inUse = true;
    ASSERT_TRUE(writer.CodeInUse(QStringLiteral("99001"), inUse));
    EXPECT_FALSE(inUse);

    TZaiContent c = Furikake(QStringLiteral("99001"));
    ASSERT_TRUE(writer.Save(pecNo, c));
    // Energy has no decimals: 249.5 is stored as 250, half away from zero.
    EXPECT_EQ(f.Value(kZmstRow, {pecNo}).toString(), QStringLiteral("99001:自家製ふりかけ:2:1701:7:9:250.0:12.34:10.0:0.0"));
    EXPECT_EQ(Units(f, pecNo), QStringList({QStringLiteral("1:g:1:1.0:99001"), QStringLiteral("2:kg:2:1000.0:99001"),
                                            QStringLiteral("3:袋:3:30.5:99001")}));
    EXPECT_EQ(OrderNames(f, pecNo), QStringList({QStringLiteral("0:ふりかけ大袋"), QStringLiteral("1:ふりかけ小袋")}));
    // A new ingredient has no rates to recalculate from.
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM w_chg_zai")).toInt(), 0);
    ASSERT_TRUE(writer.CodeInUse(QStringLiteral("99001"), inUse));
    EXPECT_TRUE(inUse);

    // The same number again is the stored ingredient: its row is updated, not added. A changed
    // rate is noted for the recalculation; a content without order names leaves them.
    c.Name = QStringLiteral("ふりかけ");
    // The rate goes from 0 to 90 while Ref stays 10. The note below holds both rates as they are
    // after the change, 10.0 and 90.0.
    c.Wca = 90;
    // Save replaces the stored units by those of the content, so the 袋 row has to disappear and
    // two remain.
    c.Units.pop_back();
    // This removes the list itself, which is not the same as passing an empty one.
    c.OrderNames.reset();
    ASSERT_TRUE(writer.Save(pecNo, c));
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) || ':' || Name FROM zmst WHERE PecNo = ?"), {pecNo}).toString(),
              QStringLiteral("1:ふりかけ"));
    EXPECT_EQ(f.Column(QStringLiteral("SELECT Z_Code || ':' || PecNo || ':' || Ref || ':' || Wca FROM w_chg_zai")),
              QStringList(QStringLiteral("99001:%1:10.0:90.0").arg(pecNo)));
    EXPECT_EQ(Units(f, pecNo).size(), 2);
    EXPECT_EQ(OrderNames(f, pecNo).size(), 2);
}

TEST(ZaiWriter, AFailedSaveWritesNothing)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const int pecNo = PecNoOf(f, QStringLiteral("01002"));
    // The state before the attempt, for comparison. The content used below differs from it in
    // name, groups and values, so a partial write would be seen.
    const QString row = f.Value(kZmstRow, {pecNo}).toString();
    const QStringList units = Units(f, pecNo);
    // The trigger belongs to the attached database ZMSTF, as its table does. ABORT undoes just the
    // refused statement, so what Save has written to other tables before it must be rolled back by
    // the writer.
    f.Exec(QStringLiteral("CREATE TRIGGER ZMSTF.refuse BEFORE INSERT ON OrderNameList BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    TZaiContent c = Furikake(QStringLiteral("01002"));
    EXPECT_FALSE(TZaiWriter(f.sv->RWCon()).Save(pecNo, c));
    EXPECT_EQ(f.Value(kZmstRow, {pecNo}).toString(), row);
    EXPECT_EQ(Units(f, pecNo), units);
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM w_chg_zai")).toInt(), 0);
    EXPECT_TRUE(f.LogLines().contains(QStringLiteral("TFrmRVKZaiEdit.SaveHT-Write-Error")));

    // Without a connection nothing is tried.
    EXPECT_FALSE(TZaiWriter(nullptr).Save(pecNo, c));
    EXPECT_TRUE(f.LogLines().contains(QStringLiteral("TFrmZaiEdit.Save-DBConnection-Error")));
}

TEST(ZaiWriter, AppendsAUnitWithTheNextCodeAndOrder)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const int pecNo = PecNoOf(f, QStringLiteral("01001"));
    TZaiWriter writer(f.sv->RWCon());
    // Code and order are passed as 0, and AppendUnit fills them in. The ingredient has g and kg
    // with codes 1 and 2, so the cup gets 3.
    TTaniRec cup{QStringLiteral("01001"), pecNo, 0, QStringLiteral("カップ"), 120, 0};
    ASSERT_TRUE(writer.AppendUnit(cup));
    EXPECT_EQ(cup.cd, 3);
    EXPECT_EQ(cup.jun, 3);
    TTaniRec drawn{QStringLiteral("01001"), pecNo, 0, QStringLiteral("袋"), 300, 0};
    // DrawUnitCode gives the record the next numbers but writes no row. The last unit in the table
    // is still the cup.
    ASSERT_TRUE(writer.DrawUnitCode(drawn));
    EXPECT_EQ(drawn.cd, 4);
    EXPECT_EQ(drawn.jun, 4);
    EXPECT_EQ(Units(f, pecNo).last(), QStringLiteral("3:カップ:3:120.0:01001"));

    // A unit that cannot be written leaves the record and the table as they were.
    f.Exec(QStringLiteral("CREATE TRIGGER ZMSTF.refuse BEFORE INSERT ON tan_m BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(writer.AppendUnit(drawn));
    EXPECT_EQ(drawn.cd, 4);
    // These are g, kg and the cup; the refused 袋 is not among them.
    EXPECT_EQ(Units(f, pecNo).size(), 3);
    EXPECT_TRUE(f.LogLines().contains(QStringLiteral("TTanEdit.SaveTan-Write-Error")));
}

TEST(ZaiWriter, MovesIngredientsBetweenGroupsTogether)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const QList<int> pecNos{PecNoOf(f, QStringLiteral("01001")), PecNoOf(f, QStringLiteral("01002"))};
    // Pairs each kind of group with the zmst column that MoveToGroup has to change for it.
    const struct {
        TZaiFilter::TGroup group;
        const char* column;
        int code;
    } cases[] = {{TZaiFilter::TGroup::Gun, "syou_cd", 1701}, {TZaiFilter::TGroup::Tou, "tou_cd", 6},
                 {TZaiFilter::TGroup::Zin, "zin_cd", 11}};
    TZaiWriter writer(f.sv->RWCon());
    for (const auto& c : cases) {
        ASSERT_TRUE(writer.MoveToGroup(c.group, c.code, pecNos)) << c.column;
        EXPECT_EQ(f.Column(QStringLiteral("SELECT %1 FROM zmst WHERE PecNo IN (?, ?)").arg(QLatin1String(c.column)),
                           {pecNos[0], pecNos[1]}),
                  QStringList({QString::number(c.code), QString::number(c.code)}));
    }
    // One refused change keeps both where they were.
    f.Exec(QStringLiteral("CREATE TRIGGER ZMSTF.refuse BEFORE UPDATE ON zmst WHEN NEW.PecNo = %1 "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(pecNos[1]));
    // The loop left both ingredients in group 6, so a 2 in the first one would mean that its
    // update had survived.
    EXPECT_FALSE(writer.MoveToGroup(TZaiFilter::TGroup::Tou, 2, pecNos));
    // The first ingredient is the one to look at: the trigger lets its update pass, so it keeps 6
    // only if both changes are one transaction.
    EXPECT_EQ(f.Value(QStringLiteral("SELECT tou_cd FROM zmst WHERE PecNo = ?"), {pecNos[0]}).toInt(), 6);
    EXPECT_TRUE(f.LogLines().contains(QStringLiteral("TZaiSctFrm.ZaiTreeDragDrop-Write-Error")));
}

TEST(ZaiWriter, DeletesUnusedIngredientsWithTheirRows)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    const int used = PecNoOf(f, QStringLiteral("01001"));
    const int unused = PecNoOf(f, QStringLiteral("01002"));
    // A dish line makes the first ingredient used, which is enough to keep it from being deleted.
    f.Exec(QStringLiteral("INSERT INTO Ry_Lib_s (Ry, PecNo, Syoumi, Junbi, Tanni) VALUES (1, ?, 90, 90, 1)"), {used});
    f.Exec(QStringLiteral("INSERT INTO OrderNameList (jun, Z_Code, PecNo, OrderName) VALUES (0, '01002', ?, 'あわ')"), {unused});
    // The unused ingredient now has rows in the side tables too, so the counts of 0 below show
    // that they were removed.
    f.Exec(QStringLiteral("INSERT INTO w_chg_zai (Z_Code, PecNo, Ref, Wca) VALUES ('01002', ?, 5, 0)"), {unused});
    QList<int> refused;
    // An ingredient in use is no failure. Delete returns true, removes the others and hands back
    // the ones it kept in refused.
    ASSERT_TRUE(TZaiWriter(f.sv->RWCon()).Delete({used, unused}, refused));
    EXPECT_EQ(refused, QList<int>{used});
    for (const char* table : {"zmst", "tan_m", "OrderNameList", "w_chg_zai"}) {
        EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM %1 WHERE PecNo = ?").arg(QLatin1String(table)), {unused}).toInt(),
                  0)
            << table;
    }
    EXPECT_EQ(f.Value(QStringLiteral("SELECT count(*) FROM zmst WHERE PecNo = ?"), {used}).toInt(), 1);
}
