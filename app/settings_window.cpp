/*
 * Builds the settings window, fills it from the current settings when it is first shown and stores
 * them again when it closes. The constructors make the pages; tabs and values come later, through
 * showEvent and FormShow. A tab change brings one panel of the page stack to the front. On close,
 * FormClose reads the check boxes and radio buttons, hands them to Sorvane and TConfigWriter and
 * joins the results into one; a failure brings a warning but does not keep the window open.
 * TRVKConfigForm adds a page of names and extends the same steps.
 */
#include "app/settings_window.h"

#include "controls/fonts.h"
#include "controls/text_edit.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/main_frame.h"
#include "core/nutrient_properties.h"
#include "core/settings_writer.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A list of nutrients with check boxes, in report style with the one column "栄養素".
QTreeWidget* NutrientList()
{
    auto* list = new QTreeWidget;
    list->setColumnCount(1);
    list->setHeaderLabels({QStringLiteral("栄養素")});
    list->setColumnWidth(0, 150);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformRowHeights(true);
    return list;
}

// Fills `list` with one checked or unchecked item per definition of `table`, in its order.
template <class Table>
void FillList(QTreeWidget* list, const Table* table)
{
    // Clearing first lets a refill replace the old items; a null table leaves the list empty.
    list->clear();
    for (int i = 0; table && i < table->Count(); ++i) {
        const auto* definition = table->Get(i);
        auto* item = new QTreeWidgetItem(list, {definition->Name});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, definition->Visible ? Qt::Checked : Qt::Unchecked);
    }
}

// Item i answers for definition i, in the order FillList added them, so the result carries no
// names: visible, hidden, visible comes back as {true, false, true}. Sorting the list would give
// the checks to the wrong nutrients.
QList<bool> Checks(const QTreeWidget* list)
{
    QList<bool> checks;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        checks << (list->topLevelItem(i)->checkState(0) == Qt::Checked);
    return checks;
}

QVBoxLayout* PageLayout(QWidget* panel)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 10, 10, 10);
    return layout;
}

// One length limit serves the calling name and the stamp names alike. The field has no parent
// until a layout takes it in.
TTextEdit* NameEdit()
{
    auto* edit = new TTextEdit;
    edit->setMaxLength(kStampNameLength);
    edit->setFixedWidth(120);
    return edit;
}

} // namespace

TConfigForm::TConfigForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfigForm"));
    setWindowTitle(cfgmsg::Caption);
    setFixedSize(420, 337);
    // Qt deletes the window after an accepted close, so a pointer kept elsewhere dangles unless it
    // is guarded.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(UIFont());

    Tabs = new QTabBar;
    Tabs->setExpanding(false);
    // The four captions side by side within the window's width.
    Tabs->setUsesScrollButtons(false);
    Tabs->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 4px 6px; margin-right: 1px; border: 1px solid #b4b4b4; border-bottom: none;"
        " border-top-left-radius: 3px; border-top-right-radius: 3px; background: #e2e2e2; }"
        "QTabBar::tab:selected { background: #f7f7f7; }"
        "QTabBar::tab:!selected { margin-top: 2px; }"));
    FPages = new QStackedWidget;
    FPages->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    layout->addWidget(Tabs);
    layout->addWidget(FPages, 1);

    Panel1 = new QWidget;
    QVBoxLayout* nutrients = PageLayout(Panel1);
    nutrients->addWidget(new QLabel(QStringLiteral("材料栄養素計算　表示栄養素")));
    ListView1 = NutrientList();
    nutrients->addWidget(ListView1, 1);

    Panel3 = new QWidget;
    QVBoxLayout* intake = PageLayout(Panel3);
    intake->addWidget(new QLabel(QStringLiteral("栄養摂取状況表　表示栄養素")));
    ListView2 = NutrientList();
    intake->addWidget(ListView2, 1);
    auto* note = new QLabel(QStringLiteral("栄養摂取状況の印刷では、指定した栄養素のなかで上方14項目が出力の対象となります。"));
    note->setWordWrap(true);
    intake->addWidget(note);

    Panel2 = new QWidget;
    QVBoxLayout* other = PageLayout(Panel2);
    // Radio buttons exclude one another within one parent, so each pair needs a group box of its
    // own.
    auto* printDate = new QGroupBox(QStringLiteral("帳票へ印刷日を出力"));
    auto* printLayout = new QVBoxLayout(printDate);
    RadPrintYes = new QRadioButton(QStringLiteral("する"));
    RadPrintNo = new QRadioButton(QStringLiteral("しない"));
    printLayout->addWidget(RadPrintYes);
    printLayout->addWidget(RadPrintNo);
    other->addWidget(printDate);
    // The calculation basis is kept but not offered.
    FCalcGroup = new QGroupBox(QStringLiteral("材料データの廃棄率、単位重量が変更された際の計算"));
    auto* calcLayout = new QVBoxLayout(FCalcGroup);
    RadSyou = new QRadioButton(QStringLiteral("正味量を基準に計算する"));
    RadJun = new QRadioButton(QStringLiteral("準備量を基準に計算する"));
    calcLayout->addWidget(RadSyou);
    calcLayout->addWidget(RadJun);
    // Though hidden, its buttons are set by FormShow and read by FormClose, so closing writes back
    // the basis that was loaded.
    FCalcGroup->setVisible(false);
    other->addWidget(FCalcGroup);
    other->addStretch();

    AddPage(Panel1);
    AddPage(Panel3);
    AddPage(Panel2);
    // Connected while the bar is still empty: the first tab added becomes current and already
    // calls TabsChange(0), so Panel1 must be in the stack by then.
    connect(Tabs, &QTabBar::currentChanged, this, [this](int index) { TabsChange(index); });
}

void TConfigForm::AddPage(QWidget* panel)
{
    FPages->addWidget(panel);
}

// Selects by widget, not by position, so the order of the AddPage calls does not matter; the panel
// must already be in the stack.
void TConfigForm::ShowPage(QWidget* panel)
{
    FPages->setCurrentWidget(panel);
}

void TConfigForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window hidden and shown again gets another show event. Filling it twice would double the
    // tabs and overwrite choices not yet stored.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TConfigForm::AddTabs()
{
    Tabs->addTab(QStringLiteral("食品標準成分表2020"));
    Tabs->addTab(QStringLiteral("食事摂取基準2020"));
    Tabs->addTab(QStringLiteral("印刷設定"));
}

void TConfigForm::FormShow()
{
    AddTabs();
    // Without Sorvane the choice falls on RadSyou.
    const bool syoumi = !Sorvane || Sorvane->CalcSyoumi();
    RadSyou->setChecked(syoumi);
    RadJun->setChecked(!syoumi);
    ShowNutrientList();
    ShowPrintDate();
    ShowIntakeList();
    TabsChange(Tabs->currentIndex());
}

// Any index other than 1 and 2 gives Panel1, including the -1 of a bar without tabs.
void TConfigForm::TabsChange(int index)
{
    ShowPage(index == 1 ? Panel3 : index == 2 ? Panel2 : Panel1);
}

void TConfigForm::ShowNutrientList()
{
    FillList(ListView1, NutritionPropertys);
}

void TConfigForm::ShowPrintDate()
{
    const bool print = Sorvane && Sorvane->PrintDate();
    RadPrintYes->setChecked(print);
    RadPrintNo->setChecked(!print);
}

void TConfigForm::ShowIntakeList()
{
    FillList(ListView2, IBNutritionPropertys);
}

QList<bool> TConfigForm::TakeNutrientChecks() const
{
    return Checks(ListView1);
}

QList<bool> TConfigForm::TakeIntakeChecks() const
{
    return Checks(ListView2);
}

bool TConfigForm::SaveSettings()
{
    bool stored = true;
    if (!Sorvane || !Sorvane->SetPrintDate(RadPrintYes->isChecked())) {
        SVLog(QStringLiteral("TConfigForm.SavePrintDate-WriteError"));
        stored = false;
    }
    // The save stands left of `stored` because && would skip it after a failed print date write.
    return TConfigWriter(SharedConnection()).SaveNutrientVisibility(TakeNutrientChecks()) && stored;
}

bool TConfigForm::SaveIntakeVisibility()
{
    return TConfigWriter(SharedConnection()).SaveIntakeVisibility(TakeIntakeChecks());
}

// One failed step makes the result false: if only SaveSettings fails, the other two have still
// written their values.
bool TConfigForm::FormClose()
{
    // Every step runs, whatever the steps before it did.
    bool stored = SaveSettings();
    stored = SaveIntakeVisibility() && stored;
    stored = Sorvane && Sorvane->SetCalcSyoumi(RadSyou->isChecked()) && stored;
    return stored;
}

void TConfigForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (FClosed)
        return;
    // Set before saving, so a further close event, for instance while the warning is open, does
    // not store everything again.
    FClosed = true;
    if (!FormClose())
        ShowWarning(cfgmsg::SaveFailed);
    // Reached after a failed save too, so the menu items and the main menu come back either way.
    if (IMainFrame* frame = MainFrame()) {
        frame->MenuItemEnable();
        frame->MainMenuShow();
    }
}

TRVKConfigForm::TRVKConfigForm(QWidget* parent) : TConfigForm(parent)
{
    setObjectName(QStringLiteral("RVKConfigForm"));
    Panel4 = new QWidget;
    QVBoxLayout* names = PageLayout(Panel4);
    auto* calling = new QGroupBox(QStringLiteral("利用者呼称"));
    auto* callingLayout = new QFormLayout(calling);
    CallingUser = NameEdit();
    callingLayout->addRow(CallingUser);
    names->addWidget(calling);
    auto* stamps = new QGroupBox(QStringLiteral("印鑑承認欄名称"));
    auto* stampLayout = new QFormLayout(stamps);
    Stamp1 = NameEdit();
    Stamp2 = NameEdit();
    Stamp3 = NameEdit();
    stampLayout->addRow(QStringLiteral("1"), Stamp1);
    stampLayout->addRow(QStringLiteral("2"), Stamp2);
    stampLayout->addRow(QStringLiteral("3"), Stamp3);
    names->addWidget(stamps);
    names->addStretch();
    AddPage(Panel4);
}

void TRVKConfigForm::AddTabs()
{
    TConfigForm::AddTabs();
    Tabs->addTab(QStringLiteral("その他の設定"));
}

void TRVKConfigForm::FormShow()
{
    TConfigForm::FormShow();
    if (Sorvane) {
        CallingUser->setText(Sorvane->CallingUser);
        Stamp1->setText(Sorvane->Stamp1);
        Stamp2->setText(Sorvane->Stamp2);
        Stamp3->setText(Sorvane->Stamp3);
    }
}

void TRVKConfigForm::TabsChange(int index)
{
    ShowPage(index == 1 ? Panel3 : index == 2 ? Panel4 : index == 3 ? Panel2 : Panel1);
}

// Takes the base version's place within FormClose and calls it first; the names are written even
// when that call fails.
bool TRVKConfigForm::SaveSettings()
{
    const bool stored = TConfigForm::SaveSettings();
    // Filled by position: the calling name, then stamps 1 to 3. Reordering the members of
    // TStampNames would silently swap the stored names.
    const TStampNames names{CallingUser->text(), Stamp1->text(), Stamp2->text(), Stamp3->text()};
    return TConfigWriter(SharedConnection()).SaveStampNames(names) && stored;
}
