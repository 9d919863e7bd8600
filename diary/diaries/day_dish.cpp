/*
 * Binds a menu dish to its day menu; the empty MenuChanged makes that notification do nothing.
 */
#include "diary/diaries/day_dish.h"

#include "diary/diaries/day_menu.h"

TDiRyouriFile::TDiRyouriFile(const TFileInfo& info, TDiKoFile* Ko) : TKoRyouriFile(info, Ko), FDayMenu(Ko) {}

QString TDiRyouriFile::LogClass() const
{
    return QStringLiteral("TDiRyouriFile");
}

void TDiRyouriFile::MenuChanged() {}
