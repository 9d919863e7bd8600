#pragma once

// The library list windows of provided meals and orders: a store's folders and documents, with
// the window in the "ウィンドウ" menu while it is open. Their documents are not imported from
// dropped files.

#include "core/library_window.h"

class TProvisionList : public TBaseFileList {
    Q_OBJECT
public:
    // The window over `files` for documents of kind `kind`, captioned `caption`, whose
    // new-document button reads `createCaption`.
    TProvisionList(QWidget* owner, TSVFiles* files, TSVFileType kind, const QString& caption, const QString& createCaption);

    // Provided meals and orders are not deleted yet (folders of nothing else are): the user is
    // told so before any question.
    bool CanDelete(const QList<TSVFile*>& docs) override;
};

// The provided-meal library "給食データ" over the program's provided-meal store.
class TPMLib : public TProvisionList {
    Q_OBJECT
public:
    explicit TPMLib(QWidget* owner = nullptr);
};

// The order list "発注データ" over the program's order store.
class TOrdarDataList : public TProvisionList {
    Q_OBJECT
public:
    explicit TOrdarDataList(QWidget* owner = nullptr);
};
