/*
 * Runs the editor window of one provided meal on four pages: basics, composition plan, menu
 * calendar and meal counts. The window owns the groups (FRData) and the intake standard (FIBN);
 * the calendar and the count page work through pointers to them, so they see changes before a
 * save. The constructor loads the document, finds or creates the calendar, then builds and fills
 * the pages, and the first show fills the group list. A changed group marks the standard as
 * outdated, and a recalculation is offered when its sheet is next shown. Saving runs through the
 * parts one after another, and closing needs the calendar's consent.
 */
#include "provision/meals/provided_meal_editor.h"

#include "controls/form_panel.h"
#include "controls/input_name.h"
#include "controls/text_edit.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/main_frame.h"
#include "core/nutrient_properties.h"
#include "core/wait_cursor.h"
#include "diary/diaries/diary.h"
#include "diary/diaries/diary_store.h"
#include "diary/intake/activity_items.h"
#include "diary/intake/intake_row_views.h"
#include "provision/meals/composition_page.h"
#include "provision/meals/group_dialog.h"
#include "provision/meals/group_recalculation_dialog.h"
#include "provision/meals/group_standard.h"
#include "provision/meals/meal_count_page.h"
#include "provision/meals/meal_diary_window.h"
#include "provision/meals/meal_messages.h"
#include "provision/meals/provided_meal.h"
#include "provision/meals/provided_meal_editor_factory.h"
#include "provision/meals/reports/intake_standard_report.h"
#include "windows/window_placement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// One index serves the tab bar and the page stack alike, so the captions in FormCreate and the
// pages in BuildForm must keep the same order.
constexpr int kDiaryTab = 2;
// The hidden last column, which holds jun as text and settles the order of otherwise equal groups.
constexpr int kSortColumn = 6;

// The log lines of a list that SetRList reads.
TLoadLogLines SetRListLog(const QString& table)
{
    return {QStringLiteral("TfrmEditProvideMeal.SetRList-ADODataSet[%1]Open ERR!").arg(table),
            QStringLiteral("TfrmEditProvideMeal.SetRList-ADODataLoad[%1]Reading ERR!").arg(table)};
}

// The text `caption` gives the first item of `items` that `matches`; `fallback` when none does.
template <class Items, class Matches, class Caption>
QString LookUp(const Items& items, Matches matches, Caption caption, const QString& fallback)
{
    for (const auto& item : items) {
        if (matches(item))
            return caption(item);
    }
    return fallback;
}

// Orders the group list by its texts, column by column, as locale text.
class TRecipientItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // A later column counts only when all earlier ones are equal. Items equal in every column
        // give false both ways, as sorting requires.
        for (int c = 0; c <= kSortColumn; ++c) {
            const int order = QString::localeAwareCompare(text(c), other.text(c));
            if (order != 0)
                return order < 0;
        }
        return false;
    }
};

} // namespace

TfrmEditProvideMeal::TfrmEditProvideMeal(QWidget* AOwner, TProvideMealFile* PFile) : QWidget(AOwner), FPFile(PFile)
{
    TWaitCursor wait;
    setObjectName(QStringLiteral("frmEditProvideMeal"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(msg::ProvideMealCreateCaption);
    resize(816, 537);
    // Loaded before the controls are built, because the pages are filled from FRData and FIBN.
    FPFile->Load(FRData, FIBN);
    // The calendar: a stored code that names no diary (a save that stopped half-way, imported
    // data) counts as none.
    if (FPFile->DiaryCD() > 0 && DiFiles) {
        // An item of another kind counts as missing too, since the cast gives null for it.
        FDFile = dynamic_cast<TDiFile*>(DiFiles->GetItem(FPFile->DiaryCD()));
        if (!FDFile)
            SVLog(QStringLiteral("TfrmEditProvideMeal.FormCreate-Diary[%1] not found").arg(FPFile->DiaryCD()));
    }
    // The calendar has to exist before BuildForm, where the count page is given its code.
    if (!FDFile && DiFiles) {
        FDFile = DiFiles->CreateNewPMDiary();
        FPFile->SetDiaryCD(FDFile->FileCode());
    }
    BuildForm();
    FormCreate();
}

TfrmEditProvideMeal::~TfrmEditProvideMeal()
{
    UnregisterWindow(this);
    // closeEvent has already closed the document when FClosed is set. A window destroyed without a
    // close event, for example together with its owner, closes it here.
    if (!FClosed)
        FPFile->Close();
}

TMPDiary* TfrmEditProvideMeal::DiaryWindow() const
{
    // Null while the panel holds no calendar window, so callers test the result.
    return qobject_cast<TMPDiary*>(DiaryPanel->Form());
}

void TfrmEditProvideMeal::BuildForm()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    PDchgTab = new QTabBar(this);
    PDchgTab->setExpanding(false);
    top->addWidget(PDchgTab, 1);
    BtnSave = new QPushButton(QStringLiteral("保存"), this);
    BtnClose = new QPushButton(QStringLiteral("閉じる"), this);
    top->addWidget(BtnSave);
    top->addWidget(BtnClose);
    layout->addLayout(top);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages, 1);

    // The order in which pages are added gives them their numbers: basics 0, composition 1,
    // calendar 2, counts 3.
    ParsonalPanel = new QWidget(Pages);
    auto* personal = new QVBoxLayout(ParsonalPanel);
    PageControl2 = new QTabWidget(ParsonalPanel);
    TabSheet3 = BuildGroupSheet();
    IBSeet = BuildStandardSheet();
    PageControl2->addTab(TabSheet3, QStringLiteral("　給食対象構成　"));
    FIBSheetIndex = PageControl2->addTab(IBSeet, QStringLiteral("　栄養給与基準　"));
    personal->addWidget(PageControl2);
    Pages->addWidget(ParsonalPanel);

    const int code = FPFile->FileCode();
    KouseiPanel = new TKouseiPage(Pages, code, [this] { SetEdited(); });
    KouseiPanel->DocumentName = [this] { return FPFile->FileName(); };
    // The calendar window is looked up at each call because it opens only later, in OpenDiary.
    // Without one the fill reports false.
    KouseiPanel->FillPeriod = [this](const QDate& start, const QDate& end) {
        return DiaryWindow() && DiaryWindow()->FillCalcPeriod(start, end);
    };
    Pages->addWidget(KouseiPanel);
    DiaryPanel = new TFormPanel(Pages);
    Pages->addWidget(DiaryPanel);
    PCountPanel = new TPCountPage(Pages, FDFile ? FDFile->FileCode() : 0, [this] { SetEdited(); });
    PCountPanel->FPFile = FPFile;
    PCountPanel->FRData = &FRData;
    PCountPanel->FIBN = &FIBN;
    Pages->addWidget(PCountPanel);

    connect(BtnSave, &QPushButton::clicked, this, &TfrmEditProvideMeal::BtnSaveClick);
    connect(BtnClose, &QPushButton::clicked, this, [this] { CloseChildForm(this); });
    connect(PDchgTab, &QTabBar::currentChanged, this, &TfrmEditProvideMeal::PDchgTabChange);
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int index) {
        // The standard needs groups: the user is sent to add one.
        if (index == FIBSheetIndex && ListRecipients->topLevelItemCount() == 0) {
            {
                // Without the blocker, going back to the first sheet would run this handler again
                // before the message appears.
                const QSignalBlocker quiet(PageControl2);
                PageControl2->setCurrentIndex(0);
            }
            ShowInfo(msg::NoRecipients);
            ListRecipients->setFocus();
            AddRecipient();
            return;
        }
        PageControl2Change();
    });
}

QWidget* TfrmEditProvideMeal::BuildGroupSheet()
{
    auto* sheet = new QWidget(PageControl2);
    auto* layout = new QVBoxLayout(sheet);
    auto* buttons = new QHBoxLayout;
    btnAddRecipient = new QPushButton(QStringLiteral("給食対象追加"), sheet);
    btnEditRecipient = new QPushButton(QStringLiteral("給食対象修正"), sheet);
    btnDeleteRecipient = new QPushButton(QStringLiteral("給食対象削除"), sheet);
    btnEditRecipient->setEnabled(false);
    btnDeleteRecipient->setEnabled(false);
    for (QPushButton* b : {btnAddRecipient, btnEditRecipient, btnDeleteRecipient})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    ListRecipients = new QTreeWidget(sheet);
    ListRecipients->setRootIsDecorated(false);
    ListRecipients->setHeaderLabels({QStringLiteral("年代"), QStringLiteral("性別"), QStringLiteral("月経"),
                                     QStringLiteral("妊娠/授乳"), QStringLiteral("生活活動強度"), QStringLiteral("人数"),
                                     QStringLiteral("jun")});
    for (int c = 0; c < kSortColumn; ++c)
        ListRecipients->setColumnWidth(c, 100);
    ListRecipients->setColumnHidden(kSortColumn, true);
    // The list's key presses pass through eventFilter, which turns Delete into DeleteRecipient.
    ListRecipients->installEventFilter(this);
    layout->addWidget(ListRecipients, 1);

    connect(btnAddRecipient, &QPushButton::clicked, this, &TfrmEditProvideMeal::AddRecipient);
    connect(btnEditRecipient, &QPushButton::clicked, this, &TfrmEditProvideMeal::EditRecipient);
    connect(btnDeleteRecipient, &QPushButton::clicked, this, &TfrmEditProvideMeal::DeleteRecipient);
    connect(ListRecipients, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (SelectedRecipient()) {
            btnEditRecipient->setEnabled(true);
            btnDeleteRecipient->setEnabled(true);
        }
    });
    connect(ListRecipients, &QTreeWidget::itemDoubleClicked, this, [this] { EditRecipient(); });
    return sheet;
}

QWidget* TfrmEditProvideMeal::BuildStandardSheet()
{
    auto* sheet = new QWidget(PageControl2);
    auto* layout = new QVBoxLayout(sheet);
    IBPanel = new TIBRowsView(sheet, true);
    layout->addWidget(IBPanel, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    BitBtn4 = new QPushButton(QStringLiteral("印刷"), sheet);
    bottom->addWidget(BitBtn4);
    layout->addLayout(bottom);
    connect(IBPanel, &TIBRowsView::RowChanged, this, [this] { SetEdited(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        TWaitCursor wait;
        // The report is made from FIBN in memory, not from the stored rows.
        TPrintIB().Print(FPFile->FileName(), FIBN, TQXPageSize::psA3tate);
    });
    return sheet;
}

void TfrmEditProvideMeal::FormCreate()
{
    {
        // Adding the first tab makes it current and would signal a page change before the pages
        // are filled.
        const QSignalBlocker quiet(PDchgTab);
        for (const char* caption : {" 基本情報 ", " 食品構成 ", " ダイアリー ", " 食数・各種報告書 "})
            PDchgTab->addTab(QString::fromUtf8(caption));
    }
    IBPanel->ShowValues(&FIBN);
    // The calendar opens before ShowCaption, which also writes the caption into the calendar
    // window.
    OpenDiary();
    ShowCaption();
    KouseiPanel->LoadKoseiBase();
    KouseiPanel->CreateKoseiGrid();
    KouseiPanel->LoadKoseiGrid();
    KouseiPanel->CalcKosei();
    PCountPanel->Work().DeletePCWork(0, 0);
    // Filling the pages can reach SetEdited through their callbacks, so the flags are cleared
    // last: a document just opened counts as unchanged.
    Edited = false;
    BDataEdited = false;
    RegisterWindow(this, windowTitle());
}

void TfrmEditProvideMeal::ShowCaption()
{
    setWindowTitle(FPFile->EditWindowCaption());
    if (TMPDiary* diary = DiaryWindow()) {
        diary->setWindowTitle(windowTitle());
        diary->lblPName->setText(windowTitle());
    }
}

void TfrmEditProvideMeal::OpenDiary()
{
    if (!FDFile)
        return;
    TWaitCursor wait;
    FDFile->Open(DiaryPanel);
    auto* diary = qobject_cast<TMPDiary*>(FDFile->Form());
    // A form of any other type is not connected to the document, and the rest of the wiring is
    // skipped.
    if (!diary)
        return;
    // The calendar borrows both pointers. It reads the same FIBN that the standard's sheet shows,
    // so a recalculated standard reaches it without a save.
    diary->FPData = FPFile;
    diary->FIBN = &FIBN;
    DiaryPanel->SetForm(diary);
    PCountPanel->Calendar = diary;
}

void TfrmEditProvideMeal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the window reappears, and a second run would list the groups
    // twice.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TfrmEditProvideMeal::FormShow()
{
    for (int i = 0; i < FRData.Count(); ++i) {
        auto* item = new TRecipientItem(ListRecipients);
        SetRList(item, *FRData.Get(i));
    }
    SortRecipients();
    const QDate today = QDate::currentDate();
    PCountPanel->Work().DeletePCWork(0, 0);
    PCountPanel->ShowMonth(QDate(today.year(), today.month(), 1), false);
    // The standard counts as outdated from the start when there are no groups, when the document
    // has no name yet, or when no visible nutrient has a value.
    BDataEdited = FRData.Count() == 0 || FPFile->FileName().isEmpty() || !CheckIBData();
    PDchgTab->setCurrentIndex(kDiaryTab);
    // setCurrentIndex signals only a real change, so the direct call makes sure the calendar page
    // is shown in any case.
    PDchgTabChange(kDiaryTab);
}

bool TfrmEditProvideMeal::CheckIBData()
{
    double sum = 0;
    for (int i = 0; i < FIBN.Count(); ++i) {
        const IBNutritions* entry = FIBN.Get(i);
        const PIBNutritionProperty prop = IBNutritionPropertys ? IBNutritionPropertys->NameGet(entry->FieldName) : nullptr;
        // Hidden nutrients do not count, as the user could not see that only they hold values.
        // Without a property table nothing is visible and the result is false.
        if (prop && prop->Visible)
            sum += entry->EARValue + entry->RDAValue + entry->AIValue + entry->DGValue + entry->GULValue + entry->ULValue;
    }
    return sum != 0;
}

void TfrmEditProvideMeal::PDchgTabChange(int index)
{
    // A grams cell being edited is taken before the page goes.
    KouseiPanel->CommitGrams();
    // When called directly rather than by the tab bar, the bar is brought in line quietly, so that
    // this method does not run a second time.
    if (PDchgTab->currentIndex() != index) {
        const QSignalBlocker quiet(PDchgTab);
        PDchgTab->setCurrentIndex(index);
    }
    Pages->setCurrentIndex(index);
    if (index == kDiaryTab)
        DiaryPanel->updateGeometry();
    // The basics page may come back with the standard's sheet already in front. No sheet change is
    // signalled then, so the check for an outdated standard is made here.
    if (index == 0)
        PageControl2Change();
}

void TfrmEditProvideMeal::PageControl2Change()
{
    if (PageControl2->currentIndex() != FIBSheetIndex || !BDataEdited)
        return;
    // Both start again from these values, so a choice made in an earlier dialog does not carry
    // over.
    CalcPercent = 100;
    CalcMethod = 0;
    TMPReculcDialog dialog(this, CalcPercent, CalcMethod);
    // Declining leaves BDataEdited set, so the recalculation is offered again the next time the
    // sheet is shown.
    if (dialog.exec() != mrYes)
        return;
    TWaitCursor wait;
    // The calculation uses the groups in memory, unsaved ones included, and its result replaces
    // what FIBN holds.
    CalcIBNutrition(SharedConnection(), FPFile->FileCode(), FRData, CalcPercent, CalcMethod, FIBN);
    IBPanel->ShowValues(&FIBN);
    BDataEdited = false;
}

void TfrmEditProvideMeal::SetRList(QTreeWidgetItem* item, const TRecipients& rec)
{
    TAgeItems ages;
    LoadAgeItems(ReadConnection(), SetRListLog(QStringLiteral("GenerationsItem")), ages);
    // The age is compared with ==, so small deviations must go first: 69.999999 becomes 70 and
    // finds the entry whose OlderMin is 70.
    const double age = RoundHalfUp(rec.Age, 2);
    // Without a matching entry the cell keeps its present text, which is empty for a new item. The
    // two other lookups below work the same way.
    item->setText(0, LookUp(
                         ages, [age](const TAgeItem& a) { return a.OlderMin == age; },
                         [](const TAgeItem& a) { return a.GName; }, item->text(0)));
    item->setText(1, rec.Sex == 0 ? QStringLiteral("男性") : QStringLiteral("女性"));
    item->setText(2, rec.mens ? QStringLiteral("あり") : QStringLiteral("なし"));
    TPregItems pregs;
    LoadPregItems(ReadConnection(), SetRListLog(QStringLiteral("PregItem")), pregs);
    item->setText(3, LookUp(
                         pregs, [&rec](const TPregItem& p) { return p.Preg == rec.Preg; },
                         [](const TPregItem& p) { return p.Caption; }, item->text(3)));
    TActItems levels;
    LoadActItems(ReadConnection(), SetRListLog(QStringLiteral("ActLevel")), levels);
    item->setText(4, LookUp(
                         levels, [&rec](const TActItem& a) { return a.ActivityLevel == rec.ActivityLevel; },
                         [](const TActItem& a) { return a.PrtCaption; }, item->text(4)));
    item->setText(5, QString::number(rec.Parsons));
    // Padding makes text order equal number order: 2 becomes "00002" and sorts before 10 as
    // "00010", whereas a plain "10" would come before "2".
    item->setText(kSortColumn, QStringLiteral("%1").arg(rec.jun, 5, 10, QLatin1Char('0')));
    // The item keeps the address of the group, so `rec` must be the entry inside FRData, and that
    // entry must stay in place for as long as the item exists.
    item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(const_cast<TRecipients*>(&rec)));
}

void TfrmEditProvideMeal::SortRecipients()
{
    // The column given here does not matter, because TRecipientItem compares all columns from the
    // first on.
    ListRecipients->sortItems(0, Qt::AscendingOrder);
}

PRecipient TfrmEditProvideMeal::SelectedRecipient() const
{
    const QTreeWidgetItem* item = ListRecipients->currentItem();
    // An item can be current without being selected; that counts as no selection.
    return item && item->isSelected() ? static_cast<PRecipient>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

void TfrmEditProvideMeal::AddRecipient()
{
    TRecipients rec;
    rec.jun = ListRecipients->topLevelItemCount();
    rec.Parsons = 1;
    rec.Age = 70;
    rec.ActivityLevel = 1;
    TfrmEditGroup dialog(this, &rec);
    if (dialog.exec() != mrOk)
        return;
    const int index = FRData.Add(rec);
    // The item is built from the entry in FRData, not from the local `rec`, which ends with this
    // method.
    SetRList(new TRecipientItem(ListRecipients), *FRData.Get(index));
    SortRecipients();
    BDataEdited = true;
    Edited = true;
}

void TfrmEditProvideMeal::EditRecipient()
{
    const PRecipient rec = SelectedRecipient();
    // Without a selection the edit command adds a group instead.
    if (!rec) {
        AddRecipient();
        return;
    }
    TfrmEditGroup dialog(this, rec);
    if (dialog.exec() != mrOk)
        return;
    // The dialog was given the entry itself, so after OK only its row in the list has to be
    // written again. The current item is still the one `rec` came from.
    SetRList(ListRecipients->currentItem(), *rec);
    SortRecipients();
    BDataEdited = true;
    Edited = true;
}

void TfrmEditProvideMeal::DeleteRecipient()
{
    const PRecipient rec = SelectedRecipient();
    if (!rec || ShowConfirm(msg::DeleteRecipientQuestion) != mrYes)
        return;
    // The item goes before the entry whose address it holds. From here on `rec` serves only for
    // comparison until the entry is removed.
    delete ListRecipients->currentItem();
    for (int i = 0; i < FRData.Count(); ++i) {
        // The entry is found by address, not by content, since two groups may hold the same
        // values.
        if (FRData.Get(i) == rec) {
            FRData.Remove(i);
            break;
        }
    }
    BDataEdited = true;
    Edited = true;
}

bool TfrmEditProvideMeal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListRecipients && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteRecipient();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TfrmEditProvideMeal::Unsaved() const
{
    const TMPDiary* diary = DiaryWindow();
    // Changes in the calendar are tracked by its own flag, so both are needed to know whether
    // anything would be lost.
    return Edited || (diary && diary->Edit);
}

void TfrmEditProvideMeal::BtnSaveClick()
{
    if (ShowConfirm(msg::SaveQuestion) == mrYes)
        SaveData();
}

bool TfrmEditProvideMeal::SaveData()
{
    QString name;
    {
        // Cancelling the name dialog saves nothing and returns false, which also stops a close
        // that asked for the save.
        TInputName dialog(this, FDFile ? FDFile->FileName() : FPFile->FileName());
        if (dialog.exec() != mrOk)
            return false;
        name = dialog.FileName->text();
    }
    TWaitCursor wait;
    // Each step writes in its own transaction; a failing one leaves its tables as they were and
    // the others are still written.
    bool ok = FPFile->SetFileName(name);
    // The call stands before `&& ok` so that it runs even after an earlier failure. The new name
    // has to be set by now, because Save writes Name into the document's row.
    ok = FPFile->Save(FRData, FIBN) && ok;
    if (TMPDiary* diary = DiaryWindow()) {
        ok = diary->Save() && ok;
        FPFile->SetDiaryCD(FDFile->FileCode());
    }
    ok = PCountPanel->SavePCWorks() && ok;
    ok = PCountPanel->Work().SavePC() && ok;
    ok = KouseiPanel->SaveKoseiBase() && ok;
    ok = KouseiPanel->SaveKosei() && ok;
    // Shown after a partly failed save as well, since the new name may already be in force.
    ShowCaption();
    // The "ウィンドウ" menu names the window as its caption does.
    UnregisterWindow(this);
    RegisterWindow(this, windowTitle());
    // After a failure Edited keeps its value, so changes marked there still bring up the question
    // on closing.
    if (!ok) {
        ShowError(msg::ProvideMealNotSaved);
        return false;
    }
    Edited = false;
    return true;
}

void TfrmEditProvideMeal::closeEvent(QCloseEvent* event)
{
    if (!FClosed && Unsaved()) {
        const int answer = ShowConfirm(msg::UnsavedQuestion, mbYes | mbNo | mbCancel);
        // Cancel, or Yes followed by a save that fails or is called off, keeps the window open; No
        // goes on and drops the changes.
        if (answer == mrCancel || (answer == mrYes && !SaveData())) {
            event->ignore();
            return;
        }
    }
    Edited = false;
    if (TMPDiary* diary = DiaryWindow()) {
        // A day menu still open in its editor keeps the calendar, and so the editor, open.
        if (!diary->close()) {
            event->ignore();
            return;
        }
    }
    // Set together with closing the document, so that the destructor does not close it a second
    // time.
    FClosed = true;
    FPFile->Close();
    event->accept();
}

void InstallProvideMealEditor()
{
    // OpenDiary expects the calendar to open as a TMPDiary, so those windows are installed along
    // with the editor.
    InstallMealDiaryWindows();
    SetProvideMealEditorFactory([](QWidget* owner, TProvideMealFile* meal) -> QWidget* {
        TWaitCursor wait;
        // The new window belongs to `owner` and deletes itself once a close is accepted.
        return new TfrmEditProvideMeal(owner, meal);
    });
}
