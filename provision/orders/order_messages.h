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

} // namespace msg
