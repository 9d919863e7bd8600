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

} // namespace msg
