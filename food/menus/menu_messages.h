#pragma once

#include <QString>

// Texts of the menu documents and the dishes of a menu. "\r" breaks the line in a message box.
namespace msg {

inline const QString MenuLibraryCaption = QStringLiteral("献立ライブラリ");
inline const QString MenuEditCaption = QStringLiteral("献立作成:");
inline const QString NewMenuCaption = QStringLiteral("新規献立");
inline const QString MenuEditorFunction = QStringLiteral("献立作成");
inline const QString MealsRootName = QStringLiteral("食事");
inline const QString MealLibraryCaption = QStringLiteral("食事ライブラリ");

// The menu editor.
inline const QString AllMealsTab = QStringLiteral("全て");
inline const QString DaySumCaption = QStringLiteral("一日計");
inline const QString MealSumSuffix = QStringLiteral("計");
inline const QString ObjectsCount = QStringLiteral("個のオブジェクト");
inline const QString ConfirmRegisterDiary = QStringLiteral("ダイアリーへ登録します。よろしいですか？");
inline const QString UnregisteredMenuAskRegister =
    QStringLiteral("編集中の献立はダイアリーに登録されていません。\r登録して終了しますか?");

// Texts of this program's own safeguards.
inline const QString MenuDishesUnreadable = QStringLiteral("%1\rの料理を読み込めませんでした。");
inline const QString MenuNotSaved = QStringLiteral("献立を保存できませんでした。\r編集中の内容はそのまま残っています。");
inline const QString MenuFileUnknownRecord = QStringLiteral("献立ファイルにない種類のデータが含まれています。");
inline const QString MenuFileMenuCount = QStringLiteral("献立のデータが1件ではありません。");
inline const QString MenuFileDoubledDish = QStringLiteral("同じ料理のデータが2件以上あります。");
inline const QString MenuFileUnknownMeal = QStringLiteral("登録されていない食事の料理があります。");
inline const QString MenuFileLineWithoutDish = QStringLiteral("料理のない材料のデータがあります。");

// The menu's name as an export names it in its refusal; %1 is the name.
inline const QString MenuNameText = QStringLiteral("献立名「%1」");

} // namespace msg
