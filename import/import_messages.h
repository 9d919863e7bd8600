#pragma once

#include <QString>
#include <QStringList>

// Texts of the import window and its imports. "\r" breaks the line in a message box.
namespace msg {

inline const QString ImportCaption = QStringLiteral("外部データの取り込み");

// Dropping files.
inline const QString DropOneFile = QStringLiteral("ドロップするファイルは１個にしてください。");
inline const QString DroppedFileUnreadable =
    QStringLiteral("ドロップされたファイルを読み込むことができません。\r正しいファイルか確認してください。");
// A dropped file named "….accdb": Access 2007 and later, which no import reads.
inline const QString NewerAccessFile =
    QStringLiteral("「%1」は新しい形式（.accdb、Access 2007 以降）の Access ファイルのため、この取り込みでは読み込めません。");
inline const QString VolumeOfAnotherSet = QStringLiteral(
    "ドロップされたファイルは、先に読み込まれたバックアップとは\r別の分割ファイルです。\r"
    "正しいファイルを確認して、再度ドロップして下さい。");
inline const QString WrongVolumeNumber = QStringLiteral("ドロップされたファイルの番号が違います。\r");
inline const QString NextVolume = QStringLiteral("次のバックアップファイル");
inline const QString DropVolumeEnd = QStringLiteral("をドロップして下さい。");
// The prompt after a volume that was not the last ends with a plain full stop.
inline const QString DropNextVolumeEnd = QStringLiteral("をドロップして下さい.");
inline const QString VolumeReadFailed = QStringLiteral("読み込み中にエラーが発生しました。");
inline const QString BackupRestoreFailed = QStringLiteral("データ復元中にエラーが発生しました。");
// A volume whose data cannot be what its header declares.
inline const QString VolumeDamaged = QStringLiteral(
    "ドロップされたファイルは途中で切れているか、壊れています。\r"
    "正しいファイルを確認して、再度ドロップして下さい。");
// The joined volumes do not end where the databases in them end.
inline const QString BackupIncomplete = QStringLiteral(
    "バックアップファイルのデータがデータベースの大きさと合わないため、復元できません。\r"
    "分割ファイルのどれかが途中で切れているか、まだ続きの分割ファイルがあります。\r"
    "続きのファイルがあればドロップして下さい。なければ画面を閉じて、最初のファイルからドロップし直して下さい。");

// Importing.
inline const QString ImportDone = QStringLiteral("データの取り込みが完了しました。");
// The end of an import that left out or altered rows: how many and why, one line per reason;
// a long list is cut, the error log has every line.
inline QString ImportDoneWithNotes(const QStringList& notes)
{
    constexpr qsizetype shown = 15;
    QString text = QStringLiteral("データの取り込みが完了しましたが、次のデータは取り込まなかったか、変更して取り込みました。\r");
    for (qsizetype i = 0; i < notes.size() && i < shown; ++i)
        text += QStringLiteral("・") + notes[i] + QLatin1Char('\r');
    if (notes.size() > shown)
        text += QStringLiteral("ほか %1 件（すべてエラーログに記録しました）\r").arg(notes.size() - shown);
    return text + QStringLiteral("詳しくはエラーログをご覧ください。");
}
inline const QString ImportFailed = QStringLiteral("取り込み作業中にエラーが発生しました。");
inline const QString ImportProgressCaption = QStringLiteral("データ変換中");
inline const QString ImportProgressMessage = QStringLiteral("データ量により数十分かかる場合があります。");

// "backup" and volume 2: "backup.V02", between double quotes.
inline QString VolumeName(const QString& fileName, int number)
{
    return QStringLiteral("\"%1.V%2\"").arg(fileName).arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace msg
