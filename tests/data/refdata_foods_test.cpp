// The ingredient master, its units and the group codes as shipped.

#include "refdata_fixture.h"

namespace {

using Foods = ReferenceData;

// The counts work together: 2538 rows holding 2538 different numbers between 1 and 2538 leave no
// room for a gap or a duplicate.
TEST_F(Foods, MasterHoldsEveryFoodNumberedFromOne)
{
    EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM zmst")), 2538);
    EXPECT_EQ(Number(QStringLiteral("SELECT count(DISTINCT PecNo) FROM zmst WHERE PecNo BETWEEN 1 AND 2538")), 2538);
    // GLOB has to match the whole value, so a code that had lost its leading zero, 1001 for 01001,
    // would not be counted.
    EXPECT_EQ(Number(QStringLiteral("SELECT count(DISTINCT Code) FROM zmst WHERE Code GLOB '[0-9][0-9][0-9][0-9][0-9]'")), 2538);
    // Numbered in food-number order; names and remarks as printed.
    EXPECT_EQ(Text(QStringLiteral("SELECT Code FROM zmst WHERE PecNo = 1")), QStringLiteral("01001"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Name || '|' || FindNo FROM zmst WHERE Code = '01083'")),
              QStringLiteral("こめ　［水稲穀粒］　精白米　うるち米|0120"));
    EXPECT_EQ(Number(QStringLiteral("SELECT Ref FROM zmst WHERE Code = '12004'")), 14);
}

TEST_F(Foods, NoValueColumnIsNull)
{
    // ColName supplies most of the column names, so a column added to that table is checked
    // without a change here. The names appended below are checked as well, whatever ColName holds.
    QStringList columns = Column(QStringLiteral("SELECT Col FROM ColName ORDER BY No"));
    columns << QStringLiteral("Cvl") << QStringLiteral("Sol") << QStringLiteral("Ins") << QStringLiteral("Ref")
            << QStringLiteral("Wca") << QStringLiteral("syou_cd") << QStringLiteral("tou_cd") << QStringLiteral("zin_cd")
            << QStringLiteral("D_S");
    for (const char* table : {"zmst", "Zmst2"}) {
        for (const QString& col : columns) {
            // typeof gives 'null' for NULL and 'text' for an empty string, so this rejects both,
            // where a plain IS NULL test would let the empty string through. Identifiers cannot be
            // bound as parameters, so the column name goes into the statement through QuoteId.
            EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM %1 WHERE typeof(%2) NOT IN ('real', 'integer')")
                                 .arg(QLatin1String(table), db::QuoteId(col))), 0)
                << table << "." << col.toStdString();
        }
    }
}

// One row per marker of the printed tables: every marker reads as a number, none as NULL.
TEST_F(Foods, MarkerRule)
{
    // `printed` is the source notation and appears only in the failure message; the comparison
    // uses `expected`.
    struct Case {
        const char* code;
        const char* column;
        double expected;
        const char* printed;
    };
    // Brackets and daggers around a number are dropped, so "(11.3)" reads as 11.3 and "20.3†" as
    // 20.3. Markers without a number, such as "Tr", "-" and "*", read as 0, and so does "(Tr)".
    const Case cases[] = {
        {"01001", "Ene", 343, "343"},
        {"01001", "Cop", 0.92, "0.92"},
        {"01001", "Ami", 11.3, "(11.3)"},
        {"01001", "Caa", 0, "0"},
        {"01001", "Ere", 0, "Tr"},
        {"01176", "ViC", 0, "(Tr)"},
        {"01001", "Cho", 0, "(0)"},
        {"01001", "Ply", 0, "-"},
        {"03032", "Vlm", 20.3, "20.3†"},
        {"06371", "Iod", 0, "* (given in another chapter)"},
        {"01172", "Fac", 0, "food without a row in the fatty-acid volume"},
        {"10047", "Fac", 6.94, "fatty-acid summary"},
        {"10047", "Pn3", 2.10, "fatty-acid summary"},
        {"10047", "Ara", 100, "individual fatty acids, mg"},
        {"10047", "Epa", 780, "individual fatty acids, mg"},
        {"10047", "Dha", 870, "individual fatty acids, mg"},
        {"03032", "Cvl", 18.5, "18.5†, available carbohydrate by weight"},
    };
    for (const Case& c : cases) {
        const QVariant v = Value(QStringLiteral("SELECT %1 FROM zmst WHERE Code = ?").arg(QLatin1String(c.column)),
                                 {QString::fromLatin1(c.code)});
        // Has to come before the comparison: a null QVariant converts to 0.0, so a NULL would pass
        // in the cases that expect 0.
        ASSERT_FALSE(v.isNull()) << c.code << " " << c.column;
        EXPECT_DOUBLE_EQ(v.toDouble(), c.expected) << c.code << " " << c.column << " printed " << c.printed;
    }
}

TEST_F(Foods, ReferenceCopiesEqualTheMasters)
{
    // The column lists are compared first because EXCEPT matches columns by position and needs the
    // same number on both sides.
    for (const auto& [table, copy] : {std::pair{"zmst", "Zmst2"}, std::pair{"tan_m", "tan_m2"}, std::pair{"ColName", "ColName2"}}) {
        const QString t = QLatin1String(table), c = QLatin1String(copy);
        EXPECT_EQ(Columns(t), Columns(c)) << table;
        // EXCEPT finds only rows of the left side that the right side lacks, so the next check
        // runs it the other way round. Together they prove equal sets of rows; repeated rows do
        // not show up in either.
        EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM (SELECT * FROM %1 EXCEPT SELECT * FROM %2)").arg(t, c)), 0) << table;
        EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM (SELECT * FROM %2 EXCEPT SELECT * FROM %1)").arg(t, c)), 0) << table;
    }
}

TEST_F(Foods, EveryIngredientHasAGramAndAKilogramUnit)
{
    for (const char* units : {"tan_m", "tan_m2"}) {
        for (const auto& [cd, name, grams] : {std::tuple{1, "g", 1}, std::tuple{2, "kg", 1000}}) {
            // Counts the foods that lack the exact unit row, so 0 means that none is missing. `cd`
            // is bound twice, as the unit code and as its position: grams are 1, "g", 1, 1 and
            // kilograms 2, "kg", 2, 1000.
            EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM zmst WHERE NOT EXISTS (SELECT 1 FROM %1 u WHERE "
                                            "u.PecNo = zmst.PecNo AND u.Z_Code = zmst.Code AND u.tan_cd = ? AND "
                                            "u.tan = ? AND u.jun = ? AND u.jyuuryou = ?)")
                                 .arg(QLatin1String(units)),
                             {cd, QString::fromLatin1(name), cd, grams}), 0)
                << units << " " << name;
        }
        // Each food has its two rows by the checks above, so a total of 2 * 2538 leaves no room
        // for any further unit.
        EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(units))), 2 * 2538);
    }
}

using Groups = ReferenceData;

TEST_F(Groups, EveryFoodHasCodesOfTheMasters)
{
    // NOT IN gives NULL, not true, for a NULL code, so such a food would not be counted here.
    // NoValueColumnIsNull covers that case for these code columns.
    EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM zmst WHERE syou_cd NOT IN (SELECT syou_cd FROM bun_m)")), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM zmst WHERE tou_cd NOT IN (SELECT tou_cd FROM tounyou_m)")), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM zmst WHERE zin_cd NOT IN (SELECT zin_cd FROM zin_m)")), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM zmst WHERE D_S NOT IN (1, 2)")), 0);
    // Every minor group is used, so no report row stays empty for want of foods.
    EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM bun_m WHERE syou_cd NOT IN (SELECT syou_cd FROM zmst)")), 0);
}

TEST_F(Groups, MastersAreInReportOrder)
{
    // Major groups in the order of the food composition table, cereals (1) first and split.
    EXPECT_EQ(Column(QStringLiteral("SELECT DISTINCT dai_cd FROM bun_m ORDER BY jun")).size(), 18);
    // Counts pairs in which a row later in `jun` order has a smaller major group. A row with
    // dai_cd 2 followed by one with dai_cd 1 would count, so 0 means the major groups never step
    // back.
    EXPECT_EQ(Number(QStringLiteral("SELECT count(*) FROM bun_m a JOIN bun_m b ON b.jun > a.jun WHERE b.dai_cd < a.dai_cd")), 0);
    EXPECT_EQ(Column(QStringLiteral("SELECT syou_name FROM bun_m WHERE dai_cd = 1 ORDER BY jun")),
              (QStringList{QStringLiteral("米・米加工品"), QStringLiteral("パン類"), QStringLiteral("めん類"),
                           QStringLiteral("その他の穀類")}));
    // Foods refer to bun_m by syou_cd, so a repeated code would make one food match two groups in
    // a join.
    EXPECT_EQ(Number(QStringLiteral("SELECT count(DISTINCT syou_cd) FROM bun_m")), Number(QStringLiteral("SELECT count(*) FROM bun_m")));
    // The report columns H1-H6, F1, F2, F4 and H1-H12.
    EXPECT_EQ(Column(QStringLiteral("SELECT tou_cd FROM tounyou_m ORDER BY jun")).join(QLatin1Char(',')),
              QStringLiteral("1,2,3,4,5,6,7,8,9"));
    EXPECT_EQ(Column(QStringLiteral("SELECT zin_cd FROM zin_m ORDER BY jun")).size(), 12);
}

TEST_F(Groups, FoodsLandInTheExpectedGroups)
{
    // syou, tou, zin and ds are the expected syou_cd, tou_cd, zin_cd and D_S; `food` only labels a
    // failure.
    struct Case {
        const char* code;
        int syou, tou, zin, ds;
        const char* food;
    };
    // In these cases syou_cd divided by 100 gives the first two digits of the food number: 10003
    // falls in 1001 and 01083 in 101. The other codes do not follow from it. The three foods of
    // 1801 get tou_cd 5 or 1 by what gives most of their energy, and 06046 gets 1 where the other
    // vegetables of chapter 06 get 6.
    const Case cases[] = {
        {"01083", 101, 1, 1, 2, "精白米"},
        {"01026", 102, 1, 1, 2, "角形食パン"},
        {"01038", 103, 1, 1, 2, "うどん"},
        {"01127", 103, 1, 1, 2, "そば 生"},
        {"01122", 104, 1, 1, 2, "そば粉"},
        {"02017", 201, 1, 3, 2, "じゃがいも"},
        {"02003", 201, 6, 7, 2, "板こんにゃく"},
        {"02034", 202, 1, 5, 2, "じゃがいもでん粉"},
        {"04032", 401, 3, 4, 2, "木綿豆腐"},
        {"04001", 402, 1, 4, 2, "あずき"},
        {"05001", 501, 5, 2, 2, "アーモンド"},
        {"06212", 601, 6, 3, 2, "にんじん (β-カロテン当量 600 µg 以上)"},
        {"06061", 602, 6, 3, 2, "キャベツ"},
        {"06046", 601, 1, 3, 2, "日本かぼちゃ: green-yellow and starch-rich"},
        {"06236", 603, 6, 3, 2, "キムチ"},
        {"07006", 701, 5, 2, 2, "アボカド"},
        {"07013", 701, 7, 5, 2, "いちごジャム"},
        {"10003", 1001, 3, 4, 1, "まあじ 生"},
        {"10006", 1002, 3, 4, 1, "まあじ 開き干し"},
        {"10264", 1002, 3, 4, 1, "まぐろ 缶詰"},
        {"10379", 1003, 3, 4, 1, "蒸しかまぼこ"},
        {"11176", 1102, 3, 4, 1, "ロースハム"},
        {"11183", 1102, 5, 4, 1, "ばらベーコン"},
        {"12004", 1201, 3, 4, 1, "鶏卵"},
        {"13003", 1301, 4, 4, 1, "普通牛乳"},
        {"13040", 1302, 3, 4, 1, "プロセスチーズ"},
        {"13025", 1302, 4, 4, 1, "ヨーグルト"},
        {"14017", 1401, 5, 6, 1, "有塩バター"},
        {"14005", 1402, 5, 6, 2, "大豆油"},
        {"16025", 1601, 7, 10, 2, "本みりん"},
        {"16001", 1601, 9, 8, 2, "清酒"},
        {"16037", 1601, 8, 8, 2, "緑茶"},
        {"17042", 1701, 5, 10, 1, "マヨネーズ"},
        {"17007", 1701, 7, 10, 2, "こいくちしょうゆ"},
        {"18054", 1801, 5, 11, 1, "とりから揚げ: fat gives most energy"},
        {"18018", 1801, 5, 11, 2, "ポテトコロッケ: fat gives most energy"},
        {"18014", 1801, 1, 11, 1, "えびピラフ: carbohydrate gives most energy"},
    };
    for (const Case& c : cases) {
        // Joining the four codes lets one comparison check them all and shows them side by side on
        // failure: 01083 has to give "101,1,1,2". An unknown food number or a NULL code gives
        // empty text, which matches no case. A code stored as a real number would fail too, since
        // it would print as "101.0".
        const QString got = Text(QStringLiteral("SELECT syou_cd || ',' || tou_cd || ',' || zin_cd || ',' || D_S FROM zmst "
                                                "WHERE Code = ?"),
                                 {QString::fromLatin1(c.code)});
        EXPECT_EQ(got, QStringLiteral("%1,%2,%3,%4").arg(c.syou).arg(c.tou).arg(c.zin).arg(c.ds)) << c.code << " " << c.food;
    }
}

} // namespace
