#pragma once

#include <QString>

// Texts of the menu documents and the dishes of a menu. "\r" breaks the line in a message box.
namespace msg {

inline const QString MenuLibraryCaption = QStringLiteral("献立ライブラリ");
inline const QString MenuEditCaption = QStringLiteral("献立作成:");
inline const QString NewMenuCaption = QStringLiteral("新規献立");
inline const QString MenuEditorFunction = QStringLiteral("献立作成");
inline const QString MealsRootName = QStringLiteral("食事");

// Texts of this program's own safeguards.
inline const QString MenuDishesUnreadable = QStringLiteral("%1\rの料理を読み込めませんでした。");

} // namespace msg
