/*
 * Builds the button bar and the information panel around the base window and keeps the panel in
 * step with the selection. A change in the tree or the list goes to the base class first, then
 * SetShownFile notes the code of the document to show, and ShowFileInfo fills the labels and
 * enables the buttons from it. The constructor makes the full library layout; ArrangeAsFinder is
 * called afterwards to turn it into a finder by hiding and moving parts, and it relies on the
 * panel's grid positions and caption texts.
 */
#include "windows/library_window.h"

#include "core/document_messages.h"
#include "windows/library_views.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TBaseFileList::TBaseFileList(QWidget* owner, TSVFiles* files, TSVFileType kind) : TBaseFileForm(owner, files, kind)
{
    resize(709, 574);
    FolderCreate->setText(QStringLiteral("フォルダ作成"));
    NewFolderItem->setVisible(false);
    FindAll->setChecked(true);

    // The bar of large buttons.
    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(7, 8, 7, 4);
    barLayout->setSpacing(6);
    const QSize large(94, 48);
    BitBtn1 = BarButton(bar, QString(), large);
    // The default action supplies text, tooltip and enabled state and is triggered by the click,
    // which is why these buttons get an empty caption and no connection of their own.
    BitBtn1->setDefaultAction(FileCreate);
    BitBtn2 = BarButton(bar, QString(), large);
    BitBtn2->setDefaultAction(FolderCreate);
    BitBtn3 = BarButton(bar, QString(), large);
    BitBtn3->setDefaultAction(SVCopy);
    BitBtn4 = BarButton(bar, QString(), large);
    BitBtn4->setDefaultAction(Cut);
    BitBtn5 = BarButton(bar, QString(), large);
    BitBtn5->setDefaultAction(Past);
    BitBtn6 = BarButton(bar, QStringLiteral("印刷"), large);
    BitBtn7 = BarButton(bar, QStringLiteral("閉じる"), large);
    connect(BitBtn7, &QToolButton::clicked, this, &TBaseFileList::CloseForm);
    for (QToolButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7})
        barLayout->addWidget(b);
    barLayout->addStretch(1);
    // Position 0 puts the bar above what the base class has already laid out.
    MainLayout->insertWidget(0, bar);

    // The information panel under the list.
    pnlFileInfo = new TDropPanel(ListPanel);
    pnlFileInfo->setFrameShape(QFrame::StyledPanel);
    pnlFileInfo->setFixedHeight(150);
    // Gives the panel the window's drop hooks, so documents can be dropped on it as well as on the
    // views.
    pnlFileInfo->Hooks = DropHooks();
    auto* info = new QGridLayout(pnlFileInfo);
    InfFileName = new QLabel(pnlFileInfo);
    infCategory = new QLabel(pnlFileInfo);
    infEditDate = new QLabel(pnlFileInfo);
    const QPair<QString, QLabel*> rows[] = {{QStringLiteral("ファイル名："), InfFileName},
                                           {QStringLiteral("種類："), infCategory},
                                           {QStringLiteral("更新日時："), infEditDate}};
    int row = 0;
    for (const auto& [caption, value] : rows) {
        info->addWidget(new QLabel(caption, pnlFileInfo), row, 0, Qt::AlignRight);
        info->addWidget(value, row, 1);
        ++row;
    }
    const QSize small(86, 30);
    BitBtn8 = BarButton(pnlFileInfo, QStringLiteral("開く"), small);
    BitBtn9 = BarButton(pnlFileInfo, QStringLiteral("名前の変更"), small);
    BitBtn9->setToolTip(QStringLiteral("名前の変更"));
    BitBtn10 = BarButton(pnlFileInfo, QStringLiteral("削除"), small);
    BitBtn10->setToolTip(QStringLiteral("ファイル削除"));
    connect(BitBtn8, &QToolButton::clicked, this, &TBaseFileList::OpenFile);
    connect(BitBtn9, &QToolButton::clicked, this, &TBaseFileList::ReNameExecute);
    connect(BitBtn10, &QToolButton::clicked, this, &TBaseFileList::FileDeleteExecute);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->setSpacing(6);
    for (QToolButton* b : {BitBtn8, BitBtn9, BitBtn10})
        buttons->addWidget(b);
    // Rows 0 to 2 hold the labels, the empty row 3 takes up spare height, and row 4 holds the
    // buttons. ArrangeAsFinder looks the button row up at row 4, column 0, so both places must
    // change together.
    info->setRowStretch(3, 1);
    info->setColumnStretch(1, 1);
    info->addLayout(buttons, 4, 0, 1, 2);
    ListLayout->addWidget(pnlFileInfo);
    // Comes last because it fills the labels and switches the buttons made above. During
    // construction the call reaches this class's version, not an override in a deriving window.
    TreeView1Change();
}

QToolButton* TBaseFileList::BarButton(QWidget* parent, const QString& caption, const QSize& size)
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setFixedSize(size);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// The panel remembers a code rather than a pointer and looks the document up at each call, so it
// holds no pointer to a document between calls.
TSVFile* TBaseFileList::ShownFile() const
{
    return Document(FShownCode);
}

void TBaseFileList::SetShownFile(TSVFile* doc)
{
    FShownCode = doc ? doc->FileCode() : -1;
}

void TBaseFileList::TreeView1Change()
{
    TBaseFileForm::TreeView1Change();
    SetShownFile(SelectedFolder());
    ShowFileInfo();
}

void TBaseFileList::ListView1SelectItem()
{
    TBaseFileForm::ListView1SelectItem();
    const QList<TSVFile*> docs = SelectedFiles();
    // With nothing or several documents selected the panel shows none; it does not go back to the
    // folder of the tree.
    SetShownFile(docs.size() == 1 ? docs.first() : nullptr);
    ShowFileInfo();
}

// Can be called at any time, since it rebuilds the panel from the noted code and the current
// selection. Labels are cleared first, so a document that fills fewer of them leaves no old text
// behind.
void TBaseFileList::ShowFileInfo()
{
    TSVFile* doc = ShownFile();
    InfFileName->clear();
    infCategory->clear();
    infEditDate->clear();
    if (doc) {
        InfFileName->setText(doc->FileName());
        // Top nodes show just their name and allow none of the three commands. Other folders can
        // be renamed and deleted but not opened here; documents allow all three.
        const bool top = doc->FileType() == TSVFileType::ftRoot || doc->FileType() == TSVFileType::ftLnvfolder;
        if (!top) {
            infCategory->setText(doc->TypeName());
            infEditDate->setText(doc->FileDate().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
        }
        BitBtn8->setEnabled(!top && !IsFolderKind(doc->FileType()));
        BitBtn9->setEnabled(!top);
        BitBtn10->setEnabled(!top);
    } else {
        for (QToolButton* b : {BitBtn8, BitBtn9, BitBtn10})
            b->setEnabled(false);
    }
    const qsizetype selected = ListView1->SelectedCodes().size();
    // Runs last so that the count replaces any name set above: with three documents selected the
    // label reads 3 followed by msg::FilesCount.
    if (selected >= 2)
        InfFileName->setText(QString::number(selected) + msg::FilesCount);
}

QToolButton* TBaseFileList::ArrangeAsFinder(QAction* add)
{
    // BitBtn7 is left out, so the close button stays in the bar.
    for (QToolButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6})
        b->setVisible(false);
    auto* treeLayout = static_cast<QVBoxLayout*>(TreePanel->layout());
    // Taken out and put back at position 0, which moves the panel above the tree. The cast needs
    // the layout of TreePanel to be a QVBoxLayout.
    treeLayout->removeWidget(panel1);
    treeLayout->insertWidget(0, panel1);

    for (QLabel* label : pnlFileInfo->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The name's caption label has no member, so it is recognised by its text; that text must
        // match the one given in the constructor, or the caption disappears. Hidden labels are
        // still filled by ShowFileInfo.
        if (label != InfFileName && label->text() != QStringLiteral("ファイル名："))
            label->setVisible(false);
    }
    for (QToolButton* b : {BitBtn8, BitBtn9, BitBtn10})
        b->setVisible(false);
    auto* button = new QToolButton(pnlFileInfo);
    button->setText(QStringLiteral("追 加"));
    button->setFixedSize(86, 30);
    // Connected to the action rather than made its default button, so the caption set here stays
    // whatever the action's text is.
    connect(button, &QToolButton::clicked, add, &QAction::trigger);
    auto* grid = static_cast<QGridLayout*>(pnlFileInfo->layout());
    // The new button joins the row of the three hidden ones, whose leading stretch keeps it at the
    // right edge.
    if (QLayoutItem* row = grid->itemAtPosition(4, 0); row && row->layout())
        static_cast<QHBoxLayout*>(row->layout())->addWidget(button);

    // Chosen by position, so this action has to stay the first in ListMenu.
    ListMenu->actions().first()->setVisible(false); // "新規作成"
    return button;
}
