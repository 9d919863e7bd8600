// Writes lines to the error log of a database folder, as a second program would: the test of
// concurrent writers runs two of these at once.
//
//   sv_log_writer <database folder with separator> <lines> <tag>
#include "core/error_log.h"

#include <QCoreApplication>
#include <QString>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    TSVErr log(QString::fromLocal8Bit(argv[1]));
    const int lines = QByteArray(argv[2]).toInt();
    const QString tag = QString::fromLocal8Bit(argv[3]);
    for (int i = 0; i < lines; ++i)
        log.Write(QStringLiteral("%1 %2 献立").arg(tag).arg(i));
    return 0;
}
