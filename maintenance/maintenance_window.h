#pragma once

#include <QWidget>

class QLabel;
class TBusyPicture;

// The one window of a maintenance program: white, an animated picture and two lines that say
// what is going on. The window only shows that work goes on; the user cannot close it.
class TMaintenanceForm : public QWidget {
    Q_OBJECT
public:
    // A fixed dialog frame without the window menu and close button, or an ordinary window.
    enum class TFrame { Dialog, Ordinary };

    TMaintenanceForm(const QString& caption, const QString& line1, const QString& line2, TFrame frame);
    ~TMaintenanceForm() override;

    // Shows the window in the middle of the screen with its picture turning.
    void ShowWindow();
    // Puts the two lines and lets the window repaint.
    void SetLines(const QString& line1, const QString& line2);

    QLabel* Label1;
    QLabel* Label2;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TBusyPicture* Image1;
};
