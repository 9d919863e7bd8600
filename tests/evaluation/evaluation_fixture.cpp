#include "evaluation_fixture.h"

#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/master_lists.h"
#include "core/nutrient_properties.h"
#include "platform/cp932.h"
#include "platform/db/connection.h"

#include <QDir>
#include <QFile>

TCalcDataRow DishLine(const TestFood& food, int index, double grams, int dish)
{
    return DishCalcRow(dish, QString::fromLatin1(food.Code), food.PecNo, index, grams);
}

TCalcDataRow MenuLine(const TestFood& food, int meal, int dish, const QString& dishName, int index, double grams)
{
    TCalcDataRow row = DishLine(food, index, grams, dish);
    row.KCode = 50;
    row.Meal = meal;
    row.MealName = meal == 1 ? QStringLiteral("朝食") : QStringLiteral("昼食");
    row.RSort_no = dish;
    row.RName = dishName;
    return row;
}

TCalcDataRow DiaryLine(const TestFood& food, int day, int meal, int dish, int index, double grams)
{
    TCalcDataRow row = MenuLine(food, meal, dish, QStringLiteral("料理%1").arg(dish), index, grams);
    row.DCode = 9;
    row.DName = QStringLiteral("四月");
    row.KCode = 100 + day;
    row.Day = QDate(2024, 4, day);
    return row;
}

namespace {

TCalcFlags Flags(TSVFileType kind, int DCode, int KCode, int RCode, const QString& title)
{
    TCalcFlags flags;
    flags.FileType = kind;
    flags.DCode = DCode;
    flags.KCode = KCode;
    flags.RCode = RCode;
    flags.Title1 = title;
    return flags;
}

} // namespace

TCalcFlags DishFlags()
{
    return Flags(TSVFileType::ftCook, 0, 0, 7, QStringLiteral("親子丼"));
}

TCalcFlags MenuFlags()
{
    return Flags(TSVFileType::ftMenu, 0, 50, 0, QStringLiteral("春の献立"));
}

TCalcFlags DiaryFlags()
{
    return Flags(TSVFileType::ftCallender, 9, 0, 0, QStringLiteral("四月"));
}

PData TestPerson(int IBPercent)
{
    PData person;
    person.FileCode = 3;
    person.FileName = QStringLiteral("山田花子");
    person.Age = 35;
    person.Sex = 1;
    person.Tall = 158;
    person.Weight = 52;
    person.ActivityLevel = 2;
    person.IBPercent = IBPercent;
    person.memo = QStringLiteral("間食が多い");
    person.prtAge = QStringLiteral("年齢：35歳");
    person.prtSex = QStringLiteral("性別：女性");
    person.prtTall = QStringLiteral("身長：158cm");
    person.prtWeight = QStringLiteral("体重：52kg");
    person.prtBMI = QStringLiteral("BMI：20.8");
    person.prtActivity = QStringLiteral("身体活動区分：ふつう");
    person.prtPreg = QStringLiteral("妊娠・授乳：なし");
    return person;
}

TestStandards::TestStandards(const std::vector<StandardValues>& values, bool asGiven)
{
    const auto add = [this](const QString& field, const StandardValues* v) {
        auto rec = std::make_unique<IBNutritions>();
        rec->FieldName = field;
        if (v) {
            rec->EARValue = v->EAR;
            rec->RDAValue = v->RDA;
            rec->AIValue = v->AI;
            rec->DGValue = v->DG;
            rec->GULValue = v->GUL;
            rec->ULValue = v->UL;
        }
        List.Add(rec.get());
        records_.push_back(std::move(rec));
    };
    if (asGiven) {
        for (const StandardValues& v : values)
            add(QString::fromLatin1(v.Field), &v);
        return;
    }
    for (int i = 0; i < IBNutritionPropertys->Count(); ++i) {
        const QString field = IBNutritionPropertys->Get(i)->FieldName;
        const auto found = std::find_if(values.begin(), values.end(),
                                        [&field](const StandardValues& v) { return field == QLatin1String(v.Field); });
        add(field, found == values.end() ? nullptr : &*found);
    }
}

TestGoals::TestGoals(const std::vector<GoalValues>& values)
{
    for (int i = 0; i < IBNutritionPropertys->Count(); ++i) {
        auto rec = std::make_unique<ISNutritions>();
        rec->FieldName = IBNutritionPropertys->Get(i)->FieldName;
        for (const GoalValues& v : values) {
            if (rec->FieldName == QLatin1String(v.Field)) {
                rec->ISValue = v.Goal;
                rec->ULValue = v.Limit;
            }
        }
        List.Add(rec.get());
        records_.push_back(std::move(rec));
    }
}

std::vector<StandardValues> WomanStandards()
{
    return {{"Ene", 2000, 0, 0, 0, 0, 0},   {"Pro", 40, 50, 0, 0, 0, 0},     {"ProEne", 0, 0, 0, 13, 20, 0},
            {"Lip", 0, 0, 0, 20, 30, 0},    {"Pn6", 0, 0, 8, 0, 0, 0},       {"Car", 0, 0, 0, 50, 65, 0},
            {"Tot", 0, 0, 0, 18, 0, 0},     {"Sat", 0, 0, 0, 7, 0, 0},       {"Esa", 0, 0, 0, 6.5, 0, 0},
            {"Cal", 550, 650, 0, 0, 0, 2500}, {"Nat", 600, 0, 0, 0, 0, 0}};
}

TCalcFlags PersonalDiaryFlags()
{
    TCalcFlags flags = Flags(TSVFileType::ftPsnlCallender, 9, 0, 0, QStringLiteral("分析対象：四月"));
    flags.Title2 = QStringLiteral("集計期間：2024年4月1日 ～ 2024年4月1日");
    return flags;
}

void EvaluationTest::SetUp()
{
    ASSERT_TRUE(views_.isValid());
    ASSERT_TRUE(CopyFolder(SourcePath(QStringLiteral("data/views")), views_.path()));
    ASSERT_TRUE(CopyFolder(SourcePath(QStringLiteral("data/views/lists")), views_.filePath(QStringLiteral("lists"))));
    inst_ = std::make_unique<TestInstallation>();
    ASSERT_TRUE(inst_->ok()) << inst_->error().toStdString();
    inst_->setMachineValue(QStringLiteral("Views"), views_.path());
    context_ = std::make_unique<TestProgramContext>(*inst_, TestProgramContext::Tables::PropertiesAndLists);
    ASSERT_TRUE(Sorvane->RWCon()->IsOpen());
    dialogs_ = std::make_unique<TestDialogs>();
}

void EvaluationTest::TearDown()
{
    dialogs_.reset();
    context_.reset();
}

void EvaluationTest::Fill(const std::vector<TCalcDataRow>& rows)
{
    TCalcDataWriter writer(*Sorvane->RWCon());
    ASSERT_TRUE(writer.Begin()) << writer.LastError().toStdString();
    for (const TCalcDataRow& row : rows)
        ASSERT_TRUE(writer.Append(row)) << writer.LastError().toStdString();
    ASSERT_TRUE(writer.Commit()) << writer.LastError().toStdString();
}

void EvaluationTest::Exec(const QString& sql, const QVariantList& params)
{
    const db::Status s = Sorvane->RWCon()->Execute(sql, params);
    ASSERT_TRUE(s) << s.message.toStdString();
}

QVariant EvaluationTest::Value(const QString& sql, const QVariantList& params)
{
    QVariant v;
    const db::Status s = Sorvane->RWCon()->Scalar(sql, v, params);
    EXPECT_TRUE(s) << s.message.toStdString();
    return v;
}

QStringList EvaluationTest::LogLines() const
{
    QStringList lines;
    for (const QByteArray& line : ReadFileBytes(SVErr->FileName()).split('\n')) {
        const QString text = platform::cp932::Decode(line.trimmed());
        if (!text.isEmpty() && !text.startsWith(QLatin1String("Start")))
            lines << text;
    }
    return lines;
}

void EvaluationTest::ReplaceQuery(const QString& name, const QString& body)
{
    QFile file(views_.filePath(name + QStringLiteral(".sql")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(body.toUtf8());
    file.close();
    Sorvane->CloseConnection();
    Sorvane->CreateConnection();
}
