/*
 * Sets up the library window over the order store and narrows its commands: one button is hidden
 * for good, three actions are disabled according to the selection.
 */
#include "provision/orders/order_library.h"

#include "provision/orders/order_messages.h"
#include "provision/orders/order_store.h"

#include <QAction>
#include <QToolButton>

TOrdarDataList::TOrdarDataList(QWidget* owner) : TBaseFileList(owner, OrderStore.Get(), TSVFileType::ftOrder)
{
    setObjectName(QStringLiteral("OrdarDataList"));
    setWindowTitle(msg::OrderRootName);
    FileCreate->setText(msg::OrderCreateCaption);
    BitBtn6->setEnabled(false);
    BitBtn6->setVisible(false);
    RegisterWindowMenu();
}

void TOrdarDataList::ListView1SelectItem()
{
    // Runs first so that the disabling below has the last word.
    TBaseFileList::ListView1SelectItem();
    for (TSVFile* doc : SelectedFiles()) {
        if (!IsFolderKind(doc->FileType())) {
            for (QAction* a : {SVCopy, Cut, ExpFile})
                a->setEnabled(false);
            return;
        }
    }
}
