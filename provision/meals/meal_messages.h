#pragma once

#include <QString>

// Texts of the provided-meal documents, their library and dialogs.
namespace msg {

inline const QString ProvideMealRootName = QStringLiteral("給食データ");
inline const QString ProvideMealCreateCaption = QStringLiteral("給食データ作成");
inline const QString ProvideMealEditPrefix = QStringLiteral("給食データ > ");
inline const QString NewProvideMealCaption = QStringLiteral("新規対象");
// The editor of a provided meal, until it is part of the program (「…」はまだ利用できません。).
inline const QString ProvideMealEditorFunction = QStringLiteral("給食データ");
// The category of the meal counts beside the facility's word for the persons it serves.
inline const QString StaffCategory = QStringLiteral("職員");

// The provided-meal editor.
inline const QString NoRecipients = QStringLiteral("給食対象が登録されていません。\r給食対象を登録してください。");
inline const QString DeleteRecipientQuestion = QStringLiteral("給食対象を削除します。よろしいですか？");
inline const QString SaveQuestion = QStringLiteral("保存します。よろしいですか？");
inline const QString UnsavedQuestion = QStringLiteral("編集中の内容は保存されていません。\r保存して終了しますか?");
inline const QString ProvideMealNotSaved =
    QStringLiteral("給食データを保存できませんでした。\r編集中の内容はそのまま残っています。");
inline const QString NoCountsInPeriod = QStringLiteral("指定された期間に食数が入力されていません。");
inline const QString CompositionBaseCaption = QStringLiteral(" > 食品群別荷重平均成分表");

} // namespace msg
