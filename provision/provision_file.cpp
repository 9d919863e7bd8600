/*
 * Deletes folders through the base class and answers for other documents that deleting is not
 * available.
 */
#include "provision/provision_file.h"

#include "core/common.h"
#include "core/messages.h"

bool TProvisionFile::Delete()
{
    if (IsFolderKind(FType))
        return TSVFile::Delete();
    ShowNotAvailable(QStringLiteral("削除"));
    SetControlFlag(false);
    return false;
}
