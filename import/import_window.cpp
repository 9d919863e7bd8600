/*
 * Takes a dropped file to a finished import. dropEvent queues DropFiles, which shows the choices
 * for a vosk.mdb at once, while backup volumes are checked and appended one drop at a time until
 * the set is complete and can be split. A start button then goes through RunImport, which runs the
 * import with this window as its progress display and reports from FNotes and FRefusal. Events are
 * processed during the work, so Converting and FCopying mark the running jobs, and the drop and
 * close handlers test Busy() first.
 */
#include "import/import_window.h"

#include "controls/fonts.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/main_frame.h"
#include "core/wait_cursor.h"
#include "import/import_messages.h"
#include "windows/window_placement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

namespace {

// The windows repaint while a long job runs; user input waits, so nothing can start twice.
void KeepWindowsAlive()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Without the application object the result is empty, which FormCreate takes as a sign to delete
// nothing. File names are appended directly, so a directory must end in its separator.
QString DBDirectory()
{
    return Sorvane ? Sorvane->DBDirectry() : QString();
}

// Every panel gets the same rectangle, so they lie on top of each other and ShowPanel decides
// which one is seen.
QFrame* Panel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setGeometry(16, 24, 353, 217);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

QLabel* Label(QWidget* panel, const QString& name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, panel);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QCheckBox* CheckBox(QWidget* panel, const QString& name, const QString& text, const QPoint& at)
{
    auto* box = new QCheckBox(text, panel);
    // FormShow finds the box by this name, so it must agree with the strings in DisabledChoices.
    box->setObjectName(name);
    box->setGeometry(QRect(at, QSize(140, 20)));
    // Everything is chosen at the start; FormShow later clears what the program does not offer.
    box->setChecked(true);
    return box;
}

QPushButton* Button(QWidget* panel, const QString& name, const QString& text, int left)
{
    auto* button = new QPushButton(text, panel);
    button->setObjectName(name);
    button->setGeometry(left, 176, 97, 25);
    return button;
}

} // namespace

TConvFrm::TConvFrm(QWidget* parent) : QWidget(parent), FVolumes(DBDirectory(), KeepWindowsAlive)
{
    setObjectName(QStringLiteral("ConvFrm"));
    setWindowTitle(msg::ImportCaption);
    setFont(DesignFont(QStringLiteral("Tahoma"), 9));
    setFixedSize(387, 260);
    setAcceptDrops(true);
    Build();
    FormCreate();
    RegisterWindow(this, windowTitle());
}

TConvFrm::~TConvFrm()
{
    UnregisterWindow(this);
}

void TConvFrm::Build()
{
    DropPanel = Panel(this);
    DropPanel->setObjectName(QStringLiteral("DropPanel"));
    Label1 = Label(DropPanel, QStringLiteral("Label1"), QStringLiteral("以下のデータを取り込むことができます。"),
                   QRect(16, 20, 321, 18));
    Label3 = Label(DropPanel, QStringLiteral("Label3"), QStringLiteral("○Sorvane VerA　以降 (*.V01)"), QRect(32, 56, 305, 18));
    Label8 = Label(DropPanel, QStringLiteral("Label8"), QStringLiteral("○給食管理システム　Quenlor Ver2.0以降 (Vosk.mdb)"),
                   QRect(32, 82, 305, 18));
    Label4 = Label(DropPanel, QStringLiteral("Label4"), QStringLiteral("ここに取り込みたいデータをドラッグして下さい。"),
                   QRect(16, 160, 321, 18));

    SelectPanel = Panel(this);
    SelectPanel->setObjectName(QStringLiteral("SelectPanel"));
    Path = Label(SelectPanel, QStringLiteral("Path"), {}, QRect(16, 8, 321, 44));
    Path->setWordWrap(true);
    Path->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label5 = Label(SelectPanel, QStringLiteral("Label5"), QStringLiteral("取り込むデータを選択します。"), QRect(16, 60, 321, 18));
    CheckBox1 = CheckBox(SelectPanel, QStringLiteral("CheckBox1"), QStringLiteral("料理データ"), {48, 86});
    CheckBox3 = CheckBox(SelectPanel, QStringLiteral("CheckBox3"), QStringLiteral("献立グループ"), {48, 110});
    CheckBox2 = CheckBox(SelectPanel, QStringLiteral("CheckBox2"), QStringLiteral("個人情報"), {48, 134});
    Button1 = Button(SelectPanel, QStringLiteral("Button1"), QStringLiteral("取り込み開始"), 72);
    Button2 = Button(SelectPanel, QStringLiteral("Button2"), QStringLiteral("中　止"), 184);

    SelectPanelVosk = Panel(this);
    SelectPanelVosk->setObjectName(QStringLiteral("SelectPanelVosk"));
    Label6 = Label(SelectPanelVosk, QStringLiteral("Label6"), {}, QRect(16, 8, 321, 32));
    Label6->setWordWrap(true);
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2 = Label(SelectPanelVosk, QStringLiteral("Label2"), QStringLiteral("変換には数十分を要する場合があります。"),
                   QRect(16, 44, 321, 18));
    Label9 = Label(SelectPanelVosk, QStringLiteral("Label9"), QStringLiteral("充分な作業時間を確保して、開始してください。"),
                   QRect(16, 62, 321, 18));
    Label7 = Label(SelectPanelVosk, QStringLiteral("Label7"), QStringLiteral("取り込むデータを選択します。"), QRect(16, 88, 321, 18));
    CheckBox4 = CheckBox(SelectPanelVosk, QStringLiteral("CheckBox4"), QStringLiteral("料理キャビネット"), {40, 112});
    CheckBox6 = CheckBox(SelectPanelVosk, QStringLiteral("CheckBox6"), QStringLiteral("献立キャビネット"), {40, 136});
    CheckBox5 = CheckBox(SelectPanelVosk, QStringLiteral("CheckBox5"), QStringLiteral("食事・食数"), {192, 112});
    CheckBox7 = CheckBox(SelectPanelVosk, QStringLiteral("CheckBox7"), QStringLiteral("取引先"), {192, 136});
    Button3 = Button(SelectPanelVosk, QStringLiteral("Button3"), QStringLiteral("取り込み開始"), 72);
    Button4 = Button(SelectPanelVosk, QStringLiteral("Button4"), QStringLiteral("中　止"), 184);

    connect(Button1, &QPushButton::clicked, this, &TConvFrm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TConvFrm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TConvFrm::Button3Click);
    // Both cancel buttons share Button2Click; after an import the same button carries the closing
    // text that RunImport gives it.
    connect(Button4, &QPushButton::clicked, this, &TConvFrm::Button2Click);
    ShowPanel(DropPanel);
}

// Removes the working files that an earlier window may have left. An empty directory has to end
// the method, because the bare names would otherwise be deleted from the current directory.
void TConvFrm::FormCreate()
{
    Converting = false;
    const QString dir = DBDirectory();
    if (dir.isEmpty())
        return;
    // A missing file is no error.
    for (const char* name : {"Temp.VBK", "SVdata.mdb", "SVZmst.mdb", "SVInport.mdb"})
        QFile::remove(dir + QLatin1String(name));
}

// The names are those of the check boxes on both choice panels. "SVB" keeps only CheckBox4 of the
// seven; a code not listed here, the empty one included, keeps them all.
QStringList TConvFrm::DisabledChoices(const QString& programCode)
{
    if (programCode == QLatin1String("SVB")) {
        return {QStringLiteral("CheckBox1"), QStringLiteral("CheckBox2"), QStringLiteral("CheckBox3"),
                QStringLiteral("CheckBox6"), QStringLiteral("CheckBox5"), QStringLiteral("CheckBox7")};
    }
    if (programCode == QLatin1String("SVA") || programCode == QLatin1String("SVD"))
        return {QStringLiteral("CheckBox5"), QStringLiteral("CheckBox7")};
    if (programCode == QLatin1String("SVC"))
        return {QStringLiteral("CheckBox2")};
    return {};
}

void TConvFrm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again when a hidden window is shown, but the choices are set up only once.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TConvFrm::FormShow()
{
    for (const QString& name : DisabledChoices(Sorvane ? Sorvane->ProgramCode() : QString())) {
        if (auto* box = findChild<QCheckBox*>(name)) {
            box->setEnabled(false);
            // Disabling alone would not be enough: the imports read isChecked(), which a disabled
            // box still answers with its old state.
            box->setChecked(false);
        }
    }
}

void TConvFrm::closeEvent(QCloseEvent* event)
{
    // A close while volumes are copied or data is imported is refused without a word.
    if (Busy()) {
        event->ignore();
        return;
    }
    event->accept();
    // Reached only when the close is accepted, so the main menu comes back once the window really
    // goes. The main frame may be absent.
    if (IMainFrame* frame = MainFrame()) {
        frame->MenuItemEnable();
        frame->MainMenuShow();
    }
}

void TConvFrm::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (Busy() || !mime->hasUrls())
        return;
    // One entry that is not a local file turns the whole drag away. The number of files is left to
    // DropFiles, which can tell the user about it.
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            return;
    }
    event->acceptProposedAction();
}

void TConvFrm::dropEvent(QDropEvent* event)
{
    if (Busy() || !event->mimeData()->hasUrls())
        return;
    // The paths are copied out here because the event no longer exists when the queued call runs.
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        paths << url.toLocalFile();
    event->acceptProposedAction();
    // The drop is released before anything is asked, so the program the files came from is
    // not held while a message box waits.
    QMetaObject::invokeMethod(this, [this, paths] { DropFiles(paths); }, Qt::QueuedConnection);
}

void TConvFrm::DropFiles(const QStringList& paths)
{
    // Tested again because the call was queued: a job may have started since the drop, and its
    // event processing can deliver this call in the middle of the work.
    if (Busy() || paths.isEmpty())
        return;
    if (paths.size() > 1) {
        ShowInfo(msg::DropOneFile);
        return;
    }
    FDroppedPath = paths.first();
    Path->setText(FDroppedPath);
    const QString filePart = QFileInfo(FDroppedPath).fileName();
    const qsizetype point = filePart.indexOf(QLatin1Char('.'));
    // The name ends at the first point: "backup.V02" gives "backup", and "a.b.V01" gives "a". A
    // name without a point gives an empty text. The prompts for the next volume are built from it.
    FileName = point < 0 ? QString() : filePart.left(point);
    if (filePart.compare(QLatin1String("vosk.mdb"), Qt::CaseInsensitive) == 0) {
        Label6->setText(Path->text());
        // For this database FileName holds the full path instead, since ImportForeignDB passes it
        // to the import as the file to open.
        FileName = FDroppedPath;
        ShowPanel(SelectPanelVosk);
        return;
    }
    // Tested before the volume header is read, so the user learns that the format is the reason
    // and not merely that the file is unreadable.
    if (QFileInfo(filePart).suffix().compare(QLatin1String("accdb"), Qt::CaseInsensitive) == 0) {
        ShowError(msg::NewerAccessFile.arg(filePart));
        return;
    }
    DropBackupVolume();
}

void TConvFrm::DropBackupVolume()
{
    if (!CheckBackupHeader()) {
        ShowError(msg::DroppedFileUnreadable);
        return;
    }
    // Appending comes only after the header was accepted, so a volume of another set or with the
    // wrong number does not get into the joined data.
    if (!AppendBackupVolume(FDroppedPath))
        return;
    if (FVolumes.Complete()) {
        // The choices appear only when the split succeeded; otherwise the drop panel stays in
        // view.
        if (SplitBackupWork())
            ShowPanel(SelectPanel);
        return;
    }
    // The name asked for uses the stem of the volume just dropped, so it fits when the files of a
    // set share one stem.
    ShowInfo(msg::NextVolume + msg::VolumeName(FileName, FVolumes.ExpectedNo()) + msg::DropNextVolumeEnd);
}

bool TConvFrm::CheckBackupHeader()
{
    switch (FVolumes.CheckBackupHeader(FDroppedPath)) {
    case TBackupVolumes::THeaderCheck::Accepted:
        return true;
    case TBackupVolumes::THeaderCheck::OtherSet:
        ShowError(msg::VolumeOfAnotherSet);
        return false;
    case TBackupVolumes::THeaderCheck::Damaged:
        ShowError(msg::VolumeDamaged);
        return false;
    case TBackupVolumes::THeaderCheck::WrongNumber:
        ShowInfo(msg::WrongVolumeNumber + msg::NextVolume + msg::VolumeName(FileName, FVolumes.ExpectedNo())
                 + msg::DropVolumeEnd);
        return false;
    case TBackupVolumes::THeaderCheck::Unreadable:
        break;
    }
    return false;
}

bool TConvFrm::AppendBackupVolume(const QString& Path)
{
    // Up only while the volume is read; it is taken down before the warning, so the open message
    // box does not count as copying.
    FCopying = true;
    const bool ok = FVolumes.AppendBackupVolume(Path);
    FCopying = false;
    if (!ok)
        ShowWarning(msg::VolumeReadFailed);
    return ok;
}

bool TConvFrm::SplitBackupWork()
{
    FCopying = true;
    const TBackupVolumes::TSplit split = FVolumes.SplitBackupWork();
    FCopying = false;
    // An incomplete set gets its own message, as the user may still have volumes to drop; both
    // outcomes return false.
    if (split == TBackupVolumes::TSplit::Incomplete)
        ShowWarning(msg::BackupIncomplete);
    else if (split == TBackupVolumes::TSplit::Failed)
        ShowWarning(msg::BackupRestoreFailed);
    return split == TBackupVolumes::TSplit::Done;
}

void TConvFrm::ShowPanel(QFrame* panel)
{
    for (QFrame* p : {DropPanel, SelectPanel, SelectPanelVosk})
        p->setVisible(p == panel);
}

void TConvFrm::Button1Click()
{
    RunImport([this] { return ImportOldBackup(); }, Button2);
}

void TConvFrm::RunImport(const std::function<bool()>& import, QPushButton* closeButton)
{
    // Stays set until the result message has been answered, so the window still counts as busy
    // while that message is open.
    Converting = true;
    FNotes.clear();
    FRefusal.clear();
    bool ok = false;
    {
        // The inner block ends the wait cursor before a message box opens.
        const TWaitCursor wait;
        ok = import();
    }
    // A failure goes before the notes: those collected up to then are not shown here, only the
    // refusal's reason when there is one.
    if (!ok)
        ShowWarning(FRefusal.isEmpty() ? msg::ImportFailed : msg::ImportFailed + QLatin1Char('\r') + FRefusal);
    else if (FNotes.isEmpty())
        ShowInfo(msg::ImportDone);
    else
        ShowWarning(msg::ImportDoneWithNotes(FNotes));
    Converting = false;
    // The start button and the choices stay disabled: this panel does not start a second import.
    closeButton->setText(QStringLiteral("閉じる"));
    closeButton->setEnabled(true);
}

bool TConvFrm::ImportOldBackup()
{
    // The close button is disabled too, and RunImport enables it again at the end. Disabling does
    // not change the check marks, so they can be read afterwards.
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button2, CheckBox1, CheckBox2, CheckBox3})
        w->setEnabled(false);
    TOldBackupChoice choice;
    // The box numbers do not follow the order of the choices: CheckBox3 is the menus and CheckBox2
    // the persons.
    choice.Dishes = CheckBox1->isChecked();
    choice.Menus = CheckBox3->isChecked();
    choice.Parsons = CheckBox2->isChecked();
    TOldBackupImport import(*this);
    const bool ok = import.Run(choice, Stores);
    // The results are copied into the window because the import object ends with this method,
    // while RunImport reports after it.
    FNotes = import.Notes();
    FRefusal = import.Refusal();
    return ok;
}

void TConvFrm::Button2Click()
{
    CloseChildForm(this);
}

void TConvFrm::Button3Click()
{
    RunImport([this] { return ImportForeignDB(); }, Button4);
}

bool TConvFrm::ImportForeignDB()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Button3, Button4, CheckBox4, CheckBox6, CheckBox5, CheckBox7})
        w->setEnabled(false);
    TForeignChoice choice;
    choice.DishCabinets = CheckBox4->isChecked();
    choice.MenuCabinets = CheckBox6->isChecked();
    choice.Meals = CheckBox5->isChecked();
    choice.Dealers = CheckBox7->isChecked();
    TForeignDBImport import(*this);
    const bool ok = import.Run(FileName, choice, Stores);
    FNotes = import.Notes();
    FRefusal = import.Refusal();
    return ok;
}

void TConvFrm::OpenProgress()
{
    // The maximum of 1 only serves until SetProgress gives the real number of steps.
    frmPro = UserDialogs().Progress(msg::ImportProgressCaption, msg::ImportProgressMessage, 1);
}

// The stages of an import share one dialog, which starts over with each call. Without an open
// dialog the call does nothing.
void TConvFrm::SetProgress(const QString& Text, int Max)
{
    if (!frmPro)
        return;
    frmPro->ResetVal();
    frmPro->SetMaxValue(Max);
    frmPro->SetLabelCaption(Text);
}

void TConvFrm::StepProgress()
{
    if (frmPro)
        frmPro->IncValue();
    // Outside the test, so the windows repaint even when no dialog is open. The import's
    // statements step before they run, so one long statement still holds the windows until it
    // returns.
    KeepWindowsAlive();
}

void TConvFrm::CloseProgress()
{
    // Leaves frmPro empty, which SetProgress and StepProgress test, so a call that comes after
    // closing does not touch a dialog that is gone.
    frmPro.reset();
}
