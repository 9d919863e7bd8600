#include "provision/provision_list.h"

#include "core/common.h"
#include "core/messages.h"
#include "provision/order_store.h"
#include "provision/provided_meal_store.h"

#include <QAction>
#include <QToolButton>

TProvisionList::TProvisionList(QWidget* owner, TSVFiles* files, TSVFileType kind, const QString& caption,
                               const QString& createCaption)
    : TBaseFileList(owner, files, kind)
{
    setWindowTitle(caption);
    FileCreate->setText(createCaption);
    // The reports of provided meals and orders come later.
    connect(BitBtn6, &QToolButton::clicked, this, [this] { ShowNotAvailable(BitBtn6->text()); });
    RegisterWindowMenu();
}

TPMLib::TPMLib(QWidget* owner)
    : TProvisionList(owner, PMStore.Get(), TSVFileType::ftProvideMeal, QStringLiteral("給食データ"), QStringLiteral("給食データ作成"))
{
    setObjectName(QStringLiteral("PMLib"));
}

TOrdarDataList::TOrdarDataList(QWidget* owner)
    : TProvisionList(owner, OrderStore.Get(), TSVFileType::ftOrder, QStringLiteral("発注データ"), QStringLiteral("発注データ作成"))
{
    setObjectName(QStringLiteral("OrdarDataList"));
}
