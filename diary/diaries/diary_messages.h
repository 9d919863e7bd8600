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

// The windows that later parts of the program open (「…」はまだ利用できません。).
inline const QString DiaryWindowFunction = QStringLiteral("ダイアリー");
inline const QString ProvideMealDiaryFunction = QStringLiteral("給食用ダイアリー");
inline const QString DayMenuEditorFunction = QStringLiteral("献立作成");

// Texts of this program's own safeguards.
inline const QString DayDishesUnreadable = QStringLiteral("%1\rの献立を読み込めませんでした。");

} // namespace msg
