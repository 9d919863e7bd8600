#pragma once

#include <QString>

// The texts of the backup file, its window and the restore. "\r" breaks the line in a message box.
namespace bkmsg {

// The edition a program code stands for; empty for a code of no edition.
QString EditionName(const QString& programCode);

// Refusals of a backup file written by another edition or version: %1 the file's edition, %2
// this program's; the version as Maj.Min.Rev of the file.
inline const QString OtherEdition =
    QStringLiteral("このファイルは「%1」のバックアップファイルです。\r本ソフトウェア「%2」へ読み込む事は出来ません。");
inline const QString NotABackup = QStringLiteral("このファイルは「%1」の\rバックアップファイルではありません。");
inline const QString OtherVersion =
    QStringLiteral("このファイルはバージョン%1.%2.%3のバックアップファイルです。\r本バージョンでは読み込むことが出来ません。");

// The window.
inline const QString Caption = QStringLiteral("バックアップ");
inline const QString SaveDialogTitle = QStringLiteral("バックアップ作成");
inline const QString SaveDialogFilter = QStringLiteral("バックアップファイル(*.SVB)");
inline const QString Extension = QStringLiteral(".SVB");
inline const QString OneFileOnly = QStringLiteral("ドロップするファイルは１個にしてください。");
inline const QString ConfirmRestoreSuffix = QStringLiteral("を読み込みます。よろしいですか？");
inline const QString RestoreDone = QStringLiteral("バックアップの読み込みが完了しました。");
inline const QString RestoreFailed = QStringLiteral("バックアップ読み込み中にエラーが発生しました。");
inline const QString RestoreProgressCaption = QStringLiteral("バックアップデータ復元");
inline const QString RestoreProgressLabel = QStringLiteral("データ量により数分かかる場合があります。");

// Why a backup or a restore could not go on (one line each; %1 names the file).
inline const QString DataFileUnreadable = QStringLiteral("データファイル %1 を読み込めません。");
inline const QString JournalLeft =
    QStringLiteral("データファイル %1 の書きかけの変更を元に戻せません。他のプログラムが使用していないか確認してください。");
inline const QString FileNotWritable = QStringLiteral("ファイル %1 を書き込めません。");
inline const QString BackupNotVerified = QStringLiteral("書き込んだバックアップファイル %1 を確認できませんでした。");
inline const QString BackupUnreadable = QStringLiteral("バックアップファイル %1 を読み込めません。");
inline const QString BadFileCount = QStringLiteral("バックアップファイルのファイル数（%1）が正しくありません。");
inline const QString BadEntryName = QStringLiteral("バックアップファイルに不正なファイル名「%1」が含まれています。");
inline const QString DoubledEntry = QStringLiteral("バックアップファイルにファイル「%1」が2回含まれています。");
inline const QString BadEntry = QStringLiteral("バックアップファイルの「%1」の大きさかチェック値が正しくありません。");
inline const QString LengthMismatch =
    QStringLiteral("バックアップファイルの長さが一覧と合いません。ファイルが壊れているか、途中で切れています。");
inline const QString BodyChanged = QStringLiteral("バックアップファイルの「%1」が壊れています（内容が作成時と一致しません）。");
inline const QString BodyNotADatabase = QStringLiteral("バックアップファイルの「%1」はデータベースではありません。");
inline const QString StagingFailed = QStringLiteral("データベースフォルダ %1 に作業用のファイルを作成できません。");
inline const QString SwapFailed = QStringLiteral("データファイル %1 を置き換えられません。");
inline const QString RollBackFailed =
    QStringLiteral("データファイル %1 を元に戻せません。次回の起動時にもう一度元に戻します。");
inline const QString ReopenFailed = QStringLiteral("読み込んだデータで再開できないため、元のデータに戻しました。");

} // namespace bkmsg
