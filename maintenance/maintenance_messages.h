#pragma once

#include <QString>

// Texts of the three maintenance programs. "\r" breaks the line in a message box.
namespace msg {

// The window lines of every program.
inline const QString PleaseWait = QStringLiteral("しばらくお待ちください。");
inline const QString WorkFinished = QStringLiteral("作業を終了しました。");

// The updater.
inline const QString UpdaterCaption = QStringLiteral("Sorvane V3");
inline const QString UpdaterCopying = QStringLiteral("データをコピーしています。");
inline const QString AskCarryOver30 = QStringLiteral("前バージョン(3.0)のデータを引き継ぎますか？");
inline const QString AskCarryOver20 = QStringLiteral("前バージョン(2.0)のデータを引き継ぎますか？");
inline const QString CarryOverDone = QStringLiteral("データ引継ぎ作業が完了しました。");
inline const QString CarryOverFailed = QStringLiteral("データ引継ぎでエラーが発生しました。");
inline const QString CarryOverNotice20 = QStringLiteral(
    "前バージョン（2.0）のデータのうち\r「給食対象構成」「栄養給与基準」のデータは\r"
    "日本人の食事摂取基準2020年版におきまして、\r「年齢区分」「各栄養素の指標値」が変更され\r"
    "たため引き継ぎは行われません。\r新バージョンにて改めて入力をお願い致します。");
// The machine settings must take the mark of the carry-over before anything is copied.
inline const QString MachineHiveReadOnly = QStringLiteral(
    "設定ファイル「%1」に書き込めないため、データの引継ぎを行えません。\r"
    "設定ファイルに書き込める権限で実行してください。");

// The data fixer.
inline const QString FixerCaption = QStringLiteral("SorvaneV3.1 datafixer");
inline const QString FixerChecking = QStringLiteral("データを確認しています。");
inline const QString FixerErrorIn = QStringLiteral("次の作業中にエラーが発生しました");
inline const QString FixerDigitWork = QStringLiteral("Tavelio修正");
inline const QString FixerNotCompleted = QStringLiteral("を完了できませんでした。");

// The initialiser.
inline const QString InitialiserTitle = QStringLiteral("SVInit");
inline const QString InitialiserCaption = QStringLiteral("Initialize Setteing");
inline const QString InitialiserWorking = QStringLiteral("初期設定を行っています。");

} // namespace msg
