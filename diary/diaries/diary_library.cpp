/*
 * Sets up the library window over the diary store that DiStore supplies, with its own button
 * caption and with BitBtn6 both disabled and hidden.
 */
#include "diary/diaries/diary_library.h"

#include "diary/diaries/diary_messages.h"
#include "diary/diaries/diary_store.h"

#include <QAction>
#include <QToolButton>

TListDiary::TListDiary(QWidget* owner) : TBaseFileList(owner, DiStore.Get(), TSVFileType::ftCallender)
{
    setObjectName(QStringLiteral("ListDiary"));
    setWindowTitle(msg::DiaryLibraryCaption);
    FileCreate->setText(msg::NewDiaryButton);
    BitBtn6->setEnabled(false);
    BitBtn6->setVisible(false);
    RegisterWindowMenu();
}
