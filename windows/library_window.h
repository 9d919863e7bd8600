#pragma once

// The library window the user sees: the library window base with a bar of large buttons at the
// top and, under the document list, a panel with the name, kind and date of the selected item
// and its Open, Rename and Delete buttons. Every library, finder and the menu editor derive
// from it.

#include "windows/library_window_base.h"

class QLabel;
class QToolButton;
class TDropPanel;

class TBaseFileList : public TBaseFileForm {
    Q_OBJECT
public:
    TBaseFileList(QWidget* owner, TSVFiles* files, TSVFileType kind);

    // Fills the panel from the document it shows (none, the root, a folder or a document).
    virtual void ShowFileInfo();
    // The document the panel shows, or none.
    TSVFile* ShownFile() const;

    QToolButton* BitBtn1 = nullptr; // new document; the deriving window sets the caption
    QToolButton* BitBtn2 = nullptr;
    QToolButton* BitBtn3 = nullptr;
    QToolButton* BitBtn4 = nullptr;
    QToolButton* BitBtn5 = nullptr;
    QToolButton* BitBtn6 = nullptr; // "印刷": deriving windows attach their print command
    QToolButton* BitBtn7 = nullptr;
    TDropPanel* pnlFileInfo = nullptr;
    QLabel* InfFileName = nullptr;
    QLabel* infCategory = nullptr;
    QLabel* infEditDate = nullptr;
    QToolButton* BitBtn8 = nullptr;
    QToolButton* BitBtn9 = nullptr;
    QToolButton* BitBtn10 = nullptr;

protected:
    // A button of a bar of large buttons: its caption alone, at a fixed size.
    static QToolButton* BarButton(QWidget* parent, const QString& caption, const QSize& size);
    // Lays the library out as a finder: no bar of large buttons, the search above the tree, the
    // panel under the list showing only the name with an add button that triggers `add`, and no
    // "新規作成" in the list's menu. Answers the add button.
    QToolButton* ArrangeAsFinder(QAction* add);

    void TreeView1Change() override;
    void ListView1SelectItem() override;

private:
    void SetShownFile(TSVFile* doc);

    int FShownCode = -1; // the panel's tag: the code of the document shown
};
