/*
 * Reads three small lookup tables into lists, one item per row, for describing persons and eating
 * groups. Each loader empties its list, runs a fixed query and lets a callback turn each row into
 * an item. The caller's log settings go straight through to the row loader, whose result is
 * returned unchanged.
 */
#include "diary/intake/activity_items.h"

bool LoadActItems(db::Connection* con, const TLoadLogLines& log, TActItems& items)
{
    // Cleared before the query, so a query that fails at once leaves an empty list, not the old
    // rows.
    items.clear();
    return LoadQueryRows(con, QStringLiteral("SELECT ActLevel.* FROM ActLevel ORDER BY ActivityLevel;"), {}, log,
                         [&](TRowReader& r) {
                             TActItem item;
                             item.ActivityLevel = r.Integer(QStringLiteral("ActivityLevel"));
                             item.OlderMin = r.Float(QStringLiteral("Oldermin"));
                             item.OlderMax = r.Float(QStringLiteral("Oldermax"));
                             item.AVmin = r.Float(QStringLiteral("AVmin"));
                             item.AVmax = r.Float(QStringLiteral("AVmax"));
                             item.Combo = r.Text(QStringLiteral("Combo"));
                             item.Caption = r.TextOrEmpty(QStringLiteral("caption"));
                             item.PrtCaption = r.TextOrEmpty(QStringLiteral("PrtCaption"));
                             // Checked after the last column, so an item with a column that could
                             // not be read is not added half filled.
                             if (r.Ok())
                                 items.push_back(item);
                         });
}

bool LoadAgeItems(db::Connection* con, const TLoadLogLines& log, TAgeItems& items)
{
    items.clear();
    return LoadQueryRows(con, QStringLiteral("SELECT GenerationsItem.* FROM GenerationsItem ORDER BY ID;"), {}, log,
                         [&](TRowReader& r) {
                             TAgeItem item;
                             item.ID = r.Integer(QStringLiteral("ID"));
                             item.GName = r.Text(QStringLiteral("Generation"));
                             item.OlderMin = r.Float(QStringLiteral("OlderMin"));
                             item.OlderMax = r.Float(QStringLiteral("OlderMax"));
                             if (r.Ok())
                                 items.push_back(item);
                         });
}

bool LoadPregItems(db::Connection* con, const TLoadLogLines& log, TPregItems& items)
{
    items.clear();
    // Sorted by code, but an item's position equals its code only while the table has every code
    // from 0 without a gap; compare Preg instead of the index.
    return LoadQueryRows(con, QStringLiteral("SELECT PregItem.* FROM PregItem ORDER BY Preg;"), {}, log,
                         [&](TRowReader& r) {
                             TPregItem item;
                             item.Preg = r.Integer(QStringLiteral("Preg"));
                             item.Caption = r.Text(QStringLiteral("Caption"));
                             if (r.Ok())
                                 items.push_back(item);
                         });
}
