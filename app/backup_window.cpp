/*
 * Writes a backup to a file the user names, and restores one dropped on the window. A drop goes
 * from the event filter through the event loop to WMDropFiles, which checks the file and asks the
 * user before it calls Restore. Restore closes the data files, swaps them, opens them again and
 * then commits or rolls back. FBusy is set for the whole restore and keeps out further drops and a
 * close of the window.
 */
#include "app/backup_window.h"

#include "controls/fonts.h"
#include "core/app_context.h"
#include "core/backup_messages.h"
#include "core/backup_restore.h"
#include "core/common.h"
#include "core/main_frame.h"
#include "core/messages.h"
#include "core/program_objects.h"
#include "core/start_recovery.h"
#include "core/wait_cursor.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString ChooseWithDialog(QWidget* parent, const QString& folder)
{
    QFileDialog dialog(parent, bkmsg::SaveDialogTitle, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(bkmsg::SaveDialogFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// The static is built on first use with the save dialog in it. The answer is a reference, so
// SetBackupFileChooser replaces the function for later calls.
TBackupFileChooser& Chooser()
{
    static TBackupFileChooser chooser = ChooseWithDialog;
    return chooser;
}

// A heading and its page's lines, top to bottom.
QLabel* AddLabel(QVBoxLayout* layout, const QString& text, bool bold = false, const QColor& color = {})
{
    auto* label = new QLabel(text);
    QFont font = UIFont();
    font.setBold(bold);
    label->setFont(font);
    // The default colour argument is invalid, which leaves the label in the colour it inherits.
    if (color.isValid())
        label->setStyleSheet(QStringLiteral("color: %1").arg(color.name()));
    layout->addWidget(label);
    return label;
}

// The local files of a drop, or none when anything else was dropped.
QStringList DroppedFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        // One URL that is not a local file empties the whole answer: two files and a web link give
        // no files, not two.
        if (!url.isLocalFile())
            return {};
        files << url.toLocalFile();
    }
    return files;
}

} // namespace

void SetBackupFileChooser(TBackupFileChooser chooser)
{
    Chooser() = chooser ? std::move(chooser) : TBackupFileChooser(ChooseWithDialog);
}

void AskAndCreateBackUp(QWidget* parent)
{
    QString folder;
    FindRemovableDrive(folder);
    // The chosen name may still lack the extension: "week" becomes "week.SVB" below, and
    // "week.svb" becomes "week.svb.SVB", because the comparison is case sensitive.
    QString name = Chooser()(parent, folder);
    if (name.isEmpty())
        return;
    // Only this exact spelling counts as the extension.
    if (!name.endsWith(bkmsg::Extension))
        name += bkmsg::Extension;
    TBackupStatus s;
    if (Sorvane) {
        // The cursor object lives only in this block, so it is gone before either message box
        // opens.
        TWaitCursor wait;
        s = Sorvane->CreateBackUp(name);
    } else {
        // A start that failed before the context: there is nothing to back up from.
        s = TBackupStatus::Failure(QStringLiteral("CreateBackUp"), msg::CauseCannotOpen);
    }
    if (s)
        ShowInfo(msg::BackupDone);
    else
        ShowWarning(msg::BackupFailed + QStringLiteral("\r") + s.Message);
}

// Builds both pages and their connections but adds no tabs; FormShow adds those at the first show.
TfrmBackUp::TfrmBackUp(TProgramObjects* objects, QWidget* parent) : QWidget(parent), FObjects(objects)
{
    setObjectName(QStringLiteral("frmBackUp"));
    setWindowTitle(bkmsg::Caption);
    setFixedSize(537, 306);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(UIFont());

    TabControl1 = new QTabBar;
    TabControl1->setExpanding(false);
    FPages = new QStackedWidget;
    FPages->setFrameShape(QFrame::StyledPanel);

    Panel1 = new QWidget;
    auto* create = new QVBoxLayout(Panel1);
    create->setContentsMargins(24, 20, 24, 20);
    AddLabel(create, QStringLiteral("バックアップﾌｧｲﾙの作成を行います。"), true);
    AddLabel(create, QStringLiteral("\"開始\"ボタンをクリックしてください。"));
    create->addStretch();
    Button2 = new QPushButton(QStringLiteral("開　始"));
    Button2->setFixedSize(120, 32);
    create->addWidget(Button2, 0, Qt::AlignHCenter);
    create->addStretch();

    DropPanel = new QWidget;
    auto* restore = new QVBoxLayout(DropPanel);
    restore->setContentsMargins(24, 16, 24, 16);
    AddLabel(restore, QStringLiteral("バックアップﾌｧｲﾙの読み込みを行います。"), true);
    AddLabel(restore, QStringLiteral("○Sorvane バックアップﾌｧｲﾙ(*.SVB)"));
    auto* target = new QFrame;
    target->setFrameShape(QFrame::Box);
    target->setStyleSheet(QStringLiteral("QFrame { border: 2px dashed #8aa4c8; background: #f4f8fd; }"
                                         "QLabel { border: none; background: transparent; }"));
    auto* targetLayout = new QVBoxLayout(target);
    auto* hint = new QLabel(QStringLiteral("ここに読み込むバックアップファイルをドラッグして下さい。"));
    hint->setAlignment(Qt::AlignCenter);
    targetLayout->addWidget(hint);
    restore->addWidget(target, 1);
    AddLabel(restore, QStringLiteral("※バックアップファイルを読み込む際、"), false, QColor(0xC0, 0, 0));
    AddLabel(restore, QStringLiteral("現状のデータは削除されます。御注意ください。"), false, QColor(0xC0, 0, 0));
    // The frame and its hint do not accept drops themselves, so a drag over them goes to
    // DropPanel, whose events this window sees in eventFilter.
    DropPanel->setAcceptDrops(true);
    DropPanel->installEventFilter(this);

    FPages->addWidget(Panel1);
    FPages->addWidget(DropPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    layout->addWidget(TabControl1);
    layout->addWidget(FPages, 1);

    connect(TabControl1, &QTabBar::currentChanged, this, &TfrmBackUp::TabControl1Change);
    connect(Button2, &QPushButton::clicked, this, &TfrmBackUp::Button2Click);
}

TfrmBackUp::~TfrmBackUp()
{
    // The panel is deleted later, as a child, by the base class. It is detached here, while this
    // object's own eventFilter still exists.
    if (DropPanel)
        DropPanel->removeEventFilter(this);
}

void TfrmBackUp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window hidden and shown again gets another show event; without the flag its tabs would be
    // added twice.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TfrmBackUp::FormShow()
{
    TabControl1->addTab(QStringLiteral("作成"));
    TabControl1->addTab(QStringLiteral("読み込み"));
    TabControl1Change(TabControl1->currentIndex());
    // What an extraction cut off left behind, and the data import's work file.
    const QString dbDir = FObjects ? FObjects->BackupSet().DBDir : QString();
    // Without program objects there is no folder name, and the removal below would then act on the
    // working directory.
    if (!dbDir.isEmpty()) {
        RemoveRestoreLeftovers(dbDir);
        // The name is joined without a separator, so DBDir has to end with one.
        QFile::remove(dbDir + QStringLiteral("Temp.VBK"));
    }
}

void TfrmBackUp::TabControl1Change(int index)
{
    // Only index 1 shows the restore page; 0, and the -1 of a bar without tabs, show the creation
    // page.
    FPages->setCurrentWidget(index == 1 ? DropPanel : Panel1);
}

void TfrmBackUp::Button2Click()
{
    AskAndCreateBackUp(this);
}

bool TfrmBackUp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DropPanel && event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        // A drag during a restore, or one without local files, is not accepted. Several files do
        // pass here, so that WMDropFiles can tell the user that only one is allowed.
        if (!FBusy && !DroppedFiles(enter->mimeData()).isEmpty())
            enter->acceptProposedAction();
        return true;
    }
    if (watched == DropPanel && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // The names are copied out now because the drop's data need not exist any more when the
        // timer fires.
        const QStringList files = DroppedFiles(drop->mimeData());
        drop->acceptProposedAction();
        // The drop ends first; the restore's boxes come from the event loop.
        QTimer::singleShot(0, this, [this, files] { WMDropFiles(files); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmBackUp::WMDropFiles(const QStringList& files)
{
    // FBusy is tested again because this runs later than the drag did, and a restore may have
    // begun in between.
    if (FBusy || !FObjects)
        return;
    if (files.size() != 1) {
        ShowWarning(bkmsg::OneFileOnly);
        return;
    }
    const QString path = files.first().trimmed();
    const TBackupSet set = FObjects->BackupSet();
    // The folder is checked before the backup is read, since it is the place whose files a restore
    // replaces.
    if (!IsDatabaseFolder(set.DBDir)) {
        ShowWarning(bkmsg::RestoreFailed + QStringLiteral("\r")
                    + msg::NotADatabaseFolder.arg(QDir::toNativeSeparators(set.DBDir)));
        return;
    }
    // The whole file is checked before the user is asked.
    TBackupContents contents;
    const TBackupStatus checked = ReadBackupFile(path, set, contents);
    // A refused file shows its own message alone; other failures get the general restore heading
    // in front of theirs.
    if (checked.Kind == TBackupStatus::Refused) {
        ShowWarning(checked.Message);
        return;
    }
    // Starting from the first result lets a failed read skip the body check and still be reported
    // by the branch below.
    TBackupStatus bodies = checked;
    if (checked) {
        TWaitCursor wait;
        bodies = CheckBackupBodies(path, contents);
    }
    if (!bodies) {
        ShowWarning(bkmsg::RestoreFailed + QStringLiteral("\r") + bodies.Message);
        return;
    }
    if (ShowConfirm(msg::Quoted(path) + bkmsg::ConfirmRestoreSuffix, mbYes | mbNo, mbNo) != mrYes)
        return;
    Restore(path);
}

// Extract runs while the data files are still open, so its failure needs no rollback and emits no
// signal. After CloseDataFiles a failure at any step, Swap, reopening or Commit, leads to RollBack
// and a second reopening.
void TfrmBackUp::Restore(const QString& path)
{
    FBusy = true;
    // Disabling the window stops clicks and keys; FBusy covers what needs no input here, such as a
    // queued drop or a close from the program.
    setEnabled(false);
    TBackupStatus s;
    bool started = true;
    {
        TWaitCursor wait;
        // Two steps are counted here, after Extract and after Swap, and the rest by the view while
        // the data files reopen: 10 start steps give a maximum of 12.
        const std::unique_ptr<IProgress> progress = UserDialogs().Progress(
            bkmsg::RestoreProgressCaption, bkmsg::RestoreProgressLabel, 2 + FObjects->StepCount());
        // The first callback, for messages, stays empty; only the steps move the bar.
        const TProgramObjects::TStartView view{{}, [&progress] { progress->IncValue(); }};
        TBackupRestore restore(FObjects->BackupSet(), path);
        s = restore.Extract();
        if (s) {
            progress->IncValue();
            // Nothing of the program may hold a data file while it is replaced.
            FObjects->CloseDataFiles();
            s = restore.Swap();
            if (s) {
                progress->IncValue();
                const QString failure = FObjects->ReopenDataFiles(view);
                s = failure.isEmpty()
                    ? restore.Commit()
                    : TBackupStatus::Failure(QStringLiteral("CreateBackUp"), bkmsg::ReopenFailed + failure);
                // A failed Commit comes after a successful reopening, so the files are open again
                // and must be closed before RollBack replaces them.
                if (!s)
                    FObjects->CloseDataFiles();
            }
            if (!s) {
                // The old data files come back, and the program goes on with them.
                restore.RollBack();
                // No view is passed, so this second reopening does not count on the bar again. An
                // empty answer means success.
                started = FObjects->ReopenDataFiles().isEmpty();
            }
            // The signal follows a rollback as well as a success, because the objects were made
            // again in both cases. It carries false only when the reopening after a rollback
            // failed.
            emit ProgramReopened(started);
        }
    }
    if (s)
        ShowInfo(bkmsg::RestoreDone);
    else
        ShowWarning(bkmsg::RestoreFailed + QStringLiteral("\r") + s.Message);
    setEnabled(true);
    FBusy = false;
}

void TfrmBackUp::closeEvent(QCloseEvent* event)
{
    // Restore goes on using this window's members, and the window is deleted on close, so a close
    // has to wait until it ends.
    if (FBusy) {
        event->ignore();
        return;
    }
    event->accept();
    // Opening this window disabled the system menu; it is enabled again here before the main menu
    // is asked to return.
    if (IMainFrame* frame = MainFrame()) {
        frame->MenuItemEnable();
        frame->MainMenuShow();
    }
}
