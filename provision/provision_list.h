#pragma once

// The library list window of the orders until their own kind is built: a store's folders and
// documents, with the window in the "ウィンドウ" menu while it is open. Its documents are not
// imported from dropped files.

#include "core/library_window.h"

class TProvisionList : public TBaseFileList {
    Q_OBJECT
public:
    // The window over `files` for documents of kind `kind`, captioned `caption`, whose
    // new-document button reads `createCaption`.
    TProvisionList(QWidget* owner, TSVFiles* files, TSVFileType kind, const QString& caption, const QString& createCaption);

    // Orders are not deleted yet (folders of nothing else are): the user is told so before any
    // question.
    bool CanDelete(const QList<TSVFile*>& docs) override;
};

// The order list "発注データ" over the program's order store.
class TOrdarDataList : public TProvisionList {
    Q_OBJECT
public:
    explicit TOrdarDataList(QWidget* owner = nullptr);
};
