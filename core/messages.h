#pragma once

#include <QString>

// Message texts that several windows share. "\r" breaks the line in a message box.
namespace msg {

inline const QString Quote = QStringLiteral("\"");
inline const QString NowEditingCannotDelete = QStringLiteral("は現在編集中のため削除できません。");
inline const QString ConfirmSave = QStringLiteral("保存します。よろしいですか？");
inline const QString UnsavedAskSave = QStringLiteral("編集中の内容は保存されていません。\r保存して終了しますか?");
inline const QString ConfirmDeleteSuffix = QStringLiteral("を削除します。よろしいですか？");
inline const QString NoDataInPeriod = QStringLiteral("指定された期間にデータは存在しませんでした。");

inline const QString AlreadyRunning = QStringLiteral("すでに起動しています。2つ同時には起動できません。");
inline const QString StartFailed = QStringLiteral(
    "起動時にエラーが発生しました。\r再起動するか、バックアップデータの読み込みを行ってください。\r"
    "解決しない場合はサポートセンターへお問い合わせください。");
inline const QString ConfirmExit = QStringLiteral("Sorvaneを終了します。\rよろしいですか？");
inline const QString AskBackup = QStringLiteral("バックアップ（保全用予備データ）を作成しますか？");
inline const QString BackupDone = QStringLiteral("バックアップの作成が完了しました。");
inline const QString BackupFailed = QStringLiteral("バックアップ作業中にエラーが発生しました。");
inline const QString CloseAllWindows = QStringLiteral("この操作をするためには、全ての画面を閉じる必要があります。\rよろしいですか？");
inline const QString NotAvailableYet = QStringLiteral("「%1」はまだ利用できません。");

// "name" は現在編集中のため削除できません。
inline QString Quoted(const QString& name) { return Quote + name + Quote; }

} // namespace msg
