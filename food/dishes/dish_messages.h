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

// The dish editor.
inline const QString DishSaveButton = QStringLiteral("保存");
inline const QString DishRegisterButton = QStringLiteral("料理登録");
inline const QString EnterDishName = QStringLiteral("ファイル名を入力してください。");
inline const QString EnterNinzu = QStringLiteral("人数を入力してください。");
inline const QString NinzuNotNumber = QStringLiteral("人数に数値を入力してください。");
inline const QString NinzuBelowOne = QStringLiteral("人数に1人以上の数値を入力してください。");
inline const QString NoIngredientLine = QStringLiteral("材料が一件も入力されていません。");
inline const QString ConfirmRegisterDish = QStringLiteral("献立へ登録します。よろしいですか？");
inline const QString UnregisteredAskRegister = QStringLiteral("編集中の料理は献立に登録されていません。\r登録して終了しますか?");
inline const QString MemoPage = QStringLiteral("メモ");
inline const QString MemoPageFilled = QStringLiteral("メモ*");

// Texts of this program's own safeguards.
inline const QString DishLinesUnreadable = QStringLiteral("%1\rの材料を読み込めませんでした。");
inline const QString DishImportFailed = QStringLiteral("%1\rを取り込めませんでした。");
inline const QString DishFileUnknownRecord = QStringLiteral("料理ファイルにない種類のデータが含まれています。");
inline const QString DishFileDishCount = QStringLiteral("料理のデータが1件ではありません。");
inline const QString DishFileNinzu = QStringLiteral("人数が1～99の範囲にありません。");
inline const QString DishNotSaved = QStringLiteral("料理を保存できませんでした。\r編集中の内容はそのまま残っています。");
inline const QString DishCalcNotWritten = QStringLiteral("集計用のデータを作成できませんでした。");
inline const QString DishExportSortRange = QStringLiteral("材料の数が多すぎるため、並び順を記録できません。");
// The texts of a dish that an export checks, for the refusal's message; %1 is the dish's name.
inline const QString DishNameText = QStringLiteral("料理名「%1」");
inline const QString DishMemoText = QStringLiteral("料理「%1」のメモ");

} // namespace msg
