/*
 * Names the diary store's root and picks its icons; DiFiles starts null.
 */
#include "diary/diary_store.h"

TDiFiles* DiFiles = nullptr;

TDiFiles::TDiFiles(const QString& DB, const QString& Tbl, const QString& InfoTbl) : TSVFiles(DB, Tbl, InfoTbl)
{
    RootName = QStringLiteral("ダイアリー");
    SetIcons(2, 6, 10);
}
