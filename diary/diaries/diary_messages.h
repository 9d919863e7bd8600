#pragma once

#include <QString>

// Texts of the diaries, their day menus and the dishes of a day. "\r" breaks the line in a
// message box.
namespace msg {

inline const QString DiaryRootName = QStringLiteral("ダイアリー");
inline const QString DiaryCaptionSuffix = QStringLiteral("ダイアリー");
inline const QString NewDiaryCaption = QStringLiteral("新規ダイアリー");
inline const QString DiaryEditPrefix = QStringLiteral("ダイアリー > ダイアリー作成：");
inline const QString DayMenuRootName = QStringLiteral("献立ダイアリー");
inline const QString DiarySavingCaption = QStringLiteral("保存処理中");
inline const QString DiarySavingLabel = QStringLiteral("しばらくお待ちください...");
inline const QString DayExistsAskOverwrite = QStringLiteral("には、既にデータが存在します。\r上書きしますか?");
// The diary name of a period's lines when the diary has none.
inline const QString UnnamedDiaryCalcName = QStringLiteral("新規給食対象");

// The diary window and its batch edit dialog.
inline const QString DiaryWindowCaption = QStringLiteral("ダイアリー");
inline const QString DayCaption = QStringLiteral("  日付 ：");
inline const QString GridLoading = QStringLiteral("      読み込み中・・・・");
inline const QString DetailListTitle = QStringLiteral("予定・実施　献立表");
inline const QString PeriodMenusSuffix = QStringLiteral("の献立");
inline const QString BatchSkipsOpenDay = QStringLiteral("は編集中のため、一括編集操作が出来ません。");
inline const QString BatchCaption = QStringLiteral("一括編集");
inline const QString DayOpenCannotPaste = QStringLiteral("は現在編集中のため貼り付けできません。");
// The choice of how to paste or drop onto days that hold menus.
inline const QString CopyModeCaption = QStringLiteral("確認");
inline const QString CopyModeQuestion = QStringLiteral(
    "指定した期間には既にデータが存在します。\rコピーの方法を選択してください。\r\r"
    "追　加・・・・・・既存のデータにコピー元データを追加\r"
    "上書き・・・・・・既存のデータをコピー元データと入れ替え\r"
    "キャンセル・・・・操作を中止する");
inline const QString CopyModeAdd = QStringLiteral("追 加");
inline const QString CopyModeOverwrite = QStringLiteral("上書き");
inline const QString CopyModeCancel = QStringLiteral("キャンセル");
// The personal diary window.
inline const QString SubjectCaption = QStringLiteral("分析対象：");
inline const QString SubjectListCaption = QStringLiteral("分析対象 : ");
inline const QString PeriodCaption = QStringLiteral("集計期間：");
// The diary library.
inline const QString DiaryLibraryCaption = QStringLiteral("ダイアリー");
inline const QString NewDiaryButton = QStringLiteral("ﾀﾞｲｱﾘｰ作成");
inline const QString DropDishHint = QStringLiteral("料理ファイルをドラッグできます");

// The windows that later parts of the program open (「…」はまだ利用できません。).
inline const QString DiaryWindowFunction = QStringLiteral("ダイアリー");
inline const QString ProvideMealDiaryFunction = QStringLiteral("給食用ダイアリー");
inline const QString DayMenuEditorFunction = QStringLiteral("献立作成");
inline const QString MenuFinderFunction = QStringLiteral("献立検索");

// Texts of this program's own safeguards.
inline const QString DayDishesUnreadable = QStringLiteral("%1\rの献立を読み込めませんでした。");
inline const QString DiaryNotSaved = QStringLiteral("ダイアリーを保存できませんでした。\r編集中の内容はそのまま残っています。");
inline const QString BatchDaysNotChanged = QStringLiteral("%1\rの献立を一括編集できませんでした。");

} // namespace msg
