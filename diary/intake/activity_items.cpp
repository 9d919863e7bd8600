#include "diary/intake/activity_items.h"

bool LoadActItems(db::Connection* con, const TLoadLogLines& log, TActItems& items)
{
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
                             if (r.Ok())
                                 items.push_back(item);
                         });
}
