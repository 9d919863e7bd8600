/*
 * Defines the shared user-visible texts once, as inline constants, so that the source files
 * including them use the same objects. Some texts are complete sentences, some are tails that need
 * a name in front, and some hold the markers %1 and %2, to be filled with QString::arg before
 * display. Quoted() prepares a name for the tails.
 */
#pragma once

#include <QString>

// Message texts that several windows share. "\r" breaks the line in a message box.
namespace msg {

inline const QString Quote = QStringLiteral("\"");
// A tail that opens with the particle は, so it makes a sentence only after a name.
inline const QString NowEditingCannotDelete = QStringLiteral("は現在編集中のため削除できません。");
inline const QString ConfirmSave = QStringLiteral("保存します。よろしいですか？");
inline const QString UnsavedAskSave = QStringLiteral("編集中の内容は保存されていません。\r保存して終了しますか?");
// Also a tail, opening with を: what is to be deleted goes in front.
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
// Brings its own 「」 around %1, so pass the bare name, not the result of Quoted().
inline const QString NotAvailableYet = QStringLiteral("「%1」はまだ利用できません。");

// Why a start or an exit could not go on; %1 names the folder or file, %2 says the cause.
inline const QString NoDatabaseFolderSetting =
    QStringLiteral("データベースフォルダが設定されていません。\r（設定ファイル %1）");
// This text and the next three have %1 alone; a second arg() call would find no marker and make Qt
// log a warning.
inline const QString DatabaseFolderMissing = QStringLiteral("データベースフォルダ %1 が見つかりません。");
inline const QString NotADatabaseFolder = QStringLiteral("フォルダ %1 にはSorvaneのデータベースがありません。");
inline const QString DatabaseFileMissing = QStringLiteral("データベースファイル %1 が見つかりません。");
inline const QString DatabaseFileDamaged = QStringLiteral("データベースファイル %1 が壊れています。");
// Fill both markers in one arg(file, cause) call: with chained calls, a marker-like "%1" inside
// the file name would be replaced by the second call.
inline const QString DatabaseFileFailed = QStringLiteral("データベースファイル %1 を開けません。\r%2");
inline const QString TableUnreadable = QStringLiteral("%1 を読み込めません。\r%2");
inline const QString LockCannotBeCreated = QStringLiteral("ロックファイル %1 を作成できません。\r%2");
inline const QString LogNotWritable = QStringLiteral("エラーログ %1 に書き込めません。");
// The causes.
inline const QString CauseNoPermission = QStringLiteral("書き込みの権限がありません。");
inline const QString CauseDiskFull = QStringLiteral("ディスクの空き容量が足りません。");
inline const QString CauseReadWrite = QStringLiteral("ファイルの読み書きでエラーが発生しました。");
inline const QString CauseBusy = QStringLiteral("他のプログラムが使用しています。");
inline const QString CauseCannotOpen = QStringLiteral("ファイルを開けません。");
inline const QString CauseDamaged = QStringLiteral("ファイルが壊れています。");
// Names both permission and free space, so it suits a failed write whose exact reason is unknown.
inline const QString CauseFolderNotWritable =
    QStringLiteral("フォルダに書き込めません。書き込みの権限とディスクの空き容量を確認してください。");
inline const QString CauseOther = QStringLiteral("データベースのエラーです。");
// A recalculation of prepared amounts that did not go through stays pending.
inline const QString RecalcFailed = QStringLiteral(
    "材料の廃棄率・重量変化率の変更を、料理・献立の準備量に反映できませんでした。\r"
    "変更は残っているので、次に材料データを閉じるときか次回の起動時に、もう一度反映します。");

// "name" は現在編集中のため削除できません。
inline QString Quoted(const QString& name) { return Quote + name + Quote; }

} // namespace msg
