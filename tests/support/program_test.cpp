/*
 * Starts the program objects for a test, records its message boxes and wraps the shared connection
 * in calls that report SQL errors as test failures. StartProgram must come first, because Exec,
 * Value and LogLines reach through globals that are set while context_ lives.
 */
#include "support/program_test.h"

#include "platform/cp932.h"
#include "platform/db/connection.h"

void ProgramTest::StartProgram(std::unique_ptr<TestInstallation> installation, TProgramObjects::TParts further)
{
    inst = std::move(installation);
    ASSERT_TRUE(inst->ok()) << inst->error().toStdString();
    context_ = std::make_unique<TestProgramContext>(*inst, TestProgramContext::Tables::None,
                                                    TProgramObjects::poClipBord | further);
    ASSERT_TRUE(Sorvane->RWCon()->IsOpen());
    dialogs_ = std::make_unique<TestDialogs>([this](TMsgKind, const QString& msg, TMsgButtons buttons, TMsgButton) {
        Boxes << msg;
        // The default answer mrYes becomes mrOk for a box without a Yes button; other answers pass
        // unchanged.
        return (answer_ == mrYes && !(buttons & mbYes)) ? int(mrOk) : answer_;
    });
}

void ProgramTest::TearDown()
{
    // Reverse of the order in StartProgram; inst outlives both as a member.
    dialogs_.reset();
    context_.reset();
}

void ProgramTest::Exec(const QString& sql, const QVariantList& params)
{
    // A failed ASSERT leaves only Exec, so the calling test runs on.
    const db::Status s = Con().Execute(sql, params);
    ASSERT_TRUE(s) << s.message.toStdString();
}

QVariant ProgramTest::Value(const QString& sql, const QVariantList& params)
{
    QVariant v;
    const db::Status s = Con().Scalar(sql, v, params);
    EXPECT_TRUE(s) << s.message.toStdString();
    return v;
}

QStringList ProgramTest::LogLines() const
{
    return platform::cp932::Decode(ReadFileBytes(SVErr->FileName())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}
