/*
 * Builds the dish window, wires its controls, and carries a dish from its document into the window
 * and back. LoadFileData copies the stored lines into Data, which the grid then shows, and
 * SaveRyouri hands the typed fields and Data to the document as one value. The Edit flag links
 * these paths: user changes set it, loading and a successful save clear it, and closeEvent asks
 * about saving while it is set. Focus changes and filtered events drive the grid, the unit
 * drop-down and the lookup pop-up. The document pointer is dropped once closing is accepted, so
 * later code has to allow for null.
 */
#include "food/dishes/dish_editor.h"

#include "controls/filter_edit.h"
#include "controls/fonts.h"
#include "controls/string_grid_ex.h"
#include "controls/text_edit.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/document.h"
#include "core/main_frame.h"
#include "core/messages.h"
#include "evaluation/summary_window.h"
#include "food/dishes/dish.h"
#include "food/dishes/dish_messages.h"
#include "food/ingredients/ingredient_finder.h"
#include "food/ingredients/ingredient_lookup.h"
#include "food/ingredients/unit_list.h"
#include "windows/window_placement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <typeinfo>

namespace {

// Two digits, the most that the document's save accepts for servings.
constexpr int kNinzuLength = 2;

QPushButton* NewButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The first parameter is ignored and the window starts without a parent. BuildForm has to come
// first, since it makes the controls that ConnectControls wires and the grid used below.
TEditRyouri::TEditRyouri(QWidget*, TRyouriFile* RyFile) : RyFile(RyFile)
{
    setObjectName(QStringLiteral("EditRyouri"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(UIFont());
    setWindowTitle(RyFile->EditWindowCaption());
    resize(650, 425);
    BuildForm();
    BuildGrid();
    ConnectControls();
    ZaiLookUp = new TFindZaiLite(this);
    MarkRow(1);
    ZaiGrid->setCurrentCell(1, colCode);
    RegisterWindow(this, windowTitle());
}

TEditRyouri::~TEditRyouri()
{
    // The children go after this part of the window: no focus news may reach it then, nor the
    // frame's news, which may outlive the editor.
    disconnect(qApp, nullptr, this, nullptr);
    if (FFrame)
        FFrame->removeEventFilter(this);
    if (ZaiFinder)
        CloseChildForm(ZaiFinder);
    delete ZaiLookUp;
    // Null after an accepted close, because closeEvent has already closed the document; this
    // covers a window that is deleted without one.
    if (RyFile)
        RyFile->Close();
    UnregisterWindow(this);
}

// Gives null once the summary window has been deleted, since CalcForm is a QPointer.
TSVCalc* TEditRyouri::SummaryWindow() const
{
    return CalcForm;
}

TZaiFinder* TEditRyouri::Finder() const
{
    return ZaiFinder;
}

void TEditRyouri::BuildForm()
{
    auto* nameLabel = new QLabel(QStringLiteral("料理名"), this);
    TxtName = new TTextEdit(this);
    TxtName->SetMaxChars(kDocumentNameLength);
    TxtName->setMinimumWidth(220);
    auto* ninzuLabel = new QLabel(QStringLiteral("分量"), this);
    TxtNinzu = new TFilterEdit(FilterIntKey, this);
    TxtNinzu->setMaxLength(kNinzuLength);
    TxtNinzu->setFixedWidth(36);
    TxtNinzu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Without an input method the digits go straight to the field instead of through a Japanese
    // composition.
    TxtNinzu->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* ninzuUnit = new QLabel(QStringLiteral("人前"), this);
    BtnSave = NewButton(msg::DishSaveButton, this);
    BtnSave2 = NewButton(msg::DishRegisterButton, this);
    // LoadFileData later shows exactly one of the two save buttons, depending on the kind of dish;
    // both run BtnSaveClick.
    BtnSave2->hide();
    BtnClose = NewButton(QStringLiteral("閉じる"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(nameLabel);
    top->addWidget(TxtName);
    top->addSpacing(12);
    top->addWidget(ninzuLabel);
    top->addWidget(TxtNinzu);
    top->addWidget(ninzuUnit);
    top->addStretch(1);
    top->addWidget(BtnSave);
    top->addWidget(BtnSave2);
    top->addWidget(BtnClose);

    BtnCalc = NewButton(QStringLiteral("栄養価集計"), this);
    BtnEiyou = NewButton(QStringLiteral("栄養価一覧表"), this);
    BtnMeisai = NewButton(QStringLiteral("料理明細表"), this);
    BtnZaiList = NewButton(QStringLiteral("料理材料表"), this);
    BtnFind = NewButton(QStringLiteral("材料検索"), this);
    BtnFind->setToolTip(QStringLiteral("F3"));
    BtnDelete = NewButton(QStringLiteral("削除"), this);
    BtnUp = new QToolButton(this);
    BtnUp->setArrowType(Qt::UpArrow);
    BtnUp->setToolTip(QStringLiteral("Alt+↑"));
    BtnDown = new QToolButton(this);
    BtnDown->setArrowType(Qt::DownArrow);
    BtnDown->setToolTip(QStringLiteral("Alt+↓"));

    auto* commands = new QHBoxLayout;
    for (QPushButton* button : {BtnCalc, BtnEiyou, BtnMeisai, BtnZaiList})
        commands->addWidget(button);
    commands->addStretch(1);
    commands->addWidget(BtnFind);
    commands->addWidget(BtnDelete);
    commands->addWidget(BtnUp);
    commands->addWidget(BtnDown);

    PageControl = new QTabWidget(this);
    auto* zaiPage = new QWidget;
    ZaiGrid = new TStringGridEx(zaiPage);
    auto* zaiLayout = new QVBoxLayout(zaiPage);
    zaiLayout->setContentsMargins(2, 2, 2, 2);
    zaiLayout->addWidget(ZaiGrid);
    RyMemo = new QPlainTextEdit;
    PageControl->addTab(zaiPage, QStringLiteral(" 材料 "));
    PageControl->addTab(RyMemo, QStringLiteral(" メモ "));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addLayout(commands);
    layout->addWidget(PageControl, 1);

    setTabOrder(TxtName, TxtNinzu);
    setTabOrder(TxtNinzu, ZaiGrid);

    const auto action = [this](const QKeySequence& key, void (TEditRyouri::*slot)()) {
        auto* a = new QAction(this);
        a->setShortcut(key);
        // The keys work only while the focus is in this editor or its children, so two open
        // editors do not compete for F3 or Alt with an arrow.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
    };
    action(QKeySequence(Qt::Key_F3), &TEditRyouri::ZFindExecute);
    action(QKeySequence(Qt::ALT | Qt::Key_Up), &TEditRyouri::UpExecute);
    action(QKeySequence(Qt::ALT | Qt::Key_Down), &TEditRyouri::DownExecute);
}

void TEditRyouri::ConnectControls()
{
    connect(BtnSave, &QPushButton::clicked, this, &TEditRyouri::BtnSaveClick);
    connect(BtnSave2, &QPushButton::clicked, this, &TEditRyouri::BtnSaveClick);
    connect(BtnClose, &QPushButton::clicked, this, [this] { CloseChildForm(this); });
    connect(BtnCalc, &QPushButton::clicked, this, &TEditRyouri::CalcExecute);
    connect(BtnEiyou, &QPushButton::clicked, this, &TEditRyouri::BtnEiyouClick);
    connect(BtnMeisai, &QPushButton::clicked, this, &TEditRyouri::BtnMeisaiClick);
    connect(BtnZaiList, &QPushButton::clicked, this, &TEditRyouri::BtnZaiListClick);
    connect(BtnFind, &QPushButton::clicked, this, &TEditRyouri::ZFindExecute);
    connect(BtnDelete, &QPushButton::clicked, this, &TEditRyouri::BtnDeleteClick);
    connect(BtnUp, &QToolButton::clicked, this, &TEditRyouri::UpExecute);
    connect(BtnDown, &QToolButton::clicked, this, &TEditRyouri::DownExecute);
    // textEdited reports typing but not setText, so filling the name and servings from the
    // document does not mark the dish as changed.
    connect(TxtName, &QLineEdit::textEdited, this, &TEditRyouri::SetEdited);
    connect(TxtNinzu, &QLineEdit::textEdited, this, &TEditRyouri::SetEdited);
    // textChanged also fires for setPlainText, so loading a memo sets Edit; LoadFileData clears
    // the flag afterwards.
    connect(RyMemo, &QPlainTextEdit::textChanged, this, &TEditRyouri::SetEdited);
    RyMemo->installEventFilter(this);
    // This signal covers the whole application, so FocusChanged also hears of moves between
    // widgets outside this window and has to sort them out itself.
    connect(qApp, &QApplication::focusChanged, this, &TEditRyouri::FocusChanged);
}

bool TEditRyouri::IsLibraryDish() const
{
    // The exact type is compared on purpose: a dish of a menu derives from TRyouriFile, and a
    // dynamic_cast would take it for a library dish too.
    return RyFile && typeid(*RyFile) == typeid(TRyouriFile);
}

void TEditRyouri::LoadFileData(const QVector<RyDataRecord>& lines)
{
    const bool library = IsLibraryDish();
    BtnSave->setVisible(library);
    BtnSave2->setVisible(!library);

    TxtName->setText(RyFile->FileName());
    // A dish saved without servings counts as one serving.
    TxtNinzu->setText(RyFile->RyNinzu() == 0 ? QStringLiteral("1") : QString::number(RyFile->RyNinzu()));
    RyMemo->setPlainText(RyFile->Rymemo());
    MemoExit();

    Data.Clear();
    // Data gets its own copy of each line, so editing leaves the caller's list as it was.
    for (const RyDataRecord& line : lines)
        Data.Add(new RyDataRecord(line));
    RewriteRows();
    ZaiGrid->setCurrentCell(1, colCode);
    // Has to stay last, because setting the memo text above may have set the flag through
    // SetEdited.
    Edit = false;
}

void TEditRyouri::MemoExit()
{
    // Tab 1 is the memo page, by the order in which BuildForm adds the pages; its caption tells
    // whether the memo holds text.
    PageControl->setTabText(1, RyMemo->toPlainText().isEmpty() ? msg::MemoPage : msg::MemoPageFilled);
}

int TEditRyouri::Ninzu() const
{
    bool ok = false;
    const int n = TxtNinzu->text().toInt(&ok);
    return ok ? n : 0;
}

// Stops at the first failure, shows its message and puts the focus on the field concerned, so the
// user meets one problem at a time.
bool TEditRyouri::ChkInput()
{
    const auto refuse = [](const QString& message, QWidget* field) {
        ShowInfo(message);
        field->setFocus();
        return false;
    };
    if (DocumentName(TxtName->text()).isEmpty())
        return refuse(msg::EnterDishName, TxtName);
    // Tested before the conversion, which would also fail on an empty text and give the message
    // for a wrong number instead.
    if (TxtNinzu->text().isEmpty())
        return refuse(msg::EnterNinzu, TxtNinzu);
    bool ok = false;
    const int ninzu = TxtNinzu->text().toInt(&ok);
    if (!ok)
        return refuse(msg::NinzuNotNumber, TxtNinzu);
    // Catches 0 and 00, which are valid numbers and fit the two-digit field.
    if (ninzu < 1)
        return refuse(msg::NinzuBelowOne, TxtNinzu);
    if (Data.Count() == 0)
        return refuse(msg::NoIngredientLine, ZaiGrid);
    return true;
}

void TEditRyouri::BtnSaveClick()
{
    EndCellEdit();
    const QString question = IsLibraryDish() ? msg::ConfirmSave : msg::ConfirmRegisterDish;
    if (ShowConfirm(question, mbYes | mbNo) == mrYes)
        SaveRyouri();
}

bool TEditRyouri::SaveRyouri()
{
    EndCellEdit();
    if (!ChkInput())
        return false;
    // The document reports failure without taking the new values; Edit then stays set, so closing
    // still asks about the changes.
    if (!RyFile->Save(TRyouriContent{TxtName->text(), Ninzu(), RyMemo->toPlainText(), Data.Lines()})) {
        ShowError(msg::DishNotSaved);
        return false;
    }
    Edit = false;
    setWindowTitle(RyFile->EditWindowCaption());
    // The window is registered under its title, which may change with the dish name, so the entry
    // is removed and made again.
    UnregisterWindow(this);
    RegisterWindow(this, windowTitle());
    return true;
}

void TEditRyouri::closeEvent(QCloseEvent* event)
{
    EndCellEdit();
    if (Edit) {
        const QString question = IsLibraryDish() ? msg::UnsavedAskSave : msg::UnregisteredAskRegister;
        const int answer = ShowConfirm(question, mbYes | mbNo | mbCancel);
        // Cancel keeps the window open, and so does Yes when the input is refused or the save
        // fails; No goes on and drops the changes.
        if (answer == mrCancel || (answer == mrYes && !SaveRyouri())) {
            event->ignore();
            return;
        }
    }
    Edit = false;
    if (ZaiLookUp)
        ZaiLookUp->hide();
    // The window goes now; its dish may go before the window is deleted.
    if (RyFile)
        RyFile->Close();
    // Keeps the destructor from closing the document a second time or touching one that is already
    // gone.
    RyFile = nullptr;
    event->accept();
}

void TEditRyouri::BtnDeleteClick()
{
    const int row = ZaiGrid->Row();
    // Does nothing during a cell edit or on a row without a line, such as the new-line row.
    if (CellEditing || !LineOf(row))
        return;
    // Row 0 holds the captions, so the line in row 3 has index 2.
    Data.Remove(row - 1);
    RewriteRows();
    ZaiLookUp->hide();
    // With three lines, deleting row 3 leaves the cursor on row 3, now the new-line row; deleting
    // row 1 leaves it on row 1, where the former second line stands.
    ZaiGrid->setCurrentCell(std::min(row, ZaiGridNewRow()), colCode);
    Edit = true;
}

void TEditRyouri::UpExecute()
{
    const int row = ZaiGrid->Row();
    // Row 1 is the first line; above it are only the captions.
    if (LineOf(row) && row > 1)
        SwapRow(row, row - 1);
}

void TEditRyouri::DownExecute()
{
    const int row = ZaiGrid->Row();
    // The last line cannot trade places with the new-line row: with three lines, row 3 stays where
    // it is.
    if (LineOf(row) && row < Data.Count())
        SwapRow(row, row + 1);
}

void TEditRyouri::ZFindExecute()
{
    ZaiLookUp->hide();
    // One finder serves the editor until it closes; a later call makes a new one.
    if (!ZaiFinder)
        ZaiFinder = new TZaiFinder(this);
    ShowNewWindow(ZaiFinder);
    // Brings back a finder whose frame was minimized.
    ChildFrame(ZaiFinder)->showNormal();
}

void TEditRyouri::ZaiFinderClose()
{
    // Cleared at once rather than when the finder is deleted, so that ZFindExecute does not show a
    // closing window again.
    ZaiFinder = nullptr;
}

void TEditRyouri::FocusZaiGrid()
{
    ZaiGrid->setFocus();
}

void TEditRyouri::FocusNetAmount()
{
    // Goes to the row being edited, which EditingRow keeps apart from the grid's current row.
    ZaiGrid->setCurrentCell(EditingRow, colSyoumi);
    ZaiGrid->setFocus();
}

void TEditRyouri::SetZaiGridRow(int ARow)
{
    ZaiGrid->setCurrentCell(ARow, colCode);
}

void TEditRyouri::FormActivate()
{
    if (ZaiFinder)
        ChildFrame(ZaiFinder)->raise();
}

// Either widget may be null, as when the focus comes from or goes to another application; null
// counts as outside everything. Coming back therefore runs FormActivate, while leaving for another
// application does not hide the pop-up.
void TEditRyouri::FocusChanged(QWidget* old, QWidget* now)
{
    const auto inside = [](const QWidget* outer, const QWidget* w) { return w && (w == outer || outer->isAncestorOf(w)); };
    const bool wasGrid = inside(ZaiGrid, old);
    const bool inGrid = inside(ZaiGrid, now);
    const bool inEditor = inside(this, now);
    // Moving from the grid to the name field runs the exit; moving from the grid to another window
    // does not, since the focus is then no longer in the editor.
    if (wasGrid && !inGrid && inEditor)
        ZaiGridExit();
    if (!wasGrid && inGrid)
        ZaiGridEnter();
    if (!inside(this, old) && inEditor)
        FormActivate();
    // The pop-up belongs to the editor while the editor (or the pop-up, or the finder) is used.
    if (now && !inEditor && !inside(ZaiLookUp, now) && !(ZaiFinder && inside(ZaiFinder, now)))
        ZaiLookUp->hide();
}

bool TEditRyouri::eventFilter(QObject* watched, QEvent* event)
{
    // Most branches only look on and let the event continue. For the unit drop-down, opening its
    // own list also takes the focus, with PopupFocusReason, and must not count as leaving it; nor
    // does losing the focus to the unit dialog.
    if (watched == RyMemo && event->type() == QEvent::FocusOut)
        MemoExit();
    else if (watched == ZaiGrid && event->type() == QEvent::KeyPress)
        return ZaiGridKeyPress(static_cast<QKeyEvent*>(event));
    else if (watched == ZaiGrid->viewport() && event->type() == QEvent::ChildPolished)
        WatchCellEditor(static_cast<QChildEvent*>(event)->child());
    else if (watched == TanCombo && event->type() == QEvent::FocusOut
             && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !FUnitDialog)
        TanComboExit();
    else if (watched == TanCombo && event->type() == QEvent::KeyPress && IsEnterKey(*static_cast<QKeyEvent*>(event))) {
        // Enter on the unit moves on as on the other cells.
        TanComboExit();
        ZaiGrid->setFocus();
        EnterInGrid();
        // Swallows the key, so the drop-down does not handle the same Enter again.
        return true;
    } else if (watched == FFixedColumn)
        return FixedColumnMouse(event);
    else if (watched == FFrame && event->type() == QEvent::Move)
        PlaceLookUp();
    return QWidget::eventFilter(watched, event);
}

void TEditRyouri::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new size can shift the code cell that the pop-up points at.
    PlaceLookUp();
}

void TEditRyouri::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Inside the main window the frame moves, not the editor.
    if (QWidget* frame = ChildFrame(this); frame != FFrame) {
        // The window can be shown again in a different frame; the old one must stop reporting its
        // moves here.
        if (FFrame)
            FFrame->removeEventFilter(this);
        FFrame = frame;
        // Moves of the frame now reach eventFilter, which puts the pop-up back in its place.
        FFrame->installEventFilter(this);
    }
}

// Has to run before a dish is opened, because the document gets its editor through this factory.
// The editor deletes itself on closing through WA_DeleteOnClose.
void InstallRyouriEditor()
{
    SetRyouriEditorFactory([](QWidget* owner, TRyouriFile* dish) { return new TEditRyouri(owner, dish); });
}
