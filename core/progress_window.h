#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class TBusyPicture;

// The progress window of long jobs: a message line, a small animated picture and a bar.
// Shown as soon as it is created; the caller advances it and deletes it when done.
class TProgres : public QDialog {
    Q_OBJECT
public:
    explicit TProgres(QWidget* owner);
    ~TProgres() override;

    void SetFormCaption(const QString& caption);
    void SetLabelCaption(const QString& caption);
    void SetMaxValue(int value);
    void IncValue();
    void ResetVal();
    int GetValue() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* Label1;
    TBusyPicture* Image1;
    QProgressBar* ProgrBar;
};
