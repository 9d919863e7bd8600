#include "core/common.h"
#include "core/user_dialogs.h"

#include <gtest/gtest.h>

// Until a program puts its windows in place (a tool, a program that has none), a box is answered
// as one closed without an answer, whatever its default button, so that no question is taken as
// a yes; a long job runs on without a progress window.
TEST(UserDialogs, WithoutWindowsBoxesAreAnsweredAsClosedAndJobsRunOn)
{
    IUserDialogs* before = SetUserDialogs(nullptr);
    for (TMsgButton defaultButton : {mbYes, mbNo, mbOK})
        EXPECT_EQ(ShowConfirm(QStringLiteral("削除しますか？"), mbYes | mbNo | mbOK, defaultButton), mrCancel);
    EXPECT_EQ(ShowError(QStringLiteral("読み込めません。")), mrCancel);
    std::unique_ptr<IProgress> progress = UserDialogs().Progress(QStringLiteral("処理中"), QStringLiteral("材料"), 3);
    ASSERT_NE(progress, nullptr);
    progress->IncValue();
    progress->SetLabelCaption(QStringLiteral("料理"));
    progress->ResetVal();
    EXPECT_EQ(SetUserDialogs(before), nullptr);
}
