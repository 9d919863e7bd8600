#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QSvgWidget;

// The splash window shown while the program starts: pictures and a progress bar. The start-up
// texts go to a label that the layout keeps hidden. The caller shows it.
class TfrmTitle : public QWidget {
    Q_OBJECT
public:
    TfrmTitle();
    virtual void ShowMessage(const QString& mes);
    void SetMax(int max);
    void Step();
    QString Message() const;

protected:
    // The picture under the banner and where it stands: an edition names its own, and only the
    // picture shown is ever loaded.
    TfrmTitle(const QString& productPicture, const QRect& productGeometry);

    QLabel* lblMessage;
    QLabel* Label1;
    QSvgWidget* Image1;
    QSvgWidget* Image2;
    QProgressBar* Prog;
};

// This edition's splash: the notice line at the top right and the edition's own picture.
class TfrmRKVTitle : public TfrmTitle {
    Q_OBJECT
public:
    TfrmRKVTitle();
};
