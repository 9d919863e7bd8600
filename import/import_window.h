#pragma once

#include "core/user_dialogs.h"
#include "import/backup_volumes.h"
#include "import/foreign_import.h"
#include "import/old_backup_import.h"
#include "import/work_tables.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The import window "外部データの取り込み": the one place where data from outside the
// installation enters it. It takes one dropped file at a time: the volumes of the previous
// version's backup (joined and split by TBackupVolumes, then imported by TOldBackupImport), or
// the other food-service system's database "vosk.mdb". It opens only after every other window
// closed, with "システム" disabled; closing it enables "システム" again and shows the main menu.
// It cannot be closed while it copies volumes or imports.
class TConvFrm : public QWidget, public IImportProgress {
    Q_OBJECT
public:
    explicit TConvFrm(QWidget* parent = nullptr);
    ~TConvFrm() override;

    // What was dropped last: the name part of a backup volume (before its first point, used in
    // the prompts for the next volume), or the full path of the other system's database.
    QString FileName;
    // True while an import runs.
    bool Converting = false;
    // The backup volumes taken so far (see TBackupVolumes).
    QString FileCode() const { return FVolumes.FileCode(); }
    int FileNo() const { return FVolumes.FileNo(); }
    qint64 FileSize() const { return FVolumes.FileSize(); }
    QString DivCode() const { return FVolumes.DivCode(); }

    // The stores an import rebuilds after its commit: the program's own unless replaced.
    TImportStores Stores = ProgramImportStores();

    // Routes dropped files: one file only; "vosk.mdb" (in any letter case) offers the other
    // system's import, a file named "….accdb" is told that its format is too new, anything else
    // is taken as the next backup volume. Ignored while a copy or an import runs.
    void DropFiles(const QStringList& paths);

    // The backup volume dropped last: checks its header (telling the user why a volume of
    // another set or out of order is refused), appends its data, splits the backup once the
    // last volume is in. Each tells the user when it fails.
    virtual bool CheckBackupHeader();
    virtual bool AppendBackupVolume(const QString& Path);
    virtual bool SplitBackupWork();
    // Imports the chosen data of the previous version's backup.
    virtual bool ImportOldBackup();
    // Imports the chosen data of the other system's database FileName. Both keep the import's
    // notes of rows left out or altered, which the end message lists instead of a plain success,
    // and its reason for refusing the data, which the failure message gives.
    virtual bool ImportForeignDB();

    // The progress window of an import.
    void OpenProgress() override;
    void SetProgress(const QString& Text, int Max) override;
    void StepProgress() override;
    void CloseProgress() override;

    // The names of the check boxes that the edition `programCode` does not offer.
    static QStringList DisabledChoices(const QString& programCode);

    QFrame* DropPanel;
    QLabel *Label1, *Label3, *Label8, *Label4;
    QFrame* SelectPanel;
    QLabel *Path, *Label5;
    QCheckBox *CheckBox1, *CheckBox3, *CheckBox2;
    QPushButton *Button1, *Button2;
    QFrame* SelectPanelVosk;
    QLabel *Label6, *Label2, *Label9, *Label7;
    QCheckBox *CheckBox4, *CheckBox6, *CheckBox5, *CheckBox7;
    QPushButton *Button3, *Button4;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Build();
    // The leftovers of an earlier run are removed from the database folder.
    void FormCreate();
    // The choices the edition does not offer are disabled and unchecked.
    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // Runs an import behind the hourglass, tells its outcome and leaves the panel closable only.
    void RunImport(const std::function<bool()>& import, QPushButton* closeButton);
    void DropBackupVolume();
    void ShowPanel(QFrame* panel);
    bool Busy() const { return Converting || FCopying; }

    TBackupVolumes FVolumes;
    // What the last import left out or altered, and why it refused its data (see
    // TImportStatements).
    QStringList FNotes;
    QString FRefusal;
    QString FDroppedPath;
    bool FCopying = false;
    bool FShown = false;
    std::unique_ptr<IProgress> frmPro;
};
