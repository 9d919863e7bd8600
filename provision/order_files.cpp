#include "provision/order_files.h"

TOrderFiles* OrderFiles = nullptr;

TOrderFiles::TOrderFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl) : TSVFiles(DB, Tbl, InfoTbl)
{
    RootName = QStringLiteral("発注データ");
    SetIcons(3, 7, 11);
}
