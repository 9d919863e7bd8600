/*
 * Lets the user pick a period, a meal and either a dish or a percentage, and passes the choice to
 * the diary window, which makes the change. The form is built on top of the period dialog, whose
 * two buttons are rewired to run and to close. A dish arrives by drop or from the dish finder, and
 * both ways end in Panel1DragDrop, which keeps only its code. Limits are applied when a field is
 * left and again when the change is run.
 */
#include "diary/diaries/batch_edit_dialog.h"

#include "controls/date_edit.h"
#include "controls/dec_edit.h"
#include "core/app_context.h"
#include "core/master_lists.h"
#include "diary/diaries/diary_messages.h"
#include "diary/diaries/diary_window.h"
#include "food/dishes/dish.h"
#include "food/dishes/dish_store.h"
#include "windows/drag_object.h"
#include "windows/library_views.h"
#include "windows/window_placement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Counted as the distance between the two dates, so a period covers up to 32 days with both ends
// included.
constexpr int kLongestPeriod = 31;
constexpr int kLeastPercent = 30;
constexpr int kMostPercent = 120;

bool IsDish(const TSVFile* doc)
{
    return doc && doc->FileType() == TSVFileType::ftCook;
}

} // namespace

// Copies the flags to the heap first. The base class is constructed before the CalcFlag member and
// takes a reference to them; moving the pointer into the member afterwards leaves the record at
// the same address.
TfrmBatch::TfrmBatch(TEditDiary* AOwner, const TCalcFlags& Flags) : TfrmBatch(AOwner, std::make_unique<TCalcFlags>(Flags)) {}

TfrmBatch::TfrmBatch(TEditDiary* AOwner, std::unique_ptr<TCalcFlags> Flags)
    : TPeriod(AOwner, *Flags, false), CalcFlag(std::move(Flags)), FOwner(AOwner)
{
    setObjectName(QStringLiteral("frmBatch"));
    setWindowTitle(msg::BatchCaption);
    setModal(false);
    BuildForm();
    SetFormItem();
}

// Covers a dialog destroyed without a close event. The finder is held in a QPointer, so one
// already deleted reads as null.
TfrmBatch::~TfrmBatch()
{
    if (RyFinder)
        RyFinder->CloseForm();
}

void TfrmBatch::BuildForm()
{
    // The period dialog's buttons run and close this one; none of them is pressed by Enter.
    for (QPushButton* b : {Button1, Button2}) {
        // Removes the connections from the button to this dialog that the base class made;
        // otherwise a click would also run the period dialog's own action.
        disconnect(b, &QPushButton::clicked, this, nullptr);
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    Button1->setText(QStringLiteral("実 行"));
    Button2->setText(QStringLiteral("閉じる"));
    connect(Button1, &QPushButton::clicked, this, &TfrmBatch::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmBatch::CloseForm);
    connect(plDateEdit1, &TplDateEdit::Exited, this, &TfrmBatch::LimitPeriod);
    connect(plDateEdit2, &TplDateEdit::Exited, this, &TfrmBatch::LimitPeriod);

    const int width = this->width();
    auto* mealLabel = new QLabel(QStringLiteral("食事："), this);
    mealLabel->move(12, 56);
    cmbMeal = new QComboBox(this);
    cmbMeal->setGeometry(60, 52, 140, 24);

    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(12, 86, width - 24, 96);
    TabSheet1 = new QWidget;
    auto* add = new QHBoxLayout(TabSheet1);
    add->addWidget(new QLabel(QStringLiteral("料理："), TabSheet1));
    Panel1 = new TDropPanel(TabSheet1);
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setBackgroundRole(QPalette::Base);
    Panel1->setAutoFillBackground(true);
    Panel1->setAcceptDrops(true);
    Panel1->setToolTip(msg::DropDishHint);
    Panel1->setMinimumHeight(28);
    Panel1Caption = new QLabel(Panel1);
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(4, 2, 4, 2);
    panelLayout->addWidget(Panel1Caption);
    // Accepts a drag by its first document alone, the same one that Panel1DragDrop takes.
    Panel1->Hooks.CanDrop = [](const QMimeData* mime, QWidget*, const QPoint&) {
        const QList<TSVFile*> docs = TCustomDragObject::Documents(mime);
        return !docs.isEmpty() && IsDish(docs.first());
    };
    Panel1->Hooks.Drop = [this](const QMimeData* mime, QWidget*, const QPoint&) {
        Panel1DragDrop(TCustomDragObject::Documents(mime));
    };
    add->addWidget(Panel1, 1);
    BitBtn13 = new QPushButton(QStringLiteral("料理検索"), TabSheet1);
    BitBtn13->setAutoDefault(false);
    connect(BitBtn13, &QPushButton::clicked, this, &TfrmBatch::BitBtn13Click);
    add->addWidget(BitBtn13);
    PageControl1->addTab(TabSheet1, QStringLiteral(" 料理追加 "));

    TabSheet2 = new QWidget;
    auto* quantity = new QHBoxLayout(TabSheet2);
    quantity->addWidget(new QLabel(QStringLiteral("分量を"), TabSheet2));
    DecEdit1 = new TDecEdit(TabSheet2);
    DecEdit1->setMaxLength(3);
    DecEdit1->SetFormat(QStringLiteral("0"));
    DecEdit1->SetValue(100);
    DecEdit1->SetMaxValue(kMostPercent);
    DecEdit1->setFixedWidth(48);
    DecEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(DecEdit1, &TDecEdit::Exited, this, &TfrmBatch::DecEdit1Exit);
    quantity->addWidget(DecEdit1);
    quantity->addWidget(new QLabel(QStringLiteral("% に変更する。　※30～120%で設定可"), TabSheet2), 1);
    PageControl1->addTab(TabSheet2, QStringLiteral(" 分量変更 "));
    PageControl1->setCurrentIndex(0);

    Button1->move(width - 176, 194);
    Button2->move(width - 92, 194);
    setFixedSize(width, 234);
}

// Stores each meal's code as item data, which SelectedMealCode reads back. With no meals the index
// is -1 and the code 0, and Button1Click then does nothing.
void TfrmBatch::SetFormItem()
{
    cmbMeal->clear();
    const TMealList& meals = MealList();
    for (int i = 0; i < meals.Count(); ++i)
        cmbMeal->addItem(meals.Get(i)->Name, meals.Get(i)->Code);
    cmbMeal->setCurrentIndex(cmbMeal->count() > 0 ? 0 : -1);
}

int TfrmBatch::SelectedMealCode() const
{
    return cmbMeal->currentIndex() >= 0 ? cmbMeal->currentData().toInt() : 0;
}

void TfrmBatch::showEvent(QShowEvent* event)
{
    TPeriod::showEvent(event);
    // Taken at show time, so the caption follows the diary window's current title; the pointer is
    // null once that window is gone.
    if (FOwner)
        setWindowTitle(FOwner->windowTitle() + QStringLiteral(" > ") + msg::BatchCaption);
}

// Does nothing while either date cannot be read. A start of 1 March with an end of 20 April brings
// the end back to 1 April.
void TfrmBatch::LimitPeriod()
{
    const std::optional<QDateTime> start = plDateEdit1->TryDateTime();
    const std::optional<QDateTime> end = plDateEdit2->TryDateTime();
    // An end before the start stays: the diary window then changes no day.
    if (start && end && start->date().daysTo(end->date()) > kLongestPeriod)
        plDateEdit2->SetDate(start->date().addDays(kLongestPeriod));
}

// Works on leaving the field, not on each key: typing 50 passes through 5, which the lower limit
// would turn into 30.
void TfrmBatch::DecEdit1Exit()
{
    const double value = DecEdit1->Value();
    if (value < kLeastPercent)
        DecEdit1->SetValue(kLeastPercent);
    else if (value > kMostPercent)
        DecEdit1->SetValue(kMostPercent);
}

void TfrmBatch::Panel1DragDrop(const QList<TSVFile*>& docs)
{
    if (docs.isEmpty() || !IsDish(docs.first()))
        return;
    FDishCode = docs.first()->FileCode();
    Panel1Caption->setText(docs.first()->FileName());
}

// One finder serves the dialog; further clicks show the same one until RyFinderClose clears the
// pointer.
void TfrmBatch::BitBtn13Click()
{
    if (!RyFinder)
        RyFinder = new TRyFinder(this);
    RyFinder->ShowForm();
}

void TfrmBatch::AddRy(const QList<TSVFile*>& dishes)
{
    Panel1DragDrop(dishes);
}

void TfrmBatch::RyFinderClose()
{
    RyFinder = nullptr;
}

// Runs the change of the current page and leaves the dialog open. A missing date, meal or diary
// window ends it without a message.
void TfrmBatch::Button1Click()
{
    // Repeated here so that the limit does not depend on a date field having been left first.
    LimitPeriod();
    const std::optional<QDate> start = plDateEdit1->Date();
    if (!start)
        return;
    const std::optional<QDate> end = plDateEdit2->Date();
    const int meal = SelectedMealCode();
    if (!end || !FOwner || meal == 0)
        return;
    if (PageControl1->currentWidget() == TabSheet2) {
        // The fraction is cut off before the bounds apply, so 99.9 becomes 99. A result of 100
        // would change nothing and is not passed on.
        const int percent = qBound(kLeastPercent, int(DecEdit1->Value()), kMostPercent);
        if (percent != 100)
            FOwner->BatchChangeTheQuantity(*start, *end, meal, percent);
        return;
    }
    if (FDishCode == 0)
        return;
    // The dish as the library holds it now: one deleted meanwhile adds nothing.
    TSVFile* dish = RyouriFiles ? RyouriFiles->GetItem(FDishCode) : nullptr;
    // The chosen dish is gone from the library, so the choice is cleared and the panel no longer
    // shows its name. This check also justifies the cast below.
    if (!IsDish(dish)) {
        FDishCode = 0;
        Panel1Caption->clear();
        return;
    }
    FOwner->BatchInjection(*start, *end, meal, static_cast<TRyouriFile*>(dish));
}

void TfrmBatch::CloseForm()
{
    CloseChildForm(this);
}

// Sends Escape down the same path as the close button instead of QDialog's own handling.
void TfrmBatch::reject()
{
    CloseForm();
}

void TfrmBatch::closeEvent(QCloseEvent* event)
{
    if (RyFinder)
        RyFinder->CloseForm();
    // Accepted directly, because QDialog's closeEvent would call reject(), which leads back into
    // CloseForm.
    event->accept();
}
