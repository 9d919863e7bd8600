/*
 * Runs the main window on a test installation and checks what backup and restore do to the data
 * files, the stores in memory and the message boxes. The fixture starts the program, opens the
 * backup window from the menu and writes backups through it. Boxes answers the questions and
 * collects their texts, so a test clears them before the step whose messages it compares. Settle
 * follows the showing and closing of windows, because part of that work waits in the event queue.
 */
#include "app/backup_window.h"
#include "app/main_menu.h"
#include "app/main_window.h"
#include "controls/image_button.h"
#include "core/app_context.h"
#include "core/backup_messages.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/messages.h"
#include "core/nutrient_properties.h"
#include "core/settings_writer.h"
#include "food/dishes/dish_store.h"
#include "food/menus/menu_store.h"
#include "support/test_dialogs.h"
#include "windows/window_placement.h"

#include "support/installation.h"

#include "backup_chooser.h"
#include "mdi_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QTabBar>
#include <QUrl>
#include <QMenu>

namespace {

// Answers every box with Yes (OK where there is no Yes) and remembers the texts.
struct Boxes : TestDialogs {
    Boxes()
        : TestDialogs([](TMsgKind, const QString&, TMsgButtons buttons, TMsgButton) {
              return buttons & mbYes ? int(mrYes) : int(mrOk);
          })
    {
    }
};

void Settle()
{
    QApplication::processEvents();
    // processEvents leaves deferred deletions waiting, so they are sent separately; otherwise
    // closed windows could still be found and counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The running program with its backup window, opened from the main menu's tile.
class BackupWindowTest : public ::testing::Test {
protected:
    void StartWithBackupWindow()
    {
        ASSERT_TRUE(inst.ok());
        frame = std::make_unique<TRKVMainFrm>(inst.selfPath(), inst.userHive());
        frame->show();
        Settle();
        auto* menu = SubWindow<TfrmRKVMainMenu>(*frame);
        ASSERT_NE(menu, nullptr);
        menu->Tile(QStringLiteral("plButton6"))->Click();
        Settle();
        window = SubWindow<TfrmBackUp>(*frame);
        ASSERT_NE(window, nullptr);
        // The menu went with its frame: the backup window stands alone.
        EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
        EXPECT_FALSE(frame->SystemMenu()->isEnabled());
        // Boxes shown during the start do not count in the tests.
        boxes.texts.clear();
    }
    QString Backup(const QString& stem)
    {
        // Lives until the end of this method, so only this backup gets a path and later dialogs
        // are cancelled again.
        const ChosenBackupFile chosen(inst.root() + QStringLiteral("/") + stem);
        window->Button2Click();
        // The chosen path has no extension; the file is expected with .SVB added.
        return inst.root() + QStringLiteral("/") + stem + QStringLiteral(".SVB");
    }
    db::Connection& Con() { return *SharedConnection(); }
    QMap<QString, QByteArray> DataFiles() const
    {
        // Whole contents by file name, so two maps are equal only when no byte of any file
        // differs.
        QMap<QString, QByteArray> files;
        for (const QString& name : ProgramDataFiles())
            files[name] = ReadFileBytes(db::ResolveDbFile(inst.dbDir(), name));
        return files;
    }

    // Declared first and so destroyed last: the frame is gone before the installation it runs on.
    TestInstallation inst;
    Boxes boxes;
    std::unique_ptr<TRKVMainFrm> frame;
    // Becomes null when the window is deleted, so it does not dangle after the frame closes it.
    QPointer<TfrmBackUp> window;
};

} // namespace

TEST_F(BackupWindowTest, ARestoreBringsBackTheDataOfTheBackupWithoutARestart)
{
    StartWithBackupWindow();
    const QString path = Backup(QStringLiteral("before"));
    EXPECT_EQ(boxes.texts, QStringList{msg::BackupDone});
    TBackupContents contents;
    // Keeps the hash of each file as it was at the backup, to compare with the files on disk after
    // the restore.
    ASSERT_TRUE(ReadBackupFile(path, Sorvane->BackupSet(), contents));
    const int dishes = RyouriFiles->FileCnt();
    const int menus = KoFiles->FileCnt();
    QVariant maxPecNo;
    ASSERT_TRUE(Con().Scalar(QStringLiteral("SELECT max(PecNo) FROM zmst"), maxPecNo));

    // The user goes on after the backup: a dish, a menu, an ingredient, settings, the clipboard.
    ASSERT_TRUE(Con().Execute(QStringLiteral("INSERT INTO Ry_Lib (Code, Name, Parent) VALUES (9901, '新しい料理', 0)")));
    ASSERT_TRUE(Con().Execute(QStringLiteral("INSERT INTO Ko_Lib (Code, Name, Parent) VALUES (9902, '新しい献立', 0)")));
    ASSERT_TRUE(Con().Execute(QStringLiteral("INSERT INTO zmst (PecNo, Code, Name) VALUES (?, '99999', '新しい材料')"),
                              {Sorvane->NewPecNo()}));
    // The rows were inserted past the stores, so these are made anew to pick them up. The count
    // below proves that the change had reached memory before the restore takes it back.
    ASSERT_TRUE(RyouriStore.Create(Sorvane->DBName()));
    ASSERT_TRUE(KoStore.Create(Sorvane->DBName()));
    EXPECT_EQ(RyouriFiles->FileCnt(), dishes + 1);
    // One false for each nutrient hides them all, so the visible first nutrient checked later can
    // only come from the restored settings.
    QList<bool> hidden;
    for (int i = 0; i < NutritionPropertys->Count(); ++i)
        hidden << false;
    ASSERT_TRUE(TConfigWriter(&Con()).SaveNutrientVisibility(hidden));
    ASSERT_TRUE(TConfigWriter(&Con()).SaveStampNames({QStringLiteral("様"), QStringLiteral("新"), {}, {}}));
    SVClipBord->AddItem(std::make_unique<ClipRecord>());

    boxes.texts.clear();
    // Called directly with the path, in place of a real drop.
    window->WMDropFiles({path});
    // One question that names the file, then the report; no other box may appear.
    EXPECT_EQ(boxes.texts, (QStringList{msg::Quoted(path) + bkmsg::ConfirmRestoreSuffix, bkmsg::RestoreDone}));
    // The hashes show that each file is back byte for byte, and the file name tells which one
    // failed.
    for (const TBKFileInfo& entry : contents.Entries)
        EXPECT_EQ(MD5OfFile(db::ResolveDbFile(inst.dbDir(), entry.FileName)).toLatin1(), entry.FileHash)
            << entry.FileName.toStdString();
    EXPECT_FALSE(frame->StartingErrorOccurred);
    // The files on disk are right by now; from here on the copies held in memory are checked,
    // which must have been read again without a restart.
    EXPECT_EQ(RyouriFiles->FileCnt(), dishes);
    EXPECT_EQ(KoFiles->FileCnt(), menus);
    // With 500 as the highest number in the backup the next must be 501, although an ingredient
    // was added since.
    EXPECT_EQ(Sorvane->NewPecNo(), maxPecNo.toInt() + 1);
    EXPECT_TRUE(NutritionPropertys->Get(0)->Visible);
    EXPECT_EQ(Sorvane->Stamp1, QStringLiteral("担当"));
    // The entry was made after the backup and must not outlive the restore.
    EXPECT_EQ(SVClipBord->Count(), 0);
    EXPECT_TRUE(ErrorLogLines(inst.dbDir()).isEmpty()) << ErrorLogLines(inst.dbDir()).join(QLatin1Char('|')).toStdString();

    // Closing the window gives the program back.
    ChildFrame(window)->close();
    Settle();
    EXPECT_TRUE(frame->SystemMenu()->isEnabled());
    EXPECT_NE(SubWindow<TfrmRKVMainMenu>(*frame), nullptr);
}

TEST_F(BackupWindowTest, TwoFilesAFileOfAnotherEditionOrADamagedFileChangeNothing)
{
    StartWithBackupWindow();
    const QString path = Backup(QStringLiteral("mine"));
    QByteArray other = ReadFileBytes(path);
    // Changing the third byte is enough for the file to count as one of another edition, as the
    // message checked below shows.
    other[2] = 'B';
    const QString foreign = inst.root() + QStringLiteral("/other.SVB");
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(other);
    file.close();
    // The state that each refused file must leave untouched.
    const QMap<QString, QByteArray> before = DataFiles();

    // Two files dropped on the restore page.
    boxes.texts.clear();
    window->TabControl1->setCurrentIndex(1);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(foreign)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->DropPanel, &enter);
    // The drag is accepted even with two files; the refusal comes with the drop, as a message.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->DropPanel, &drop);
    Settle();
    EXPECT_EQ(boxes.texts, QStringList{bkmsg::OneFileOnly});
    boxes.texts.clear();
    window->WMDropFiles({foreign});
    // Refused before the user is asked anything.
    EXPECT_EQ(boxes.texts, QStringList{bkmsg::OtherEdition.arg(QStringLiteral("ソルヴェーンCorvish"),
                                                                QStringLiteral("ソルヴェーンTavelio"))});
    // Compared inside EXPECT_TRUE, so a failure does not print the contents of the databases.
    EXPECT_TRUE(DataFiles() == before);

    // A damaged body is found before the question, too.
    TBackupContents contents;
    // Read from the intact file, to learn the name of its last entry for the message below.
    ASSERT_TRUE(ReadBackupFile(path, Sorvane->BackupSet(), contents));
    QByteArray damaged = ReadFileBytes(path);
    // XOR with a value other than 0 changes the byte whatever it was. So close to the end it
    // belongs to the last file in the backup, which is why the message names the last entry.
    damaged[damaged.size() - 100] = char(damaged[damaged.size() - 100] ^ 0x5a);
    const QString broken = inst.root() + QStringLiteral("/broken.SVB");
    QFile brokenFile(broken);
    ASSERT_TRUE(brokenFile.open(QIODevice::WriteOnly));
    brokenFile.write(damaged);
    brokenFile.close();
    boxes.texts.clear();
    window->WMDropFiles({broken});
    EXPECT_EQ(boxes.texts, QStringList{bkmsg::RestoreFailed + QStringLiteral("\r")
                                       + bkmsg::BodyChanged.arg(contents.Entries.last().FileName)});
    EXPECT_TRUE(DataFiles() == before);
}

TEST_F(BackupWindowTest, AfterAFailedStartARestoreRunsTheWholeStart)
{
    ASSERT_TRUE(inst.ok());
    const QString path = inst.root() + QStringLiteral("/good.SVB");
    // Written before the database is damaged, and from the installation's own set, as no program
    // is running yet.
    ASSERT_TRUE(WriteBackupFile(InstallationBackupSet(inst.selfPath()), path));
    QFile damaged(inst.dbFile(QStringLiteral("SVK.mdb")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Bytes that form no database, so the start that follows must fail.
    damaged.write(QByteArray(8192, 'x'));
    damaged.close();

    frame = std::make_unique<TRKVMainFrm>(inst.selfPath(), inst.userHive());
    ASSERT_TRUE(frame->StartingErrorOccurred);
    EXPECT_EQ(Sorvane, nullptr);
    frame->show();
    Settle();
    EXPECT_TRUE(boxes.texts.contains(msg::StartFailed));
    // After a failed start the frame opens the backup window by itself, in place of the main menu.
    window = SubWindow<TfrmBackUp>(*frame);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SubWindow<TfrmRKVMainMenu>(*frame), nullptr);

    boxes.texts.clear();
    window->WMDropFiles({path});
    // Only the last box is compared; which others come before it is left open.
    EXPECT_EQ(boxes.texts.last(), bkmsg::RestoreDone);
    EXPECT_FALSE(frame->StartingErrorOccurred);
    // The failed start had left this null, so it shows that the restore went on to start the
    // program. The assertion ends the test here if it is still missing.
    ASSERT_NE(Sorvane, nullptr);
    EXPECT_NE(RyouriFiles, nullptr);
    EXPECT_NE(SVErr, nullptr);
    ChildFrame(window)->close();
    Settle();
    EXPECT_TRUE(frame->SystemMenu()->isEnabled());
    EXPECT_NE(SubWindow<TfrmRKVMainMenu>(*frame), nullptr);
}

TEST_F(BackupWindowTest, TheExitOffersABackup)
{
    ASSERT_TRUE(inst.ok());
    // Must live through the close, since the path is asked for during the exit.
    const ChosenBackupFile chosen(inst.root() + QStringLiteral("/at-exit"));
    // Deletes itself when closed, so it is a plain pointer and not the fixture's `frame`, which
    // would delete it a second time.
    auto* main = new TRKVMainFrm(inst.selfPath(), inst.userHive());
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->show();
    Settle();
    EXPECT_TRUE(main->close());
    Settle();
    // The exit question comes first, then the backup offer, both answered with Yes by Boxes, then
    // the report.
    EXPECT_EQ(boxes.texts, (QStringList{msg::ConfirmExit, msg::AskBackup, msg::BackupDone}));
    TBackupContents contents;
    // The program has ended, so the backup set is taken from the installation and not from
    // Sorvane.
    EXPECT_TRUE(ReadBackupFile(inst.root() + QStringLiteral("/at-exit.SVB"), InstallationBackupSet(inst.selfPath()),
                               contents));
}
