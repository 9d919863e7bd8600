#pragma once

// The backup window: its first page writes a backup file of every data file, its second restores
// the backup file dropped on it. It stands alone ("システム" is disabled while it is open), so no
// other window holds the data that a restore replaces; after a restore the program goes on with
// the restored data without a new start.

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class TProgramObjects;

class TfrmBackUp : public QWidget {
    Q_OBJECT
public:
    // `objects` are the program-wide objects that a restore closes and makes again.
    explicit TfrmBackUp(TProgramObjects* objects, QWidget* parent = nullptr);
    ~TfrmBackUp() override;

    QTabBar* TabControl1 = nullptr;
    QWidget* Panel1 = nullptr;   // "作成"
    QWidget* DropPanel = nullptr; // "読み込み"
    QPushButton* Button2 = nullptr;

    // "開　始": asks for the file name and writes the backup.
    void Button2Click();
    // Files dropped on the restore page: exactly one backup file is checked, confirmed and
    // restored.
    void WMDropFiles(const QStringList& files);

signals:
    // A restore has made the program-wide objects again: `started` is false when they could not
    // be made (the program is then in the state of a failed start).
    void ProgramReopened(bool started);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void TabControl1Change(int index);
    void Restore(const QString& path);

    TProgramObjects* FObjects;
    QStackedWidget* FPages = nullptr;
    bool FShown = false;
    bool FBusy = false;
};

// Asks for the name of a backup file (the save dialog "バックアップ作成", starting on the first
// removable medium), writes the backup and tells the user how it went; nothing when the dialog is
// cancelled. ".SVB" is appended unless the name ends with exactly ".SVB". The exit and the
// window's "開　始" use it.
void AskAndCreateBackUp(QWidget* parent);

// What asks for the file name: the save dialog, or what tests put in its place (nullptr puts the
// dialog back). It gets the initial folder and answers the chosen path, or "" when cancelled.
using TBackupFileChooser = std::function<QString(QWidget* parent, const QString& folder)>;
void SetBackupFileChooser(TBackupFileChooser chooser);
