#pragma once

#include <QString>

// Texts of the order documents, their library and the dealer dialog.
namespace msg {

inline const QString OrderRootName = QStringLiteral("発注データ");
// The new-document button of the order library, in half-width katakana.
inline const QString OrderCreateCaption = QStringLiteral("発注ﾃﾞｰﾀ作成");
inline const QString OrderEditPrefix = QStringLiteral("発注データ作成 > ");
inline const QString NewOrderCaption = QStringLiteral("新規発注データ");
// The editor of an order document, until it is part of the program (「…」はまだ利用できません。).
inline const QString OrderEditorFunction = QStringLiteral("発注データ作成");
inline const QString DealerDialogCaption = QStringLiteral("発注先登録");
inline const QString DealerNameMissing = QStringLiteral("業者名を入力してください.");

inline const QString OrderConfirmSave = QStringLiteral("保存します。よろしいですか？");
inline const QString OrderUnsavedAskSave = QStringLiteral("編集中の内容は保存されていません。\r保存して終了しますか?");
inline const QString OrderNoGroup = QStringLiteral("集計対象となる給食データがありません。\r給食データを登録してください。");
inline const QString OrderNoDealer = QStringLiteral("発注先の業者が登録されていません。\r発注先を登録してください。");
inline const QString OrderNothingToPrint = QStringLiteral("発注量が入力されていません。");
inline const QString OrderNotSaved = QStringLiteral("発注データを保存できませんでした。\r編集中の内容はそのまま残っています。");
// The entry of a line's dealer list that takes the dealer away.
inline const QString OrderNoDealerEntry = QStringLiteral("取り消し");

} // namespace msg
