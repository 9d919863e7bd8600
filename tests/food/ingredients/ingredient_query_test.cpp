// Reading the ingredient list straight from its query gives the rows a dataset gives, on the
// shipped master and on rows with missing and odd values.
#include "food_fixture.h"

#include "core/app_context.h"
#include "core/nutrient_properties.h"
#include "food/ingredients/ingredient_query.h"
#include "platform/db/dataset.h"

#include <gtest/gtest.h>

namespace {

// zmst without its NOT NULL constraints, so a value can be missing.
void NullableMaster(FoodInstallation& f)
{
    f.ExecIn(QStringLiteral("ZMSTF.mdb"), QStringLiteral("CREATE TABLE zmst_copy AS SELECT * FROM zmst; DROP TABLE zmst; "
                                                         "ALTER TABLE zmst_copy RENAME TO zmst;"));
}

// The rows as a dataset reads them, field by field.
std::vector<TZaiRow> DataSetRows(db::Connection& con, const TZaiFilter& filter)
{
    QVariantList params;
    db::DataSet set;
    EXPECT_TRUE(set.Open(con, ZaiRowsQuery(filter, params), params));
    std::vector<TZaiRow> rows;
    for (set.First(); !set.Eof(); set.Next()) {
        TZaiRow row{set.FieldAt(0).AsInteger(), set.FieldAt(1).AsString(), set.FieldAt(2).AsString(), {},
                    set.FieldAt(3).AsFloat(), set.FieldAt(4).AsFloat()};
        for (int c = 5; c < set.FieldCount(); ++c)
            row.Values.push_back(set.FieldAt(c).AsFloat());
        rows.push_back(std::move(row));
    }
    return rows;
}

void ExpectSameRows(const std::vector<TZaiRow>& direct, const std::vector<TZaiRow>& reference)
{
    ASSERT_EQ(direct.size(), reference.size());
    for (size_t r = 0; r < direct.size(); ++r) {
        const TZaiRow& a = direct[r];
        const TZaiRow& b = reference[r];
        EXPECT_TRUE(a.PecNo == b.PecNo && a.Code == b.Code && a.Name == b.Name && a.Ref == b.Ref && a.Wca == b.Wca
                    && a.Values == b.Values)
            << "row " << r << ": " << a.Text().toStdString() << " / " << b.Text().toStdString();
    }
}

} // namespace

TEST(ZaiRows, DirectReadGivesTheRowsOfADataSet)
{
    FoodInstallation f(NullableMaster);
    ASSERT_TRUE(f.ok());
    f.Exec(QStringLiteral("UPDATE zmst SET Ene = NULL, Ref = NULL, Wca = 100 WHERE Code = '01002'"));
    f.Exec(QStringLiteral("INSERT INTO zmst (PecNo, Code, Name, Ene, Pro, Lip) VALUES "
                          "(9001, '99001', '', 12, '3.5', 'abc'), (9002, 99002, 'だいず（全粒）　乾', NULL, -0.25, 1e-3)"));
    db::Connection& con = *ReadConnection();

    std::vector<TZaiRow> rows;
    ASSERT_TRUE(LoadZaiRows(con, TZaiFilter(), rows));
    ExpectSameRows(rows, DataSetRows(con, TZaiFilter()));
    EXPECT_GT(rows.size(), size_t(2000));

    // The odd rows, spelled out: NULL and text that is no number read as 0.
    const int ene = NutritionPropertys->NameGet(QStringLiteral("Ene"))->Index;
    const int pro = NutritionPropertys->NameGet(QStringLiteral("Pro"))->Index;
    const int lip = NutritionPropertys->NameGet(QStringLiteral("Lip"))->Index;
    const auto row = [&](const QString& code) {
        return *std::find_if(rows.begin(), rows.end(), [&](const TZaiRow& r) { return r.Code == code; });
    };
    EXPECT_EQ(row(QStringLiteral("01002")).Values[size_t(ene)], 0.0);
    EXPECT_EQ(row(QStringLiteral("01002")).Ref, 0.0);
    EXPECT_EQ(row(QStringLiteral("99001")).Name, QString());
    EXPECT_EQ(row(QStringLiteral("99001")).Values[size_t(pro)], 3.5);
    EXPECT_EQ(row(QStringLiteral("99001")).Values[size_t(lip)], 0.0);
    EXPECT_EQ(row(QStringLiteral("99002")).Text(), QStringLiteral("99002 だいず（全粒）　乾"));
    EXPECT_EQ(row(QStringLiteral("99002")).Values[size_t(lip)], 1e-3);

    // A filter with bound values reads the same rows both ways.
    TZaiFilter filter;
    filter.Name = QStringLiteral("だいず");
    filter.Group = TZaiFilter::TGroup::Gun;
    filter.Codes = {f.Value(QStringLiteral("SELECT syou_cd FROM zmst WHERE Code = '04023'")).toInt(), 99};
    ASSERT_TRUE(LoadZaiRows(con, filter, rows));
    EXPECT_FALSE(rows.empty());
    ExpectSameRows(rows, DataSetRows(con, filter));
}

TEST(ZaiRows, AFailedReadLeavesNoRows)
{
    FoodInstallation f;
    ASSERT_TRUE(f.ok());
    std::vector<TZaiRow> rows(3);
    f.ExecIn(QStringLiteral("ZMSTF.mdb"), QStringLiteral("ALTER TABLE zmst RENAME COLUMN Wca TO Wca_gone"));
    // A master without a column the list reads.
    EXPECT_FALSE(LoadZaiRows(*ReadConnection(), TZaiFilter(), rows));
    EXPECT_TRUE(rows.empty());
}
