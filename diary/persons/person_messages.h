/*
 * Supplies the fixed texts that the person classes show, as inline constants, so all files that
 * include it share one object per text. Texts with %1 or %2 are patterns that the caller completes
 * with arg before showing them.
 */
#pragma once

#include <QString>

// Texts of the persons (analysis subjects): their store, document, editor and library. "\r"
// breaks the line in a message box.
namespace msg {

inline const QString PersonRootName = QStringLiteral("分析対象");
// Ends with the separator and a space, so a name can be appended directly.
inline const QString PersonEditPrefix = QStringLiteral("栄養分析 > ");
inline const QString NewPersonCaption = QStringLiteral("新規対象");
inline const QString PersonLibraryCaption = QStringLiteral("栄養分析");
inline const QString PersonCreateCaption = QStringLiteral("分析対象作成");

// The editor.
inline const QString PersonEditorCaption = QStringLiteral("個人情報");
inline const QString BasicDataTab = QStringLiteral("基本情報");
// The blanks around this caption are part of the text, as are the wide ones around the three page
// captions below.
inline const QString DiaryTab = QStringLiteral(" ダイアリー ");
inline const QString BasicDataPage = QStringLiteral("　基礎データ　");
inline const QString StandardPage = QStringLiteral("　食事摂取基準　");
inline const QString GoalPage = QStringLiteral("　栄養摂取目標　");
inline const QString AgeYears = QStringLiteral("歳");
inline const QString AgeMonths = QStringLiteral("ヶ月");
inline const QString EnterName = QStringLiteral("名前を入力してください。");
inline const QString EnterHeight = QStringLiteral("身長を入力してください。");
inline const QString EnterWeight = QStringLiteral("体重を入力してください。");
inline const QString PersonAskSave = QStringLiteral("保存します。よろしいですか？");
inline const QString PersonUnsavedAskSave = QStringLiteral("編集中の内容は保存されていません。\r保存して終了しますか?");
inline const QString PersonNotSaved = QStringLiteral("個人情報を保存できませんでした。");

// The import of a personal-data file.
inline const QString PersonFileMissingIngredients =
    QStringLiteral("%1で使用されている材料\r\n%2は材料データに登録されていません。\r\nファイルをインポートする事は出来ません。");
inline const QString PersonFileUnknownRecord = QStringLiteral("個人データファイルにない種類のレコードがあります。");
// Speaks only of a missing record, because several person records are no error: the last one
// counts. The same holds for the basic data below.
inline const QString PersonFileSubjectCount = QStringLiteral("分析対象のレコードがありません。");
inline const QString PersonFileDataCount = QStringLiteral("基礎データのレコードがありません。");
inline const QString PersonFileBasicData = QStringLiteral("基礎データに範囲外の値があります。");
inline const QString PersonFileNutrient = QStringLiteral("食事摂取基準または栄養摂取目標に不正な栄養素があります。");
// The opposite case to the person: a file without a diary is accepted, and only a second diary is
// refused.
inline const QString PersonFileDiaryCount = QStringLiteral("ダイアリーのレコードが複数あります。");
inline const QString PersonFileDay = QStringLiteral("献立の日付が不正です。");
inline const QString PersonFileDish = QStringLiteral("料理のレコードが不正です。");
inline const QString PersonFileLine = QStringLiteral("材料のレコードに対応する料理がありません。");

} // namespace msg
