// The intake against the intake standards: intakes and shares of energy from the food-group
// summary, standards matched to the property table, the texts of the printed rows and the
// printed report.

#include "evaluation_fixture.h"

#include "evaluation/food_group_summary.h"
#include "evaluation/intake_report.h"
#include "pdf/memory_doc.h"
#include "pdf/report/grid_item.h"
#include "printed_report.h"
#include "platform/numbers.h"

namespace {

const TIBIntakeRec& Entry(const TIBIntakePrint& print, const char* field)
{
    for (const TIBIntakeRec& rec : print.IBIRec) {
        if (rec.IBP->FieldName == QLatin1String(field))
            return rec;
    }
    static const TIBIntakeRec none;
    ADD_FAILURE() << "no entry " << field;
    return none;
}

// The intake as the reports print it.
QString IntakeText(const TIBIntakeRec& rec)
{
    return FormatFloat(IntakeFormat(*rec.IBP), rec.Intake);
}

} // namespace

TEST_F(EvaluationTest, IntakesAndStandardsOfEveryNutrient)
{
    // めし 150 g on one day: energy 234, protein 3.75 → 3.8, fat 0.45 → 0.5, carbohydrate 55.65
    // → 55.7, saturated fat 0.15; protein, fat and carbohydrate give 15.2 + 4.5 + 222.8 = 242.5
    // kcal, more than the energy of the composition table.
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
    const TCalcFlags flags = PersonalDiaryFlags();
    TGunPrint gun(flags, false);
    TestStandards standards(WomanStandards());
    const PData person = TestPerson();
    TIBIntakePrint print(&gun, flags, &standards.List, &person);
    ASSERT_EQ(print.Count(), IBNutritionPropertys->Count());
    for (int i = 0; i < print.Count(); ++i)
        EXPECT_EQ(print.IBIRec[size_t(i)].IBP, IBNutritionPropertys->Get(i));

    const struct {
        const char* Field;
        const char* Intake;
        double EAR, RDA, AI, DG, GUL, UL;
    } cases[] = {
        {"Ene", "234", 2000, 0, 0, 0, 0, 0},
        {"Pro", "3.8", 40, 50, 0, 0, 0, 0},
        // Shares of the 242.5 kcal: 15.2 → 6.268…, 4.5 → 1.855…, 222.8 → 91.876…, 9 × 0.15 → 0.556…
        {"ProEne", "6.3", 0, 0, 0, 13, 20, 0},
        {"Lip", "1.9", 0, 0, 0, 20, 30, 0},
        {"Car", "91.9", 0, 0, 0, 50, 65, 0},
        {"Sat", "0.6", 0, 0, 0, 7, 0, 0},
        {"Cal", "5", 550, 650, 0, 0, 0, 2500},
        // Amounts keep the places of their nutrient, not those of their standards ("0", "0.0").
        {"Zin", "0.9", 0, 0, 0, 0, 0, 0},
        {"VB1", "0.03", 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const TIBIntakeRec& rec = Entry(print, c.Field);
        EXPECT_EQ(IntakeText(rec), QString::fromLatin1(c.Intake)) << c.Field;
        EXPECT_EQ((std::vector<double>{rec.EAR, rec.RDA, rec.AI, rec.DG, rec.GUL, rec.UL}),
                  (std::vector<double>{c.EAR, c.RDA, c.AI, c.DG, c.GUL, c.UL}))
            << c.Field;
    }
    // The balance adds up to 100.
    EXPECT_NEAR(Entry(print, "ProEne").Intake + Entry(print, "Lip").Intake + Entry(print, "Car").Intake, 100, 1e-9);
    EXPECT_TRUE(LogLines().isEmpty()) << LogLines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(EvaluationTest, TheSharesOfEnergyAreTakenOfProteinFatAndCarbohydrate)
{
    const struct {
        const char* Case;
        const char* Update;
        double ProEne, Sat;
    } cases[] = {
        // The energy of the composition table does not count.
        {"no energy", "Ene = 0", 15.2 / 242.5 * 100, 9 * 0.15 / 242.5 * 100},
        // Without protein, fat and carbohydrate there is nothing to share: amounts stay.
        {"no balance", "Pro = 0, Lip = 0, Car = 0", 0, 0.15},
    };
    for (const auto& c : cases) {
        Exec(QStringLiteral("UPDATE zmst SET %1 WHERE PecNo = ?").arg(QLatin1String(c.Update)), {kRice.PecNo});
        Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
        const TCalcFlags flags = PersonalDiaryFlags();
        TGunPrint gun(flags, false);
        TIBIntakePrint print(&gun, flags, nullptr, nullptr);
        EXPECT_NEAR(Entry(print, "ProEne").Intake, c.ProEne, 1e-9) << c.Case;
        EXPECT_NEAR(Entry(print, "Sat").Intake, c.Sat, 1e-9) << c.Case;
    }
}

TEST_F(EvaluationTest, UnknownColumnsAndShortStandardsGiveNothing)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
    const TCalcFlags flags = PersonalDiaryFlags();
    TGunPrint gun(flags, false);
    // Protein names a nutrient column that does not exist.
    IBNutritionPropertys->NameGet(QStringLiteral("Pro"))->eqNpCol = QStringLiteral("Xyz");
    // Two entries, in another order than the property table.
    TestStandards standards({{"Cal", 550, 650, 0, 0, 0, 2500}, {"Ene", 2000, 0, 0, 0, 0, 0}}, true);
    TIBIntakePrint print(&gun, flags, &standards.List, nullptr);

    EXPECT_EQ(Entry(print, "Pro").Intake, 0);
    EXPECT_EQ(LogLines(), QStringList{QStringLiteral("TIBIntakePrint.SetData-eqNpCol[Xyz] ERR!")});
    // The share of protein energy reads its own column and is still there.
    EXPECT_EQ(IntakeText(Entry(print, "ProEne")), QStringLiteral("6.3"));
    // Matched by name; what the list lacks has no values.
    EXPECT_EQ(Entry(print, "Ene").EAR, 2000);
    EXPECT_EQ(Entry(print, "Cal").UL, 2500);
    EXPECT_EQ(Entry(print, "Cal").RDA, 650);
    const TIBIntakeRec& pro = Entry(print, "Pro");
    EXPECT_EQ(pro.EAR + pro.RDA + pro.AI + pro.DG + pro.GUL + pro.UL, 0);
    EXPECT_FALSE(HasStandards(pro));

    // Totals that could not be read count 0.
    gun.SumRec.clear();
    TIBIntakePrint unread(&gun, flags, &standards.List, nullptr);
    for (const TIBIntakeRec& rec : unread.IBIRec)
        EXPECT_EQ(rec.Intake, 0) << rec.IBP->FieldName.toStdString();
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TIBIntakePrint.SetData-SumRec[Ene] ERR!")));
}

TEST(IntakeTexts, GoalsUnitsAndReferences)
{
    IBNutritionProperty prop;
    prop.Format = QStringLiteral("0.0");
    const struct {
        int DGType;
        double DG, GUL;
        const char* Text;
    } goals[] = {
        {3, 20, 30, "20.0 ～ 30.0"}, {3, 0, 0, "-"},          {0, 0, 0, "-"},          {0, 5, 0, "5.0"},
        {1, 6.5, 0, "6.5 未満"},     {2, 18, 0, "18.0 以上"}, {4, 7, 0, "7.0 以下"}, {9, 5, 0, "5.0"},
    };
    for (const auto& g : goals) {
        prop.DGType = g.DGType;
        EXPECT_EQ(GoalText(prop, g.DG, g.GUL), QString::fromUtf8(g.Text)) << g.DGType << " " << g.DG;
    }

    const struct {
        const char* Unit;
        const char* Text;
    } units[] = {{"(g)", "3.8(g)   "}, {"(kcal)", "3.8(kcal)"}, {"(μgRAE)", "3.8(μgRAE)"}, {"", "3.8      "}};
    for (const auto& u : units) {
        prop.PTanni = QString::fromUtf8(u.Unit);
        EXPECT_EQ(IntakeWithUnit(prop, 3.75), QString::fromUtf8(u.Text));
    }

    EXPECT_EQ(ReferenceText(prop, 0), QStringLiteral("-"));
    EXPECT_EQ(ReferenceText(prop, -1), QStringLiteral("-"));
    EXPECT_EQ(ReferenceText(prop, 12.25), QStringLiteral("12.3"));

    PData person;
    const struct {
        int Percent;
        const char* Note;
    } notes[] = {{80, "※１日あたりの80%の食事摂取基準"}, {99, "※１日あたりの99%の食事摂取基準"}, {100, ""}, {120, ""}, {0, ""}};
    for (const auto& n : notes) {
        person.IBPercent = n.Percent;
        EXPECT_EQ(PercentNote(&person, QStringLiteral("※１日あたりの"), QStringLiteral("%の食事摂取基準")), QString::fromUtf8(n.Note));
    }
    EXPECT_EQ(PercentNote(nullptr, QStringLiteral("a"), QStringLiteral("b")), QString());
}

TEST_F(EvaluationTest, TheIntakeReportPrintsEveryNutrientWithStandards)
{
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
    const TCalcFlags flags = PersonalDiaryFlags();
    TGunPrint gun(flags, false);
    TestStandards standards(WomanStandards());
    for (const int percent : {80, 100}) {
        const PData person = TestPerson(percent);
        TIBIntakePrint print(&gun, flags, &standards.List, &person);
        const Printed printed = Print([&print] { print.PrintMain(TQXPageSize::psA3tate); },
                                      QStringLiteral("intake_report_%1").arg(percent));
        ExpectValid(printed);
        const QString& text = printed.Text;
        EXPECT_EQ(printed.Pages, 1);
        EXPECT_TRUE(text.contains(QStringLiteral("栄養摂取状況")));
        EXPECT_TRUE(text.contains(QStringLiteral("集計期間：2024年4月1日")));
        EXPECT_TRUE(LineWith(text, QStringLiteral("氏名：山田花子")).contains(QStringLiteral("身体活動区分：ふつう")));
        EXPECT_TRUE(LineWith(text, QStringLiteral("身長：158cm")).contains(QStringLiteral("BMI：20.8")));
        EXPECT_TRUE(text.contains(QStringLiteral("備考:")));
        EXPECT_TRUE(text.contains(QStringLiteral("間食が多い")));
        EXPECT_TRUE(text.contains(QStringLiteral("グラフマーク:")));
        EXPECT_EQ(text.contains(QStringLiteral("※１日あたりの80%の食事摂取基準")), percent == 80) << percent;

        EXPECT_EQ(LineWith(text, QStringLiteral("ｴﾈﾙｷﾞｰ")), QStringLiteral("ｴﾈﾙｷﾞｰ 234(kcal) 2000 - - - -"));
        // Only an adequate intake.
        EXPECT_TRUE(LineWith(text, QStringLiteral("n-6系脂肪酸")).endsWith(QStringLiteral("(g) - - 8.0 - -")))
            << LineWith(text, QStringLiteral("n-6系脂肪酸")).toStdString();
        EXPECT_EQ(LineWith(text, QStringLiteral("脂質エネルギー比率")), QStringLiteral("脂質エネルギー比率 1.9(%E) - - - 20.0 ～ 30.0 -"));
        EXPECT_TRUE(LineWith(text, QStringLiteral("食塩相当量")).endsWith(QStringLiteral("6.5 未満 -")));
        EXPECT_TRUE(LineWith(text, QStringLiteral("食物繊維")).endsWith(QStringLiteral("18.0 以上 -")));
        EXPECT_TRUE(LineWith(text, QStringLiteral("飽和脂肪酸エネルギー比率")).endsWith(QStringLiteral("7.0 以下 -")));
        EXPECT_EQ(LineWith(text, QStringLiteral("カルシウム")), QStringLiteral("カルシウム 5(mg) 550 650 - - 2500"));
        // Sodium is not shown; nutrients without standards are left out.
        EXPECT_FALSE(text.contains(QStringLiteral("ナトリウム")));
        EXPECT_FALSE(text.contains(QStringLiteral("ビタミンB1")));
    }
}

TEST_F(EvaluationTest, TheEnergyRequirementIsMarkedAsTheEstimatedAverageRequirement)
{
    // It stands in the column "推定平均必要量" and the legend gives that mark its colour, in the
    // window's gauge and in the print alike; met, the bar shows the recommended amount's colour.
    Fill({DiaryLine(kRice, 1, 1, 1, 0, 150)});
    const TCalcFlags flags = PersonalDiaryFlags();
    TGunPrint gun(flags, false);
    TestStandards standards(WomanStandards());
    TIBIntakePrint print(&gun, flags, &standards.List, nullptr);
    MemoryDoc doc;
    TQXGridEx grid(doc.Maker);
    SetIntakeGridTitle(grid, nullptr);
    AddIntakeRows(grid, print.IBIRec);
    ASSERT_EQ(grid.Cells(0, 2)->Value, QStringLiteral("ｴﾈﾙｷﾞｰ"));
    const TQXISCell* energy = grid.GraphCell(7, 2);
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->PEAR, 2000);
    EXPECT_EQ(energy->PRDA, 0);
    EXPECT_TRUE(energy->PEnergy);
    EXPECT_FALSE(grid.GraphCell(7, 3)->PEnergy);
}
