/*
 * Shows a store's library in a list window and answers two of its actions, the sheets button and
 * the deletion of documents, with a notice. TOrdarDataList applies it to the order store.
 */
#include "provision/provision_list.h"

#include "core/common.h"
#include "core/messages.h"
#include "provision/order_store.h"

#include <QAction>
#include <QToolButton>

#include <algorithm>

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

bool TProvisionList::CanDelete(const QList<TSVFile*>& docs)
{
    // The store is searched, not just the selection, because a document may lie inside a selected
    // folder. One document held by any selected entry refuses the whole deletion.
    for (int i = 1; i < SVFs->FileCnt(); ++i) {
        TSVFile* doc = SVFs->Items().File(i);
        const auto holds = [doc](const TSVFile* selected) { return selected->Holds(doc); };
        // `doc` is tested before `holds` runs, so Holds is not given a null document.
        if (doc && !IsFolderKind(doc->FileType()) && std::any_of(docs.begin(), docs.end(), holds)) {
            ShowNotAvailable(FileDelete->text());
            return false;
        }
    }
    return true;
}

TOrdarDataList::TOrdarDataList(QWidget* owner)
    : TProvisionList(owner, OrderStore.Get(), TSVFileType::ftOrder, QStringLiteral("発注データ"), QStringLiteral("発注データ作成"))
{
    setObjectName(QStringLiteral("OrdarDataList"));
}
