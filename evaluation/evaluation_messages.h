#pragma once

#include <QString>

// Message texts of the evaluation windows.
namespace msg {

inline const QString NoCalcData = QStringLiteral("集計対象のデータが入力されていません。");
inline const QString CopiedToClipboard = QStringLiteral("クリップボードへコピーされました。");

// Texts of this program's own safeguards.
inline const QString DetailListUnreadable = QStringLiteral("明細表のデータを読み込めませんでした。");

} // namespace msg
