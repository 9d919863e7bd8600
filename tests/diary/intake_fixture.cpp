/*
 * Common ground for the intake tests: a temporary installation with its program context, a person
 * and matching lists to calculate with, and helpers that type like a user. SetUp builds the
 * installation before the context that reads from it, and TearDown takes the context down first.
 * Exec and LogLines work on the global Sorvane and SVErr, so they are for use between those two.
 */
#include "intake_fixture.h"

#include "controls/dec_edit.h"
#include "core/app_context.h"
#include "core/error_log.h"
#include "core/nutrient_properties.h"
#include "platform/cp932.h"
#include "platform/db/connection.h"

#include <QApplication>
#include <QTest>

void ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    // Key events and focus changes reach a widget properly only in the active window, so this
    // comes before any TypeInto.
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
}

void TypeInto(TDecEdit* edit, const QString& text)
{
    edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    edit->selectAll();
    // Clears the selected text by itself, so that an empty text also empties the box.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    // Leaving the box is what commits the entry; the events are then processed before the caller
    // looks at the result.
    edit->clearFocus();
    QApplication::processEvents();
}

PData Person(double age, int sex, int activityLevel, int preg, bool mens, int percent)
{
    PData p;
    p.FileName = QStringLiteral("対象");
    p.Age = age;
    p.Sex = sex;
    p.ActivityLevel = activityLevel;
    p.Preg = preg;
    p.mens = mens;
    p.IBPercent = percent;
    // Set so that a test can see whether a derivation clears it.
    p.UserOriginal = true;
    return p;
}

TestPersonLists::TestPersonLists()
{
    // One entry per definition in both lists. The lists take plain pointers, and the vectors of
    // unique_ptr own the entries.
    for (int i = 0; i < IBNutritionPropertys->Count(); ++i) {
        const QString field = IBNutritionPropertys->Get(i)->FieldName;
        standards_.push_back(std::make_unique<IBNutritions>(IBNutritions{field}));
        IB.Add(standards_.back().get());
        goals_.push_back(std::make_unique<ISNutritions>(ISNutritions{field}));
        IS.Add(goals_.back().get());
    }
}

// The field must be the name of a definition; the entry is returned by reference, so a test can
// preset it as well as read it.
IBNutritions& TestPersonLists::Standard(const char* field)
{
    IBNutritions* entry = IB.NameGet(QLatin1String(field));
    EXPECT_NE(entry, nullptr) << field;
    return *entry;
}

ISNutritions& TestPersonLists::Goal(const char* field)
{
    ISNutritions* entry = IS.NameGet(QLatin1String(field));
    EXPECT_NE(entry, nullptr) << field;
    return *entry;
}

void IntakeTest::SetUp()
{
    inst_ = std::make_unique<TestInstallation>();
    // A fatal failure here keeps the test body from running, but TearDown still follows.
    ASSERT_TRUE(inst_->ok()) << inst_->error().toStdString();
    context_ = std::make_unique<TestProgramContext>(*inst_, TestProgramContext::Tables::PropertiesAndLists);
    ASSERT_TRUE(Sorvane->RWCon()->IsOpen());
    dialogs_ = std::make_unique<TestDialogs>();
}

void IntakeTest::TearDown()
{
    // The reverse of the order in SetUp.
    dialogs_.reset();
    context_.reset();
}

void IntakeTest::Exec(const QString& sql)
{
    const db::Status s = Sorvane->RWCon()->Execute(sql);
    // The assertion leaves only this function: the test is marked as failed, but its body goes on.
    ASSERT_TRUE(s) << s.message.toStdString();
}

// Reads the log file back as CP932 with CRLF line ends and drops the lines beginning with "Start",
// so an empty list means that nothing else was logged.
QStringList IntakeTest::LogLines() const
{
    QStringList lines;
    for (const QString& line :
         platform::cp932::Decode(ReadFileBytes(SVErr->FileName())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("Start")))
            lines << line;
    }
    return lines;
}
