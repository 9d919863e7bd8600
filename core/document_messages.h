/*
 * Holds the user-visible Japanese texts as inline constants, so every source file that includes
 * them shares one object per text. Some texts are complete messages, others are fragments that the
 * caller completes by joining a name or count to them or by filling %1 and %2.
 */
#pragma once

#include <QString>

// Texts of the document stores, the internal clipboard and the library windows.
// "\r" breaks the line in a message box.
namespace msg {

// Also the base of a numbered name: when it is taken, the store appends "[1]", then "[2]" and so
// on.
inline const QString NewFolderName = QStringLiteral("新しいフォルダ");
inline const QString DeletingCaption = QStringLiteral("ファイル削除中");
// The store appends the progress directly, as in "3 / 7", so the trailing wide spaces are what
// separates the words from the numbers.
inline const QString DeletingFileLabel = QStringLiteral("ファイルの削除中\u3000\u3000\u3000\u3000\u3000\u3000");
// Shown while the folders themselves are deleted. The words equal those of the file label; only
// the padding differs.
inline const QString DeletingFolderLabel = QStringLiteral("ファイルの削除中    \u3000\u3000\u3000\u3000");
inline const QString CopyingCaption = QStringLiteral("ファイルコピー中");
inline const QString MovingCaption = QStringLiteral("ファイル移動中");
// Starts with the particle "と", so it reads correctly only with a name put in front of it.
inline const QString ConfirmDeleteFolder = QStringLiteral("とフォルダ内の全てのファイルを削除しますか？");
// Needs a number in front, as in "5個のファイル".
inline const QString FilesCount = QStringLiteral("個のファイル");
inline const QString ExportCaption = QStringLiteral("ファイルエクスポート");

// The breaks are set by hand and can fall inside a word, so any change of wording means placing
// them again.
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
inline const QString PasteIntoCutFolder = QStringLiteral("切り取ったフォルダ自身やその中には貼り付けられません。");
// %1 stands alone on the first line, which leaves room for a long name.
inline const QString ImportFailed = QStringLiteral(
    "%1\rの材料データを登録できませんでした。\rファイルの取り込みを中止しました。");
inline const QString ImportUnreadable = QStringLiteral("%1\rは読み込めないファイルです。");
inline const QString OtherProgramFile = QStringLiteral(
    "%1\rは、このプログラムで作成されたファイルではないため、\r読み込むことが出来ません。");
// Why a dropped export file is unreadable: the line under ImportUnreadable.
inline const QString ExportFileCut = QStringLiteral("ファイルが途中で切れています。");
inline const QString ExportFileTooLarge = QStringLiteral("ファイルが大きすぎます。");
inline const QString ExportFileTooMany = QStringLiteral("この種類のファイルが持てる数より多くのデータがあります。");
inline const QString ExportFileText = QStringLiteral("文字のデータが壊れています。");
inline const QString ExportFileNotFinite = QStringLiteral("数値でない量があります。");
// The limit of 20 is written out here and in NameTooLong; both texts must change together with the
// limit that the checks use. Exactly 20 characters are still accepted.
inline const QString ExportFileName = QStringLiteral("名前が空か、20文字を超えています。");
inline const QString ExportFileUnknownIngredient = QStringLiteral("材料データに含まれない材料が使われています。");
inline const QString ExportFileIngredientCode = QStringLiteral("材料の食品番号が材料データと一致しません。");
inline const QString ExportFileNoIngredientCode = QStringLiteral("食品番号のない材料データがあります。");
// Concerns only entries that differ: the text does not object to the same ingredient appearing
// twice with equal content.
inline const QString ExportFileDoubledIngredient = QStringLiteral("同じ食品番号で内容の異なる材料データがあります。");
// The lower bound is included and the upper one is not: 0 is valid, 100 is refused.
inline const QString ExportFileRefuseRate = QStringLiteral("材料の廃棄率が0以上100未満ではありません。");
inline const QString ExportFileNegativeNutrient = QStringLiteral("材料の成分値に負の値があります。");
inline const QString ExportFileGroupCode = QStringLiteral("材料の区分・食品群・交換表の分類が正しくありません。");
inline const QString ExportFileUnitValue = QStringLiteral("材料の単位のコードまたは重量が正しくありません。");
inline const QString ExportFileDoubledUnit = QStringLiteral("同じコードで内容の異なる単位データがあります。");
// One text for both ends of the range, so the reader is not told which bound was broken.
inline const QString ExportFileLineAmount = QStringLiteral("材料の量が負か、大きすぎます。");
inline const QString ExportFileLineUnit = QStringLiteral("材料の単位データが含まれていません。");
// A name longer than a document keeps, typed or read: refused, never cut.
inline const QString NameTooLong = QStringLiteral("名前は20文字以内で入力してください。");
// %1 names the text (料理名, 料理メモ …), %2 lists its characters that CP932 cannot hold.
inline const QString ExportTextNotCp932 =
    QStringLiteral("%1に、ファイルに書き出せない文字（%2）があります。\r文字を変えてからエクスポートしてください。");
inline const QString ExportFailed = QStringLiteral("%1\rのエクスポートに失敗しました。");

} // namespace msg
