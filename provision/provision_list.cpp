#include "provision/provision_list.h"

#include "core/common.h"
#include "core/messages.h"
#include "provision/order_store.h"

#include <QAction>
#include <QToolButton>

TProvisionList::TProvisionList(QWidget* owner, TSVFiles* files, TSVFileType kind, const QString& caption,
                               const QString& createCaption)
    : TBaseFileList(owner, files, kind)
{
    setWindowTitle(caption);
    FileCreate->setText(createCaption);
    // The order sheets come later.
    connect(BitBtn6, &QToolButton::clicked, this, [this] { ShowNotAvailable(BitBtn6->text()); });
    RegisterWindowMenu();
}

TOrdarDataList::TOrdarDataList(QWidget* owner)
    : TProvisionList(owner, OrderStore.Get(), TSVFileType::ftOrder, QStringLiteral("発注データ"), QStringLiteral("発注データ作成"))
{
    setObjectName(QStringLiteral("OrdarDataList"));
}
