/*
 * Clears the staging tables with one DELETE per name in a fixed list, stopping at the first that
 * fails. Nothing is rolled back here, so after a false result the tables earlier in the list may
 * already be empty while the later ones keep their rows.
 */
#include "import/work_tables.h"

#include "core/error_log.h"
#include "platform/db/connection.h"

#include <QStringList>

bool DeleteWorks(db::Connection& con)
{
    // A staging table left out of this list would carry its rows over into the next import.
    static const QStringList tables = {
        QStringLiteral("inportRy_Lib"),      QStringLiteral("inportRy_Lib_s"),    QStringLiteral("inportZmst"),
        QStringLiteral("inportZai"),         QStringLiteral("inportTan_m"),       QStringLiteral("inportry_cab"),
        QStringLiteral("inportry"),          QStringLiteral("inportry_s"),        QStringLiteral("w_chg_zai"),
        QStringLiteral("inportKo_Lib"),      QStringLiteral("inportKo_Lib_Ry"),   QStringLiteral("inportKo_Lib_Ry_s"),
        QStringLiteral("inportParson"),      QStringLiteral("inportParsonalData"), QStringLiteral("inportko_cab"),
        QStringLiteral("inportko"),          QStringLiteral("inportko_ryouri"),   QStringLiteral("inportko_ryouri_s"),
        QStringLiteral("inportsy_ryouri"),   QStringLiteral("inportsy_ryouri_s"), QStringLiteral("inportsy_kondate"),
        QStringLiteral("inportSyokusyu"),    QStringLiteral("inportsyoku_su"),
    };
    for (const QString& table : tables) {
        if (!con.Execute(QStringLiteral("DELETE FROM ") + db::QuoteId(table))) {
            SVLog(QStringLiteral("TConvFrm.DeleteWorks-SQLExecuteErr!!"));
            return false;
        }
    }
    return true;
}
