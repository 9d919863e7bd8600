#pragma once

// The period dialogs. Both write only CStart and CEnd of the caller's TCalcFlags.
// - TPeriod "範囲設定": a start and an end date. "O K" (mrOk) and, when asked for,
//   "クリップボードへコピー" (mrYes) take the two dates into the record and close unless the
//   end is before the start ("終了日の日付は、開始日以降になるように指定して下さい。"); an entry
//   that fails its check stops there with the date edit's message. "キャンセル" gives mrCancel.
// - TPeriod2 "貼付範囲設定": only the start; the length comes from the period passed in, and
//   the end date is shown as the start moves. "貼り付け" gives mrYes with CEnd = CStart + Days.
// The caller runs exec() and reads its result.

#include "core/types.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TplDateEdit;

class TPeriod : public QDialog {
    Q_OBJECT
public:
    TPeriod(QWidget* owner, TCalcFlags& Flags, bool ForClip);

    TplDateEdit* plDateEdit1 = nullptr;
    TplDateEdit* plDateEdit2 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

public slots:
    void reject() override;

protected:
    TCalcFlags& FFlags;

private:
    void Check(int result);
};

class TPeriod2 : public TPeriod {
    Q_OBJECT
public:
    TPeriod2(QWidget* owner, TCalcFlags& Flags);

    QLabel* Label2 = nullptr;
    int Days = 0;

private:
    void ShowEnd();
    void Paste();
};
