#pragma once

#include <QString>

// Message texts of the evaluation windows.
namespace msg {

inline const QString NoCalcData = QStringLiteral("集計対象のデータが入力されていません。");

} // namespace msg
