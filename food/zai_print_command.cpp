/*
 * Answers a print request with a notice that the sheet is not available yet.
 */
#include "food/zai_print_command.h"

#include "core/common.h"
#include "core/messages.h"

void PrintZaiSheet(const TZaiFilter&, const QString&)
{
    ShowInfo(msg::NotAvailableYet.arg(QStringLiteral("材料一覧表")));
}
