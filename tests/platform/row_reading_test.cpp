// Reading rows straight from a statement: the typed column readers give what a dataset's fields
// give for the same stored value, and ReadRows hands over rows in order and reports failures.
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

namespace {

struct Read {
    bool isNull = false;
    int integer = 0;
    qint64 large = 0;
    double real = 0;
    QString text;

    bool operator==(const Read&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Read& r)
{
    return out << "{null " << r.isNull << ", int " << r.integer << ", large " << r.large << ", real " << r.real
               << ", text \"" << r.text.toStdString() << "\"}";
}

// One column of every kind of value SQLite stores, with the values a list is likely to meet.
class Values : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(con.Open(dir.filePath(QStringLiteral("values.db")), db::OpenMode::Create));
        ASSERT_TRUE(con.ExecuteScript(QStringLiteral(
            "CREATE TABLE v (n INTEGER PRIMARY KEY, x);"
            "INSERT INTO v (x) VALUES (42), (-7), (9007199254740993), (0.1), (2.7), (-2.5), (1234567.875),"
            " ('12'), (' 3.9 '), ('abc'), (''), ('ほうれんそう（ゆで）'), (NULL), (x'3132'), (x'');")));
    }

    QTemporaryDir dir;
    db::Connection con;
};

const QString kAll = QStringLiteral("SELECT x FROM v ORDER BY n");

} // namespace

TEST_F(Values, ColumnReadersGiveWhatDataSetFieldsGive)
{
    std::vector<Read> direct;
    ASSERT_TRUE(db::ReadRows(con, kAll, {}, [&](const db::Statement& st) {
        direct.push_back({st.ColumnIsNull(0), st.ColumnInt(0), st.ColumnInt64(0), st.ColumnDouble(0), st.ColumnText(0)});
    }));
    db::DataSet set;
    ASSERT_TRUE(set.Open(con, kAll));
    ASSERT_EQ(int(direct.size()), set.RecordCount());
    for (int r = 0; set.MoveTo(r); ++r) {
        const db::Field f = set.FieldAt(0);
        const Read viaField{f.IsNull(), f.AsInteger(), f.AsLargeInt(), f.AsFloat(), f.AsString()};
        EXPECT_EQ(direct[size_t(r)], viaField) << "row " << r;
        EXPECT_EQ(direct[size_t(r)].text.isNull(), viaField.text.isNull()) << "row " << r;
    }
    // A few values spelled out, so that both readers cannot drift together.
    EXPECT_EQ(direct[2].large, 9007199254740993);
    EXPECT_EQ(direct[3].text, QStringLiteral("0.1"));
    EXPECT_EQ(direct[8].integer, 3);
    EXPECT_EQ(direct[8].real, 3.9);
    EXPECT_EQ(direct[9].real, 0.0);
    EXPECT_EQ(direct[11].text, QStringLiteral("ほうれんそう（ゆで）"));
    EXPECT_TRUE(direct[12].isNull);
    EXPECT_TRUE(direct[12].text.isEmpty());
    EXPECT_EQ(direct[13].text, QStringLiteral("12"));
}

TEST_F(Values, ReadRowsBindsValuesAndReportsFailures)
{
    std::vector<int> keys;
    const auto key = [&](const db::Statement& st) { keys.push_back(st.ColumnInt(0)); };
    ASSERT_TRUE(db::ReadRows(con, QStringLiteral("SELECT n FROM v WHERE n > ? ORDER BY n DESC"), {12}, key));
    EXPECT_EQ(keys, (std::vector<int>{15, 14, 13}));

    keys.clear();
    EXPECT_FALSE(db::ReadRows(con, QStringLiteral("SELECT n FROM nowhere"), {}, key));
    EXPECT_FALSE(db::ReadRows(con, QStringLiteral("SELECT n FROM v WHERE n > ?"), {}, key));
    EXPECT_FALSE(db::ReadRows(con, QStringLiteral("SELECT n FROM v; DELETE FROM v"), {}, key));
    EXPECT_TRUE(keys.empty());

    // A row that fails part-way stops the walk with the error; the rows before it were handed over.
    const db::Status s = db::ReadRows(
        con, QStringLiteral("SELECT CASE WHEN n < 3 THEN n ELSE abs(-9223372036854775807 - 1) END FROM v ORDER BY n"),
        {}, key);
    EXPECT_FALSE(s);
    EXPECT_TRUE(s.message.contains(QLatin1String("overflow"))) << s.message.toStdString();
    EXPECT_EQ(keys, (std::vector<int>{1, 2}));
}
