#pragma once

// The sample reports: every print item of the report document and the single-grid document,
// with every font, for the tests and for looking at the output (pdfsample).

#include <QString>

// The texts the sample reports draw, for checking the extracted text.
namespace sample {
inline const QString Title = QStringLiteral("栄養価計算結果（見本）");
inline const QString LatinText = QStringLiteral("Energy (kcal) $12.50 ~ a\\b");
inline const QString MinchoText = QStringLiteral("明朝体の副題");
inline const QString GridTitle = QStringLiteral("食品構成表（見本）");
} // namespace sample

// Builds the report with every print item, ShowPDF included (tests and pdfsample replace the
// shell's opener); returns the file's path.
QString WriteSampleReport();
// Builds the single-grid report, printed twice; returns the file's path.
QString WriteSampleGridReport();
