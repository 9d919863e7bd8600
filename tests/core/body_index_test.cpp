/*
 * Checks which body index a person gets, and its text and value, from age, sex, pregnancy, height
 * and weight, using coefficients read from the installation's BaseWeightC table. GetBodyIndexText
 * is tested with a table of cases around the age limits and with unusable input; GetBaseWeightC is
 * tested directly for a matching band, a missing band and a missing table.
 */
#include "core/body_index.h"

#include "lists_fixture.h"

#include <gtest/gtest.h>

TEST(BodyIndex, TextsAndValuesByAge)
{
    ListsInstallation f; // BaseWeightC: boys 6, 7 and 10 years; girls 7 years with unusable coefficients
    ASSERT_TRUE(f.ok()) << f.error().toStdString();
    struct Case {
        TBodyData person;
        const char* text;
        double value;
    };
    // With height in metres, 14 / 0.95² = 15.51 and 60 / 1.7² = 20.76; the third index is 30 *
    // 10^7 / 130³ = 136.55 with centimetres. For the boy of 10 the standard weight is 0.752 * 140
    // - 70.461 = 34.819, and (40 - 34.819) / 34.819 gives 14.88 %. An empty text with value 0
    // means that no index could be given.
    const Case cases[] = {
        {{.Sex = 0, .Preg = 0, .Age = 3, .Height = 95, .Weight = 14}, "カウプ指数 : 15.5", 15.512465},
        {{.Sex = 0, .Preg = 0, .Age = 0, .Height = 95, .Weight = 14}, "カウプ指数 : 15.5", 15.512465},
        {{.Sex = 0, .Preg = 0, .Age = 30, .Height = 170, .Weight = 60}, "BMI : 20.8(目標:18.5 ～ 24.9)", 20.761246},
        {{.Sex = 1, .Preg = 1, .Age = 30, .Height = 170, .Weight = 60}, "BMI : 20.8", 20.761246},
        {{.Sex = 0, .Preg = 0, .Age = 49.9, .Height = 170, .Weight = 60}, "BMI : 20.8(目標:18.5 ～ 24.9)", 20.761246},
        {{.Sex = 0, .Preg = 0, .Age = 50, .Height = 170, .Weight = 60}, "BMI : 20.8(目標:20.0 ～ 24.9)", 20.761246},
        {{.Sex = 0, .Preg = 0, .Age = 70, .Height = 170, .Weight = 60}, "BMI : 20.8(目標:21.5 ～ 24.9)", 20.761246},
        {{.Sex = 0, .Preg = 0, .Age = 17.5, .Height = 170, .Weight = 60}, "BMI : 20.8(目標:18.5 ～ 24.9)", 20.761246},
        {{.Sex = 0, .Preg = 0, .Age = 30, .Height = 100, .Weight = 9.9}, "", 0},   // BMI 9.9
        {{.Sex = 0, .Preg = 0, .Age = 30, .Height = 100, .Weight = 120.1}, "", 0}, // BMI 120.1
        {{.Sex = 0, .Preg = 0, .Age = 5.5, .Height = 130, .Weight = 30}, "ﾛｰﾚﾙ指数 : 136.5", 136.549841},
        {{.Sex = 0, .Preg = 0, .Age = 16, .Height = 130, .Weight = 30}, "ﾛｰﾚﾙ指数 : 136.5", 136.549841},
        {{.Sex = 0, .Preg = 0, .Age = 17, .Height = 130, .Weight = 30}, "ﾛｰﾚﾙ指数 : 136.5", 136.549841},
        {{.Sex = 0, .Preg = 0, .Age = 10, .Height = 140, .Weight = 40}, "肥満度 : 14.9(%)", 14.879807},
        // 6.995 years is looked up as 7.00: the 7-year band, not the 6-year one (9.0).
        {{.Sex = 0, .Preg = 0, .Age = 6.995, .Height = 120, .Weight = 25}, "肥満度 : 10.2(%)", 10.219557},
        {{.Sex = 1, .Preg = 0, .Age = 10, .Height = 140, .Weight = 40}, "", 0}, // no coefficients for girls of 10
        {{.Sex = 1, .Preg = 0, .Age = 7, .Height = 120, .Weight = 25}, "", 0},  // standard weight below 0
        {{.Sex = 0, .Preg = 0, .Age = 10, .Height = 0, .Weight = 40}, "", 0},
        {{.Sex = 0, .Preg = 0, .Age = 3, .Height = 95, .Weight = 0}, "", 0},
        {{.Sex = 0, .Preg = 0, .Age = 30, .Height = 0, .Weight = 60}, "", 0},
        {{.Sex = 0, .Preg = 0, .Age = 30, .Height = -170, .Weight = 60}, "", 0},
        {{.Sex = 0, .Preg = 0, .Age = 30, .Height = 170, .Weight = -60}, "", 0},
        {{.Sex = 0, .Preg = 0, .Age = 10, .Height = -140, .Weight = 40}, "", 0},
    };
    for (const Case& c : cases) {
        const TBodyIndex index = GetBodyIndexText(c.person);
        EXPECT_EQ(index.Text, QString::fromUtf8(c.text)) << "age " << c.person.Age << " sex " << c.person.Sex;
        // The expected values are rounded to six decimals, hence the tolerance.
        EXPECT_NEAR(index.Value, c.value, 1e-5) << "age " << c.person.Age;
    }
    // Unusable input and a missing band are ordinary results and must not be logged as errors.
    EXPECT_TRUE(f.LogLines().isEmpty());
}

TEST(BodyIndex, CoefficientsOfTheMatchingBandOrNone)
{
    ListsInstallation f;
    ASSERT_TRUE(f.ok());
    double a = 0, b = 0;
    // Age 10.5 falls into the band for 10 years, while 11 has no band and leaves both outputs as
    // they were.
    EXPECT_TRUE(GetBaseWeightC(0, a, b, 10.5));
    EXPECT_DOUBLE_EQ(a, 0.752);
    EXPECT_DOUBLE_EQ(b, 70.461);
    EXPECT_FALSE(GetBaseWeightC(0, a, b, 11));
    EXPECT_DOUBLE_EQ(a, 0.752); // untouched

    f.Exec(QStringLiteral("SVIntakeBase.mdb"), QStringLiteral("DROP TABLE BaseWeightC"));
    EXPECT_FALSE(GetBaseWeightC(0, a, b, 10.5));
    // Exactly one line: the missing table is logged, the earlier miss for age 11 was not.
    EXPECT_EQ(f.LogLines(), QStringList{QStringLiteral("GetBaseWeightC-ADODataSet[BaseWeightC]Open ERR!")});
}
