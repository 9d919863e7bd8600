/*
 * Sets up a test installation with its program context and message box recorder, and runs SQL on
 * it for the tests. ExecIn opens a connection of its own to one file; the other statements go
 * through the shared connection of sv and need a fixture whose ok() is true.
 */
#include "food_fixture.h"

#include "platform/db/dataset.h"

#include <gtest/gtest.h>

FoodInstallation::FoodInstallation(const std::function<void(FoodInstallation&)>& prepare)
{
    // sv stays null, which makes ok() false.
    if (!inst.ok())
        return;
    // The context does not exist yet, so prepare can use ExecIn but not Exec, Value or Column.
    if (prepare)
        prepare(*this);
    context = std::make_unique<TestProgramContext>(inst, TestProgramContext::Tables::PropertiesAndLists);
    sv = context->Context();
    dialogs = std::make_unique<TestDialogs>([this](TMsgKind kind, const QString& text, TMsgButtons, TMsgButton) {
        messages << text;
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return kind == TMsgKind::Confirm ? int(mrYes) : int(mrOk);
    });
}

// Members go in reverse order: the dialogs before the lists their callback uses, the context
// before its installation.
FoodInstallation::~FoodInstallation() = default;

void FoodInstallation::ExecIn(const QString& file, const QString& sql) const
{
    db::Connection con;
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(con.Open(inst.dbFile(file)));
    const db::Status s = con.ExecuteScript(sql);
    ASSERT_TRUE(s) << s.message.toStdString();
}

void FoodInstallation::Exec(const QString& sql, const QVariantList& params) const
{
    const db::Status s = sv->RWCon()->Execute(sql, params);
    ASSERT_TRUE(s) << sql.toStdString() << ": " << s.message.toStdString();
}

QVariant FoodInstallation::Value(const QString& sql, const QVariantList& params) const
{
    QVariant v;
    const db::Status s = sv->RWCon()->Scalar(sql, v, params);
    EXPECT_TRUE(s) << sql.toStdString() << ": " << s.message.toStdString();
    return v;
}

QStringList FoodInstallation::Column(const QString& sql, const QVariantList& params) const
{
    db::DataSet set;
    const db::Status s = set.Open(*sv->RWCon(), sql, params);
    EXPECT_TRUE(s) << sql.toStdString() << ": " << s.message.toStdString();
    QStringList values;
    for (set.First(); !set.Eof(); set.Next())
        values << set.FieldAt(0).AsString();
    return values;
}

QStringList FoodInstallation::LogLines() const
{
    return ErrorLogLines(inst.dbDir());
}

int PecNoOf(const FoodInstallation& f, const QString& code)
{
    return f.Value(QStringLiteral("SELECT PecNo FROM zmst WHERE Code = ?"), {code}).toInt();
}
