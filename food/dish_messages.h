#pragma once

#include <QString>

// Texts of the dish documents, the dish library and the dish finder. "\r" breaks the line in a
// message box.
namespace msg {

inline const QString DishLibraryCaption = QStringLiteral("料理ライブラリ");
inline const QString DishFinderCaption = QStringLiteral(" > 料理検索");
inline const QString NewDishCaption = QStringLiteral("新規料理");
inline const QString DishEditCaption = QStringLiteral("料理作成:");
inline const QString DishEditorFunction = QStringLiteral("料理作成");

// Texts of this program's own safeguards.
inline const QString DishLinesUnreadable = QStringLiteral("%1\rの材料を読み込めませんでした。");
inline const QString OtherProgramFile = QStringLiteral(
    "%1\rは、このプログラムで作成されたファイルではないため、\r読み込むことが出来ません。");
inline const QString DishImportFailed = QStringLiteral("%1\rを取り込めませんでした。");
inline const QString DishFileCut = QStringLiteral("ファイルが途中で切れています。");
inline const QString DishFileUnknownRecord = QStringLiteral("料理ファイルにない種類のデータが含まれています。");
inline const QString DishFileDishCount = QStringLiteral("料理のデータが1件ではありません。");
inline const QString DishFileText = QStringLiteral("文字のデータが壊れています。");
inline const QString DishFileNotFinite = QStringLiteral("数値でない量があります。");
inline const QString DishFileNinzu = QStringLiteral("人数が1～99の範囲にありません。");
inline const QString DishFileUnknownIngredient = QStringLiteral("材料データに含まれない材料が使われています。");
inline const QString DishExportSortRange = QStringLiteral("材料の数が多すぎるため、並び順を記録できません。");

} // namespace msg
