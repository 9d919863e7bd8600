#include "provision/meals/reports/nutrition_report.h"

#include "core/nutrient_properties.h"
#include "evaluation/food_group_summary.h"
#include "provision/meals/group_intake_report.h"
#include "provision/meals/provided_meal_editor.h"

#include "meal_report_fixture.h"


namespace {

const QDate kDay1(2024, 4, 1);
const QDate kDay2(2024, 4, 2);

// Two days with a counted lunch of a cereal and a meat (per day 60 g protein, 50 g fat, 300 g
// carbohydrate, 2000 kcal of which 1200 from the cereal and 40 g animal protein) and, on the
// first day, an uncounted breakfast that no figure may include.
class NutritionReportTest : public MealReportTest {
protected:
    void SetUp() override
    {
        MealReportTest::SetUp();
        if (HasFatalFailure())
            return;
        cereal = IngredientOfGroup(1);
        meat = IngredientOfGroup(11);
        ASSERT_GT(cereal, 0);
        ASSERT_GT(meat, 0);
        ASSERT_NE(cereal, meat);
        SetNutrients(cereal, {{"Ene", 1200}, {"Pro", 20}, {"Lip", 10}, {"Car", 250}, {"Sat", 0}, {"Mon", 0}, {"Pol", 0},
                              {"Pn6", 0}, {"Pn3", 0}});
        SetNutrients(meat, {{"Ene", 800}, {"Pro", 40}, {"Lip", 40}, {"Car", 50}, {"Sat", 8}, {"Mon", 4}, {"Pol", 4},
                            {"Pn6", 9}, {"Pn3", 6}},
                     1);
        for (const QDate& day : {kDay1, kDay2}) {
            AddLine(day, 2, 20, 1, QStringLiteral("ごはん"), cereal, 100);
            AddLine(day, 2, 21, 2, QStringLiteral("焼き肉"), meat, 100);
            AddCount(day, 2, 30, 5);
        }
        AddLine(kDay1, 1, 22, 1, QStringLiteral("朝の肉"), meat, 100);
        FillPeriod(kDay1, kDay2);
    }
    TCalcFlags Flags() const
    {
        TCalcFlags flags;
        flags.FileType = TSVFileType::ftPMCallender;
        flags.DCode = meal->DiaryCD();
        flags.Title1 = QStringLiteral("みどり園");
        flags.Title2 = QStringLiteral("2024年4月1日 ～ 2024年4月2日");
        return flags;
    }

    int cereal = 0;
    int meat = 0;
};

} // namespace

TEST(NutritionRatios, TextsOfTheRatios)
{
    const struct {
        std::vector<qint64> parts;
        const char* text;
    } ratios[] = {
        {{8, 4, 4}, "2:1:1"}, {{9, 6}, "3:2"}, {{0, 3, 2}, "0:3:2"}, {{3, 4, 3}, "3:4:3"}, {{0, 0}, "0:0"},
    };
    for (const auto& r : ratios)
        EXPECT_EQ(ReducedRatio(r.parts), QString::fromUtf8(r.text)) << r.text;

    EXPECT_EQ(CerealEnergyText(500, 0), QStringLiteral("0"));
    EXPECT_EQ(CerealEnergyText(0, -5), QStringLiteral("0"));
    EXPECT_EQ(CerealEnergyText(1200, 2000), QStringLiteral("60.0%"));
    EXPECT_EQ(AnimalProteinText(QVariant()), QStringLiteral("0%"));
    EXPECT_EQ(AnimalProteinText(QVariant(2 / 3.0 * 100)), QStringLiteral("66.7%"));
}

TEST_F(NutritionReportTest, RatiosComeFromTheCountedLinesPerDay)
{
    TGunPrint gun(Flags(), true);
    TMPAssessmentPrint print(&gun, Flags(), &editor->FIBN);
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0"), print.PRate), QStringLiteral("12.7"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0"), print.FRate), QStringLiteral("23.8"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0"), print.CRate), QStringLiteral("63.5"));
    EXPECT_EQ(print.KokuEne, QStringLiteral("60.0%"));
    EXPECT_EQ(print.DouTan, QStringLiteral("66.7%"));
    // The ratios of one day: 8:4:4 and 9:6 grams.
    EXPECT_EQ(print.SMP, QStringLiteral("2:1:1"));
    EXPECT_EQ(print.N63, QStringLiteral("3:2"));
    // The energy entry of the intake records holds the daily energy.
    ASSERT_GT(print.Count(), 0);
    EXPECT_DOUBLE_EQ(print.IBIRec[0].Intake, 2000);
}

TEST_F(NutritionReportTest, ThePFCRatiosAreTheEnergyBalanceOfTheIntakeTable)
{
    // 2000 kcal a day, while protein, fat and carbohydrate give 240 + 450 + 1200 = 1890: the
    // report and the intake table over the same lines share those 1890 out alike.
    TGunPrint gun(Flags(), true);
    TMPAssessmentPrint print(&gun, Flags(), &editor->FIBN);
    TIBIntakePrintMP intake(&gun, Flags(), &editor->FIBN);
    const std::pair<const char*, double> rates[] = {{"ProEne", print.PRate}, {"Lip", print.FRate}, {"Car", print.CRate}};
    for (const auto& [field, rate] : rates) {
        const auto entry = std::find_if(intake.IBIRec.begin(), intake.IBIRec.end(),
                                        [&](const TIBIntakeRec& rec) { return rec.IBP->FieldName == QLatin1String(field); });
        ASSERT_NE(entry, intake.IBIRec.end()) << field;
        EXPECT_DOUBLE_EQ(entry->Intake, rate) << field;
    }
    EXPECT_NEAR(print.PRate + print.FRate + print.CRate, 100, 1e-9);
}

TEST_F(NutritionReportTest, PageOneReadsBack)
{
    TGunPrint gun(Flags(), true);
    TCalcFlags flags = Flags();
    flags.MainTitle = QStringLiteral("四月の栄養報告書");
    TMPAssessmentPrint print(&gun, flags, &editor->FIBN);
    print.PrintMain(TQXPageSize::psA4tate);
    const TReportReader report = Printed();
    EXPECT_EQ(report.Problem(), QString());
    EXPECT_EQ(report.PageSize(), QSizeF(1192, 842));
    ASSERT_GE(report.PageCount(), 1);
    const TReportPage& page = report.Pages[0];
    EXPECT_EQ(page.SizeOf(QStringLiteral("四月の栄養報告書")), 20);
    EXPECT_EQ(page.SizeOf(QStringLiteral("栄養報告")), 0);
    EXPECT_EQ(page.SizeOf(QStringLiteral("みどり園")), 12);
    for (const char* text : {"PFC比率", "12.7%", "23.8%", "63.5%", "60.0%", "66.7%", "2:1:1", "3:2", "食品群", "正味量", "合計"})
        EXPECT_GT(page.SizeOf(QString::fromUtf8(text)), 0) << text;
    // The cereal row: its major group's name and 100 g a day; the total 200 g a day.
    const QString layout = page.Layout;
    EXPECT_TRUE(layout.contains(QStringLiteral("100.00"))) << layout.toStdString();
    EXPECT_TRUE(layout.contains(QStringLiteral("|合計|200.00|"))) << layout.toStdString();
    // Runs of a major group: black lines above their first rows, grey between their rows.
    int grey = 0;
    for (const DrawnLine& line : page.Lines)
        grey += line.Color == "0.75 0.75 0.75";
    EXPECT_GT(grey, 0);
    // Only visible nutrients have a column, their units under them; the hidden ones' are absent.
    QStringList hidden, shown;
    for (int i = 0; i < NutritionPropertys->Count(); ++i) {
        const PNutritionProperty prop = NutritionPropertys->Get(i);
        if (prop->Visible)
            shown << prop->PName1 << prop->PName2 << prop->PName3;
        else
            hidden << prop->PName1;
    }
    hidden.removeIf([&shown](const QString& name) { return name.isEmpty() || shown.contains(name); });
    ASSERT_FALSE(hidden.isEmpty());
    EXPECT_GT(page.SizeOf(QStringLiteral("(kcal)")), 0);
    // The table continues to the right with its two name columns and its four heading rows.
    ASSERT_GE(report.PageCount(), 2);
    const TReportPage& right = report.Pages[1];
    for (const char* text : {"食品群", "穀類", "米・米加工品", "合計"})
        EXPECT_GT(right.SizeOf(QString::fromUtf8(text)), 0) << text;
    EXPECT_EQ(right.SizeOf(QStringLiteral("正味量")), 0);
    for (const TReportPage& p : report.Pages) {
        for (const QString& name : hidden)
            EXPECT_FALSE(p.Layout.contains(QLatin1Char('|') + name + QLatin1Char('|'))) << name.toStdString();
    }
}
