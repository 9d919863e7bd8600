/*
 * Holds fixed texts as inline variables, so that the files including them share one object for
 * each. Some are whole messages; others are pieces that need a value filled in or text put before
 * them, and make no sense when shown alone.
 */
#pragma once

#include <QString>

// Message texts of the ingredient windows. "\r" breaks the line in a message box.
namespace foodmsg {

inline const QString NotEntered = QStringLiteral("未入力の項目があります。");
inline const QString NotChosen = QStringLiteral("未選択の項目があります。");
inline const QString CodeInUse = QStringLiteral("入力された食品番号は既に使用されています。\r食品番号を変更してください。");
inline const QString CodeNotChecked = QStringLiteral("食品番号が使用されているかを確認できませんでした。\r保存を中止します。");
inline const QString RefuseTooLarge = QStringLiteral("廃棄率は100未満で入力してください。");
inline const QString SaveFailed = QStringLiteral("材料データを保存できませんでした。\r保存する前の状態のままです。");
inline const QString ConfirmReset = QStringLiteral("全ての値を初期値に戻します。よろしいですか？");

inline const QString UnitNameMissing = QStringLiteral("単位名称が入力されていません。");
inline const QString UnitWeightMissing = QStringLiteral("単位重量が入力されていません。");
inline const QString UnitNotSaved = QStringLiteral("単位を登録できませんでした。");
// 単位「個」は料理「肉じゃが」で使用されているため削除できません。
inline const QString UnitInUse = QStringLiteral("単位「%1」は%2で使用されているため削除できません。");
inline const QString UnitUseNotChecked = QStringLiteral("単位が使用されているかを確認できませんでした。\r削除を中止します。");

// Follows the quoted code and name of an ingredient whose deletion was refused.
inline const QString InUseSuffix = QStringLiteral("は使用されているため削除できません。");
inline const QString DeleteFailed = QStringLiteral("材料を削除できませんでした。\r削除する前の状態のままです。");
inline const QString MoveFailed = QStringLiteral("材料の分類を変更できませんでした。\r変更する前の状態のままです。");
inline const QString SheetFailed = QStringLiteral("材料一覧表を作成できませんでした。");
inline const QString NothingToPrint = QStringLiteral("印刷対象の材料がありません。");
// Follows a number without a blank: three selected rows read "3個の材料". The delete question is built
// on the same text.
inline const QString SelectedCount = QStringLiteral("個の材料");

} // namespace foodmsg
