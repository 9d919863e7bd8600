// Qt's own dialogs in Japanese: a file dialog of the program names its columns, its buttons and
// the type of a folder in Japanese.

#include "core/translations.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTranslator>
#include <QTreeView>

namespace {

// Qt's translation and locale for one test, taken away at its end.
class QtJapanese : public ::testing::Test {
protected:
    void SetUp() override { LoadQtTranslations(*qApp); }
    void TearDown() override
    {
        for (QTranslator* t : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QLocale::setDefault(QLocale::c());
    }
};

} // namespace

TEST_F(QtJapanese, TheSaveDialogSpeaksJapanese)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("バックアップ")));
    QFileDialog dialog(nullptr, QStringLiteral("保存"), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();

    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    QModelIndex folder;
    // The model reads the folder in a thread of its own.
    QElapsedTimer waited;
    waited.start();
    while (!folder.isValid() && waited.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < model->rowCount(root); ++r)
            if (model->index(r, 0, root).data().toString() == QStringLiteral("バックアップ"))
                folder = model->index(r, 0, root);
    }
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(model->index(folder.row(), 2, folder.parent()).data().toString(), QStringLiteral("フォルダ"));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("名前"));
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("更新日"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QStringList texts;
    for (QAbstractButton* b : buttons->buttons())
        texts << b->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("保存(&S)"))) << texts.join(',').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("キャンセル"))) << texts.join(',').toStdString();
}
