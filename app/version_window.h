#pragma once

#include <QDialog>

class QLabel;

// The product information window "製品・サポート情報". The maker's contact details are settings of
// the installation (machine settings SupportWeb, SupportMail, SupportTel, SupportFax).
class TfrmVersion : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVersion(QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;

    QLabel* strVersion;
    QLabel* lblEdition;
};

class TfrmRKVVersion : public TfrmVersion {
    Q_OBJECT
public:
    explicit TfrmRKVVersion(QWidget* owner);
};
