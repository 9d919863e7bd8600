/*
 * Builds rows for the calculation table, captures what a print produces and gives each test its
 * own installation. The row builders stack: a diary line is a menu line with a day, and a menu
 * line is a dish line with a meal, so their codes have to agree with the flags built further down.
 * Fill, Exec and Value all work on the shared connection that SetUp opens, so they can only run
 * after it. Print hands the finished file to qpdf and pdftotext, which must be installed.
 */
#include "evaluation_fixture.h"

#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/master_lists.h"
#include "core/nutrient_properties.h"
#include "platform/cp932.h"
#include "platform/db/connection.h"
#include "pdf/report/report_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// Waits up to a minute for the program and returns its standard output followed by its error
// output. A crash is reported as -1.
QString Run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

} // namespace

Printed Print(const std::function<void()>& print)
{
    // The fake shell has to exist before the print runs, because it records the files the print
    // asks to open.
    FakeShell shell;
    print();
    Printed printed;
    printed.Opened = shell.Opened;
    // With no file or several there is nothing definite to inspect, so the result keeps its
    // defaults: exit code -1, no text, no pages.
    if (shell.Opened.size() != 1)
        return printed;
    const QString file = shell.Opened[0];
    printed.QpdfOutput = Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}, &printed.QpdfExit);
    // The layout mode keeps a table row on one text line, which LineWith depends on; the final
    // dash sends the text to standard output.
    printed.Text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), file,
                                                     QStringLiteral("-")});
    // pdftotext ends each page with a form feed, so counting them counts the pages.
    printed.Pages = int(printed.Text.count(QLatin1Char('\f')));
    return printed;
}

// A label that is not found gives an empty string, so a contains check on the result fails instead
// of crashing.
QString LineWith(const QString& text, const QString& label)
{
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.contains(label))
            return line.simplified();
    }
    return {};
}

TCalcDataRow DishLine(const TestFood& food, int index, double grams, int dish)
{
    return DishCalcRow(dish, QString::fromLatin1(food.Code), food.PecNo, index, grams);
}

// The dish number serves as both its code and its place in the menu. Any meal other than 1 is
// named 昼食.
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

// Each day gets a KCode of its own, day 3 becoming 103. The day must lie between 1 and 30 to make
// a valid April date.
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

// Code 7 is the dish that DishLine uses by default.
TCalcFlags DishFlags()
{
    return Flags(TSVFileType::ftCook, 0, 0, 7, QStringLiteral("親子丼"));
}

TCalcFlags MenuFlags()
{
    return Flags(TSVFileType::ftMenu, 0, 50, 0, QStringLiteral("春の献立"));
}

// KCode stays 0 because the days of a diary differ in it; DCode 9 is what ties them together.
TCalcFlags DiaryFlags()
{
    return Flags(TSVFileType::ftCallender, 9, 0, 0, QStringLiteral("四月"));
}

void EvaluationTest::SetUp()
{
    ASSERT_TRUE(views_.isValid());
    ASSERT_TRUE(CopyFolder(SourcePath(QStringLiteral("data/views")), views_.path()));
    ASSERT_TRUE(CopyFolder(SourcePath(QStringLiteral("data/views/lists")), views_.filePath(QStringLiteral("lists"))));
    inst_ = std::make_unique<TestInstallation>();
    ASSERT_TRUE(inst_->ok()) << inst_->error().toStdString();
    // The setting must point at the private copy before the context opens its connections, or they
    // would read other queries.
    inst_->setMachineValue(QStringLiteral("Views"), views_.path());
    context_ = std::make_unique<TestProgramContext>(*inst_, TestProgramContext::Tables::PropertiesAndLists);
    ASSERT_TRUE(Sorvane->RWCon()->IsOpen());
    dialogs_ = std::make_unique<TestDialogs>();
}

// Undone in the reverse order of SetUp; the installation the context was built on goes later, with
// the members.
void EvaluationTest::TearDown()
{
    dialogs_.reset();
    context_.reset();
}

// An empty list just empties the table. A failed assertion leaves only this function, not the
// calling test, and the writer is then dropped without a commit.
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
    // ASSERT would need a function returning void, so a failed query is recorded here and an
    // invalid value returned.
    EXPECT_TRUE(s) << s.message.toStdString();
    return v;
}

QStringList EvaluationTest::LogLines() const
{
    QStringList lines;
    // The log is split as bytes and decoded line by line from code page 932; trimming also removes
    // a carriage return at the end.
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
    // Closed before the connections open again, so that they find the whole body on disk.
    file.close();
    Sorvane->CloseConnection();
    Sorvane->CreateConnection();
}
