#pragma once

#include "core/user_dialogs.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class TBusyPicture;

// The progress window of long jobs: a message line, a small animated picture and a bar.
// Shown as soon as it is created; the caller advances it and deletes it when done. Jobs get it
// through UserDialogs().Progress.
class TProgres : public QDialog, public IProgress {
    Q_OBJECT
public:
    explicit TProgres(QWidget* owner);
    ~TProgres() override;

    void SetFormCaption(const QString& caption);
    void SetLabelCaption(const QString& caption) override;
    void SetMaxValue(int value) override;
    void IncValue() override;
    void ResetVal() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* Label1;
    TBusyPicture* Image1;
    QProgressBar* ProgrBar;
};
