/*
 * Shows the nutrition totals of the shared calculation data in a tabbed window. Execute builds the
 * form hidden; Present then closes the caller's previous window, lets FormShow fill the new one
 * and shows it only if that worked. FormShow picks the tabs from the file kind, checks for data
 * and creates one summary object per table, with the Init methods setting up headers before the
 * Set methods add rows. A summary pointer stays null when the kind has no such tab, and the print
 * buttons follow these pointers.
 */
#include "evaluation/summary_window.h"

#include "controls/graphs.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/master_lists.h"
#include "core/nutrient_properties.h"
#include "evaluation/assessment_report.h"
#include "evaluation/calc_ratios.h"
#include "evaluation/calc_source.h"
#include "evaluation/day_stepper.h"
#include "evaluation/diabetes_exchange_summary.h"
#include "evaluation/evaluation_messages.h"
#include "evaluation/food_group_summary.h"
#include "evaluation/goal_attainment_report.h"
#include "evaluation/intake_report.h"
#include "evaluation/kidney_exchange_summary.h"
#include "evaluation/summary_grid.h"
#include "platform/db/connection.h"
#include "platform/numbers.h"
#include "windows/window_placement.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The captions double as keys: TabChange looks for the panel whose object name equals the tab's
// text, and SelectedGrid and CopyText compare the text with these constants. They must therefore
// differ from one another.
const QString kJuTab = QStringLiteral("栄養摂取状況");
const QString kGunTab = QStringLiteral("群別集計表");
const QString kTouTab = QStringLiteral("糖尿病交換表");
const QString kZinTab = QStringLiteral("腎臓病交換表");
const QString kNetFormat = QStringLiteral("0.00");

// Dishes, menus and diaries show the food groups; menus and diaries also the exchange tables.
bool HasGunTab(TSVFileType kind)
{
    // The comparison depends on the declaration order of TSVFileType: a kind placed at or before
    // ftCook gains the food group tab. The two calendar kinds are named and so do not depend on
    // their position.
    return kind <= TSVFileType::ftCook || kind == TSVFileType::ftPsnlCallender || kind == TSVFileType::ftPMCallender;
}

bool HasExchangeTabs(TSVFileType kind)
{
    return kind <= TSVFileType::ftMenu || kind == TSVFileType::ftPsnlCallender || kind == TSVFileType::ftPMCallender;
}

// The first columns of both exchange grids.
void InitExchangeColumns(TSummaryGrid& grid, int cols)
{
    // cols is the full width including the four columns filled here, so callers put their own
    // columns from index 4 on. Row 0 takes captions and row 1 units.
    grid.Reset(cols);
    const struct {
        const char* Caption;
        int Width;
    } first[] = {{"食事", 80}, {"料理名", 140}, {"材料名", 180}, {"正味量", 80}};
    for (int c = 0; c < 4; ++c) {
        grid.SetCells(c, 0, QString::fromUtf8(first[c].Caption));
        grid.setColumnWidth(c, first[c].Width);
    }
    grid.SetCells(3, 1, QStringLiteral("(g)"));
}

// A nutrient's name over its unit.
void SetNutrientHeader(TSummaryGrid& grid, int col, const QString& field)
{
    // Without the property list or the field the two header cells stay as they were, but the
    // column remains, so the values below keep their places.
    if (const PNutritionProperty prop = NutritionPropertys ? NutritionPropertys->NameGet(field) : nullptr) {
        grid.SetCells(col, 0, prop->Name);
        grid.SetCells(col, 1, prop->PTanni);
    }
}

// Returns the visible nutrients in list order. SetGunGrid walks the same list in the same order,
// which is what keeps its n-th value under the n-th header built from this result.
std::vector<PNutritionProperty> VisibleNutrients()
{
    std::vector<PNutritionProperty> visible;
    for (int i = 0; NutritionPropertys && i < NutritionPropertys->Count(); ++i) {
        if (NutritionPropertys->Get(i)->Visible)
            visible.push_back(NutritionPropertys->Get(i));
    }
    return visible;
}

} // namespace

TSVCalc::TSVCalc(QWidget* AOwner, const TCalcFlags& Flags) : TSVCalc(AOwner, Flags, nullptr, nullptr, nullptr) {}

// Members are initialised in the order of the class, so Flags is ready when CopyPerson takes it;
// declaring FPData before Flags would break that. The this-> picks the member over the parameter
// of the same name.
TSVCalc::TSVCalc(QWidget* AOwner, const TCalcFlags& Flags, const PData* Person, TIBNutrition* IBVal, TISNutrition* ISVal)
    : Ftype(Flags.FileType), Flags(Flags), FPData(CopyPerson(Person, this->Flags)), IBValues(IBVal), ISValues(ISVal),
      FOwner(AOwner)
{
    setObjectName(QStringLiteral("SVCalc"));
    setWindowTitle(QStringLiteral("集計表"));
    // Closing frees the window, so callers hold it in a QPointer, which turns null by itself.
    // AOwner is not passed to QWidget as parent; the connection to its destroyed signal is what
    // ties the two lifetimes.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildForm();
    // The window belongs to its owner and goes with it.
    if (AOwner)
        connect(AOwner, &QObject::destroyed, this, &TSVCalc::CloseForm);
}

// Defined here because the header only forward-declares the summary classes, and unique_ptr needs
// their complete types to delete them.
TSVCalc::~TSVCalc() = default;

TSVCalc* TSVCalc::Execute(QWidget* owner, const TCalcFlags& flags, QPointer<TSVCalc>& calcForm)
{
    return Execute(owner, flags, nullptr, nullptr, nullptr, calcForm);
}

TSVCalc* TSVCalc::Execute(QWidget* owner, const TCalcFlags& flags, const PData* person, TIBNutrition* standards,
                          TISNutrition* goals, QPointer<TSVCalc>& calcForm)
{
    return Present(new TSVCalc(owner, flags, person, standards, goals), calcForm);
}

TSVCalc* TSVCalc::Present(TSVCalc* form, QPointer<TSVCalc>& calcForm)
{
    // The previous window goes before the new one is filled, so it is gone even when the new one
    // turns out to have nothing to show.
    if (calcForm && !TSorvane::ChkWindowClosed(calcForm))
        calcForm->CloseForm();
    // Qt defers the deletion of a closed window, so the pointer may still refer to the old one
    // here. Clearing it also gives the caller null if FormShow fails.
    calcForm = nullptr;
    // FormShow is virtual and therefore runs here, not in the constructor, where an override would
    // not be reached. A form that fails has not been shown yet and is deleted directly.
    if (!form->FormShow()) {
        delete form;
        return nullptr;
    }
    calcForm = form;
    ShowInMainWindow(form);
    return form;
}

void TSVCalc::CloseForm()
{
    CloseChildForm(this);
}

void TSVCalc::closeEvent(QCloseEvent* event)
{
    // The object outlives this event until its deferred deletion, and the flag lets holders of a
    // pointer tell that the window is already closed.
    Closed = true;
    event->accept();
}

// ---------------------------------------------------------------------------------------------
// The form

void TSVCalc::BuildForm()
{
    // The panels of all tabs are built whatever the file kind; SetTabs later decides which of them
    // can be reached.
    resize(780, 497);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->setSpacing(0);

    auto* band = new QWidget(this);
    band->setFixedHeight(62);
    auto* bandLayout = new QHBoxLayout(band);
    BtnCopy = new QPushButton(QStringLiteral("クリップボードへコピー"), band);
    BtnClose = new QPushButton(QStringLiteral("閉じる"), band);
    bandLayout->addWidget(BtnCopy);
    bandLayout->addStretch();
    bandLayout->addWidget(BtnClose);
    layout->addWidget(band);

    TabControl1 = new QTabBar(this);
    TabControl1->setExpanding(false);
    layout->addWidget(TabControl1);
    Panels = new QStackedWidget(this);
    layout->addWidget(Panels, 1);

    const auto newPrintButton = [](QWidget* panel) { return new QPushButton(QStringLiteral("印刷"), panel); };
    // The cast relies on NewPanel having given the panel a QVBoxLayout. The row has to be added
    // before the grid, because the layout stacks its items from top to bottom.
    const auto addRow = [](QWidget* panel, std::initializer_list<QWidget*> left, QWidget* right) {
        auto* row = new QHBoxLayout;
        for (QWidget* w : left)
            row->addWidget(w);
        row->addStretch();
        row->addWidget(right);
        static_cast<QVBoxLayout*>(panel->layout())->addLayout(row);
    };

    GunPanel = NewPanel(kGunTab);
    GunGrid = new TSummaryGrid(GunPanel);
    GunGrid->MergeCols = 1;
    GunGrid->UnitsRightFrom = 2;
    BtnGunPrint = newPrintButton(GunPanel);
    addRow(GunPanel, {}, BtnGunPrint);
    GunPanel->layout()->addWidget(GunGrid);

    TouPanel = NewPanel(kTouTab);
    TouDayChg = new TDayStepper(TouPanel);
    TouDate = new QLabel(TouPanel);
    TouGrid = new TSummaryGrid(TouPanel);
    TouGrid->MergeCols = 2;
    TouGrid->RunsFromTopRow = true;
    BtnTouPrint = newPrintButton(TouPanel);
    addRow(TouPanel, {TouDayChg, TouDate}, BtnTouPrint);
    TouPanel->layout()->addWidget(TouGrid);

    ZinPanel = NewPanel(kZinTab);
    ZinDayChg = new TDayStepper(ZinPanel);
    ZinDate = new QLabel(ZinPanel);
    CmbSctType = new QComboBox(ZinPanel);
    ZinGrid = new TSummaryGrid(ZinPanel);
    ZinGrid->MergeCols = 2;
    ZinGrid->RunsFromTopRow = true;
    BtnZinPrint = newPrintButton(ZinPanel);
    addRow(ZinPanel, {ZinDayChg, ZinDate, CmbSctType}, BtnZinPrint);
    ZinPanel->layout()->addWidget(ZinGrid);

    // Has to come before UpdatePrintButtons below, which already uses the buttons of the intake
    // pages.
    BuildIntakePanel();

    connect(BtnCopy, &QPushButton::clicked, this, &TSVCalc::CopyClick);
    connect(BtnClose, &QPushButton::clicked, this, &TSVCalc::CloseForm);
    connect(TabControl1, &QTabBar::currentChanged, this, &TSVCalc::TabChange);
    connect(TouDayChg, &TDayStepper::Changed, this, [this](int day) { SetTouGrid(day); });
    connect(ZinDayChg, &TDayStepper::Changed, this, [this](int day) { SetZinGrid(day); });
    // activated fires only for a choice by the user, so filling the box and setting its index in
    // FormShow does not trigger a recalculation.
    connect(CmbSctType, &QComboBox::activated, this, &TSVCalc::CmbSctTypeChange);
    // The three print handlers use their summary without a null check; they rely on
    // UpdatePrintButtons keeping a button disabled while its summary does not exist.
    connect(BtnGunPrint, &QPushButton::clicked, this, [this] { GunPrint->PrintMain(TQXPageSize::psA3tate); });
    connect(BtnTouPrint, &QPushButton::clicked, this, [this] { TouPrint->PrintMain(TQXPageSize::psA3tate); });
    connect(BtnZinPrint, &QPushButton::clicked, this, [this] { ZinPrint->PrintMain(TQXPageSize::psA3yoko); });
    UpdatePrintButtons();
}

QWidget* TSVCalc::NewPanel(const QString& caption)
{
    auto* panel = new QWidget(Panels);
    // The object name is the key by which TabChange finds the panel.
    panel->setObjectName(caption);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 4, 0, 0);
    Panels->addWidget(panel);
    return panel;
}

// ---------------------------------------------------------------------------------------------
// Show

bool TSVCalc::FormShow()
{
    Closed = false;
    if (FOwner)
        setWindowTitle(FOwner->windowTitle() + QStringLiteral(" > 栄養価集計"));
    SetTabs();
    // Runs before the summaries are created, so that none is built without data. On false, Present
    // deletes the form.
    if (!CheckData())
        return false;
    if (HasGunTab(Ftype)) {
        GunPrint = std::make_unique<TGunPrint>(Flags, false);
        InitGunGrid();
        SetGunGrid();
    }
    if (HasExchangeTabs(Ftype)) {
        // The summary must exist before InitTouGrid, which takes the grid's width and group count
        // from it. The kidney table below follows the same order.
        TouPrint = std::make_unique<TTouPrint>(Flags);
        InitTouGrid();
        SetTouGrid(0);
        ZinPrint = std::make_unique<TZinPrint>(Flags);
        InitZinGrid();
        SetZinGrid(0);
        // An item's position is the number CmbSctTypeChange passes to DataTypeChg, so the items
        // must stay in the order of UnitDefinition.
        CmbSctType->addItems({TZinPrint::UnitDefinition(0), TZinPrint::UnitDefinition(1)});
        CmbSctType->setCurrentIndex(0);
        SetDaySteppers();
    }
    if (HasIntakeTab())
        ShowIntake();
    // The call in BuildForm ran before there were summaries and left the print buttons disabled;
    // this one enables those that now have something to print.
    UpdatePrintButtons();
    return true;
}

void TSVCalc::SetTabs()
{
    // Adding and removing tabs would emit currentChanged at several steps. The signals are held
    // back and TabChange is called once at the end instead.
    const QSignalBlocker quiet(TabControl1);
    while (TabControl1->count() > 0)
        TabControl1->removeTab(0);
    if (HasIntakeTab())
        TabControl1->addTab(kJuTab);
    if (HasGunTab(Ftype))
        TabControl1->addTab(kGunTab);
    if (HasExchangeTabs(Ftype)) {
        TabControl1->addTab(kTouTab);
        TabControl1->addTab(kZinTab);
    }
    TabControl1->setCurrentIndex(0);
    TabChange(TabControl1->currentIndex());
}

// SetTabs and FormShow both ask this, so the tab and its content appear together. Goals are not
// required: ISValues may be null while the tab is shown.
bool TSVCalc::HasIntakeTab() const
{
    // The intake figures come from the food-group summary.
    return IBValues && Flags.DCode > 0 && HasGunTab(Ftype);
}

// Changing the index emits currentChanged, which brings up the panel through TabChange. A tab that
// the file kind does not have is not found and gives false.
bool TSVCalc::SelectTab(const QString& caption)
{
    for (int i = 0; i < TabControl1->count(); ++i) {
        if (TabControl1->tabText(i) == caption) {
            TabControl1->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void TSVCalc::TabChange(int index)
{
    // The search is limited to direct children because the panels are children of the stack, while
    // a nested widget with the same name could not be made its current page.
    if (QWidget* panel = Panels->findChild<QWidget*>(TabControl1->tabText(index), Qt::FindDirectChildrenOnly))
        Panels->setCurrentWidget(panel);
}

bool TSVCalc::CheckData()
{
    // Only an empty table is reported to the user. A missing connection or a failed query goes to
    // the log, and all three cases return false.
    db::Connection* con = ReadConnection();
    if (!con || !con->IsOpen()) {
        SVLog(QStringLiteral("TCalc.Checkdata-DBConnectionErr!!"));
        return false;
    }
    bool any = false;
    // The return value tells whether the query worked; whether there are lines comes back in any.
    if (!HasCalcData(*con, any)) {
        SVLog(QStringLiteral("TCalc.CheckData-DBOpenErr!!"));
        return false;
    }
    if (!any) {
        ShowInfo(msg::NoCalcData);
        return false;
    }
    return true;
}

void TSVCalc::UpdatePrintButtons()
{
    // The food group summary can print as soon as it exists, while the exchange tables also need
    // at least one day.
    BtnGunPrint->setEnabled(GunPrint != nullptr);
    BtnTouPrint->setEnabled(TouPrint && TouPrint->DaysCnt > 0);
    BtnZinPrint->setEnabled(ZinPrint && ZinPrint->DaysCnt > 0);
    // isHidden looks at the gauge's own state. isVisible would be false for gauges on an
    // unselected page and for all of them in FormShow, when the window is not on screen yet.
    // Without gauges the result is false.
    const bool gauges = std::any_of(IBObj.begin(), IBObj.end(), [](const QWidget* gauge) { return !gauge->isHidden(); });
    BtnIBPrint->setEnabled(IBPrint && gauges);
    BtnAssessment->setEnabled(ASPrint && gauges);
    // ISGrid is read only when ISPrint exists. A text in the first cell below the header row
    // stands for a filled grid.
    BtnISPrint->setEnabled(ISPrint && !ISGrid->Cells(0, 1).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Food groups

void TSVCalc::InitGunGrid()
{
    const std::vector<PNutritionProperty> visible = VisibleNutrients();
    // Three fixed columns come before the nutrients: with 20 visible nutrients the grid has 23
    // columns, and the first nutrient is in column 3.
    GunGrid->Reset(3 + int(visible.size()));
    GunGrid->SetCells(0, 0, QStringLiteral("食品群"));
    GunGrid->SetCells(1, 0, QStringLiteral("詳細"));
    GunGrid->SetCells(2, 0, QStringLiteral("正味量"));
    GunGrid->SetCells(2, 1, QStringLiteral("(g)"));
    GunGrid->setColumnWidth(0, 140);
    GunGrid->setColumnWidth(1, 140);
    for (size_t v = 0; v < visible.size(); ++v) {
        GunGrid->SetCells(3 + int(v), 0, visible[v]->Name);
        GunGrid->SetCells(3 + int(v), 1, visible[v]->PTanni);
    }
    GunGrid->FitColumnsToHeader();
}

void TSVCalc::SetGunGrid()
{
    // amounts is indexed by the position in the full property list, hidden nutrients included.
    // With a visible, a hidden and a visible nutrient and amounts 1, 2, 3, the texts for 1 and 3
    // come out and land in columns 3 and 4. Positions beyond the end of amounts give no text.
    const auto values = [](const std::vector<double>& amounts) {
        QStringList texts;
        for (int i = 0; NutritionPropertys && i < NutritionPropertys->Count(); ++i) {
            const PNutritionProperty prop = NutritionPropertys->Get(i);
            if (prop->Visible && size_t(i) < amounts.size())
                texts << FormatFloat(prop->Format, amounts[size_t(i)]);
        }
        return texts;
    };
    for (int i = 0; i < GunPrint->RecCount; ++i) {
        const GunDataRec& rec = GunPrint->GunData[size_t(i)];
        GunGrid->AddRow(QStringList{rec.Dai_Name, rec.Syou_Name, FormatFloat(kNetFormat, rec.Syoumi)} + values(rec.Nutrition));
    }
    // The last element of SumRec is the total net weight; the nutrient totals before it are picked
    // by property index like those of a row.
    GunGrid->AddRow(QStringList{QString(), QStringLiteral("合計"), FormatFloat(kNetFormat, GunPrint->SumRec.back())}
                    + values(GunPrint->SumRec));
}

// ---------------------------------------------------------------------------------------------
// Exchange tables

void TSVCalc::InitTouGrid()
{
    const int groups = TouPrint->GroupCount();
    // The headers expect Values() to list the groups first and then Ene and Esa. With 7 groups
    // that makes 13 columns, Ene in column 11 and Esa in column 12.
    InitExchangeColumns(*TouGrid, 4 + int(TouPrint->Values().size()));
    for (int g = 0; g < groups; ++g) {
        // A missing group leaves its header blank without shifting the columns after it.
        if (const PTouRecord group = TouList ? TouList->Get(g) : nullptr) {
            TouGrid->SetCells(4 + g, 0, group->name);
            TouGrid->SetCells(4 + g, 1, group->name2);
        }
    }
    SetNutrientHeader(*TouGrid, 4 + groups, QStringLiteral("Ene"));
    SetNutrientHeader(*TouGrid, 5 + groups, QStringLiteral("Esa"));
    TouGrid->FitColumnsToHeader();
}

void TSVCalc::InitZinGrid()
{
    const int groups = ZinPrint->GroupCount();
    InitExchangeColumns(*ZinGrid, 4 + int(ZinPrint->Values().size()));
    for (int g = 0; g < groups; ++g) {
        if (const PZinRecord group = ZinList ? ZinList->Get(g) : nullptr) {
            ZinGrid->SetCells(4 + g, 0, group->name);
            ZinGrid->SetCells(4 + g, 1, group->name3);
        }
    }
    // After the groups come two protein columns and five nutrients, in the order of Values(). With
    // 6 groups, animal protein is in column 10, vegetable protein in 11 and the nutrients in 12 to
    // 16. Both protein columns take their unit from Pro.
    const int protein = 4 + groups;
    const PNutritionProperty pro = NutritionPropertys ? NutritionPropertys->NameGet(QStringLiteral("Pro")) : nullptr;
    ZinGrid->SetCells(protein, 0, QStringLiteral("動物性ﾀﾝﾊﾟｸ"));
    ZinGrid->SetCells(protein + 1, 0, QStringLiteral("植物性ﾀﾝﾊﾟｸ"));
    ZinGrid->SetCells(protein, 1, pro ? pro->PTanni : QString());
    ZinGrid->SetCells(protein + 1, 1, pro ? pro->PTanni : QString());
    int c = protein + 2;
    // c advances even when a field has no property, so a missing header does not move the next
    // ones.
    for (const char* field : {"Kal", "Pho", "ViC", "Fol", "Esa"})
        SetNutrientHeader(*ZinGrid, c++, QString::fromLatin1(field));
    ZinGrid->FitColumnsToHeader();
}

void TSVCalc::SetTouGrid(int Day)
{
    SetExchangeGrid(*TouGrid, *TouDate, *TouPrint, Day);
}

void TSVCalc::SetZinGrid(int Day)
{
    SetExchangeGrid(*ZinGrid, *ZinDate, *ZinPrint, Day);
}

void TSVCalc::SetExchangeGrid(TSummaryGrid& grid, QLabel& date, const TExchangePrint& print, int Day)
{
    // Cutting back to the two header rows removes the previous day's lines. This comes before the
    // range check, so a day outside the range leaves an empty table and no date.
    grid.SetRowCount(2);
    date.clear();
    if (Day < 0 || Day >= int(print.DayData().size()))
        return;
    const TExchangeDay& day = print.DayData()[size_t(Day)];
    if (IsDiaryKind(Ftype))
        date.setText(CalcDayText(day.Day));
    const std::vector<TExchangeValue>& values = print.Values();
    for (const TExchangeLine& line : day.Data) {
        QStringList texts{line.MealName, line.RName, line.Name, FormatFloat(kNetFormat, line.Syoumi)};
        for (size_t v = 0; v < values.size(); ++v) {
            // The blank test below compares the formatted text, not the number: with one decimal,
            // 0.04 becomes 0.0 and is blanked too. Nutrient columns keep their zeros because Group
            // is not set for them.
            const QString text = FormatFloat(values[v].Format, line.Nutrition[v]);
            // An exchange group without units shows a blank.
            texts << (values[v].Group && text == QLatin1String("0.0") ? QStringLiteral(" ") : text);
        }
        grid.AddRow(texts);
    }
    // As in the food group table, the net weight total is the last element of SumRec. The other
    // totals get their text from the summary, not from the column's format.
    QStringList total{QString(), QString(), QStringLiteral("合計"), FormatFloat(kNetFormat, day.SumRec.back())};
    for (size_t v = 0; v < values.size(); ++v)
        total << print.TotalText(int(v), day.SumRec[v]);
    grid.AddRow(total);
}

void TSVCalc::SetDaySteppers()
{
    if (!IsDiaryKind(Ftype))
        return;
    // Positions count from 0, so seven days give a maximum of 6.
    TouDayChg->SetMax(TouPrint->DaysCnt - 1);
    ZinDayChg->SetMax(ZinPrint->DaysCnt - 1);
}

void TSVCalc::CmbSctTypeChange(int index)
{
    if (!ZinPrint)
        return;
    // DataTypeChg comes first, since the day count is read again afterwards. The stepper's
    // position is taken only after its maximum has been renewed.
    ZinPrint->DataTypeChg(index);
    SetDaySteppers();
    SetZinGrid(ZinDayChg->Position());
    UpdatePrintButtons();
}

// ---------------------------------------------------------------------------------------------
// Copy

TSummaryGrid* TSVCalc::SelectedGrid() const
{
    const QString tab = TabControl1->tabText(TabControl1->currentIndex());
    if (tab == kGunTab)
        return GunGrid;
    if (tab == kTouTab)
        return TouGrid;
    if (tab == kZinTab)
        return ZinGrid;
    return nullptr;
}

QString TSVCalc::CopyText() const
{
    // The intake tab is handled first because its pages are not covered by SelectedGrid, which
    // returns null for it.
    if (TabControl1->tabText(TabControl1->currentIndex()) == kJuTab) {
        QWidget* page = JuPages->currentWidget();
        if (page == IBPage)
            return CopyIBList();
        if (page == ISPage)
            return CopyISGrid();
        return CopyRates();
    }
    const TSummaryGrid* grid = SelectedGrid();
    return grid ? grid->CopyText() : QString();
}

void TSVCalc::CopyClick()
{
    const QString text = CopyText();
    // With nothing to copy, the clipboard keeps its present content.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}
