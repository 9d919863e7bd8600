#pragma once

#include <QString>

// Texts of the document stores, the internal clipboard and the library windows.
// "\r" breaks the line in a message box.
namespace msg {

inline const QString NewFolderName = QStringLiteral("新しいフォルダ");
inline const QString DeletingCaption = QStringLiteral("ファイル削除中");
inline const QString DeletingFileLabel = QStringLiteral("ファイルの削除中\u3000\u3000\u3000\u3000\u3000\u3000");
inline const QString DeletingFolderLabel = QStringLiteral("ファイルの削除中    \u3000\u3000\u3000\u3000");
inline const QString CopyingCaption = QStringLiteral("ファイルコピー中");
inline const QString MovingCaption = QStringLiteral("ファイル移動中");
inline const QString ConfirmDeleteFolder = QStringLiteral("とフォルダ内の全てのファイルを削除しますか？");
inline const QString FilesCount = QStringLiteral("個のファイル");
inline const QString ExportCaption = QStringLiteral("ファイルエクスポート");

inline const QString OlderVersionFile = QStringLiteral(
    " ドロップされたファイルは、古いバージョンのSorvane\rで作成されたファイルのため、読み込むことが出来ません。\r"
    " エクスポート元のプログラムをアップデートの後、再度ファ\rイルのエクスポート、当PCでのドロップ操作を行ってください。");
inline const QString NewerVersionFile = QStringLiteral(
    "\u3000ドロップされたファイルは、新しいバージョン\rのSorvaneで作成されたファイルのため、\r読み込むことが出来ません。\r"
    "\u3000最新のバージョンにアップデートの後、再度ド\rロップ操作を行ってください。");

// Texts of this program's own safeguards.
inline const QString PasteSourceGone = QStringLiteral("貼り付け元のファイルが見つかりません。\r削除されたファイルは貼り付けられません。");
inline const QString PasteNothing = QStringLiteral("貼り付けるファイルがありません。");
inline const QString PasteOtherKind = QStringLiteral("この種類のファイルは、ここには貼り付けられません。");
inline const QString ImportFailed = QStringLiteral(
    "%1\rの材料データを登録できませんでした。\rファイルの取り込みを中止しました。");
inline const QString ImportUnreadable = QStringLiteral("%1\rは読み込めないファイルです。");
inline const QString ExportFailed = QStringLiteral("%1\rのエクスポートに失敗しました。");

} // namespace msg
