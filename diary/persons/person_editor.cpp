/*
 * Runs the window in which a person's basic data, intake standard, goals and diary are edited.
 * Make works in two steps: the constructor loads working copies into FPData, FIBN and FISN and
 * fills the controls, then OpenDiary adds the diary window, which gets pointers to the same
 * copies. The field handlers write into FPData and mark changes: Edited leads to the save
 * question, BDataEdited to the offer of a recalculation when the basic page is left. FLoading
 * keeps the editor's own updates from counting as changes. SaveData stores the diary and then the
 * person.
 */
#include "diary/persons/person_editor.h"

#include "controls/dec_edit.h"
#include "controls/key_filter.h"
#include "controls/text_edit.h"
#include "core/app_context.h"
#include "core/body_index.h"
#include "core/common.h"
#include "core/main_frame.h"
#include "core/nutrient_properties.h"
#include "core/row_loader.h"
#include "diary/diaries/diary.h"
#include "diary/diaries/diary_store.h"
#include "diary/diaries/personal_diary_window.h"
#include "diary/intake/energy_dialog.h"
#include "diary/intake/energy_tables.h"
#include "diary/intake/intake_derivation.h"
#include "diary/intake/intake_row_views.h"
#include "diary/intake/recalculation_dialog.h"
#include "diary/persons/person.h"
#include "diary/persons/person_messages.h"
#include "platform/numbers.h"
#include "windows/window_placement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The name under which the energy entry is looked up among the definitions and the goals.
const QString kEnergy = QStringLiteral("Ene");
// The position in this list is the code kept in FPData.Preg: 0 none, 1 to 3 the stages of
// pregnancy, 4 nursing. Reordering the entries would change the meaning of stored persons.
const QStringList kPregItems{QStringLiteral("なし"), QStringLiteral("妊娠初期（16週未満）"), QStringLiteral("妊娠中期（16～27週）"),
                             QStringLiteral("妊娠後期（28週以降）"), QStringLiteral("授乳婦")};

// Nursing, code 4, does not count, so it may stand together with menstruation while codes 1 to 3
// may not.
bool Pregnant(int code)
{
    return code >= 1 && code <= 3;
}

} // namespace

// A constructor cannot report failure by a result, so the step that may fail is run here. The
// caller gets either a complete editor or null, never one without a diary.
TEditParsonal* TEditParsonal::Make(QWidget* AOwner, TPDataFile* PDFile)
{
    auto* editor = new TEditParsonal(AOwner, PDFile);
    if (!editor->OpenDiary()) {
        delete editor;
        return nullptr;
    }
    return editor;
}

// ShowData fills controls that InitControls creates, and both need the loaded data, so the three
// steps keep this order.
TEditParsonal::TEditParsonal(QWidget* AOwner, TPDataFile* PDFile) : QWidget(AOwner), FPFile(PDFile)
{
    setObjectName(QStringLiteral("EditParsonal"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(823, 486);
    FPFile->Load(FPData, FIBN, FISN, IBEmpty, ISEmpty);
    for (int i = 0; i < FIBN.Count(); ++i)
        FIBEntries.emplace_back(FIBN.Get(i));
    for (int i = 0; i < FISN.Count(); ++i)
        FISEntries.emplace_back(FISN.Get(i));
    // LoadIB adds one entry per definition in the same order, so the index found among the
    // definitions also fits FIBN.
    if (IBNutritionPropertys) {
        for (int i = 0; i < IBNutritionPropertys->Count(); ++i) {
            if (IBNutritionPropertys->Get(i)->FieldName == kEnergy)
                FEnergyIndex = i;
        }
    }
    InitControls();
    ShowData();
}

// The diary window holds pointers to FPData, FIBN and FISN. Left to QWidget's destructor it would
// be deleted only after these members are gone, so it is deleted here. If closeEvent did not run
// to its end, as when Make gives the editor up, the document is closed here instead.
TEditParsonal::~TEditParsonal()
{
    UnregisterWindow(this);
    delete PDiary;
    if (!FClosed)
        FPFile->Close();
}

// Builds the controls, gives them first values and only then connects the signals, so that none of
// these settings reaches a handler.
void TEditParsonal::InitControls()
{
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    // Only a bar without pages; TopTabChange switches TopStack to match. The second tab is added
    // by OpenDiary once the diary exists.
    PDchgTab = new QTabBar(this);
    PDchgTab->addTab(msg::BasicDataTab);
    top->addWidget(PDchgTab);
    top->addStretch(1);
    BtnSave = new QPushButton(QStringLiteral("保存"), this);
    BtnClose = new QPushButton(QStringLiteral("閉じる"), this);
    top->addWidget(BtnSave);
    top->addWidget(BtnClose);
    main->addLayout(top);
    TopStack = new QStackedWidget(this);
    ParsonalPanel = new QWidget(TopStack);
    DiaryPanel = new QWidget(TopStack);
    TopStack->addWidget(ParsonalPanel);
    TopStack->addWidget(DiaryPanel);
    main->addWidget(TopStack, 1);
    // Stays empty until OpenDiary puts the diary window into it.
    auto* diaryLayout = new QVBoxLayout(DiaryPanel);
    diaryLayout->setContentsMargins(1, 1, 0, 0);

    auto* panelLayout = new QVBoxLayout(ParsonalPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    PageControl2 = new QTabWidget(ParsonalPanel);
    panelLayout->addWidget(PageControl2);

    // The basic data.
    auto* basic = new QWidget;
    auto* grid = new QGridLayout(basic);
    EditName = new TTextEdit(basic);
    EditName->SetMaxChars(20);
    grid->addWidget(new QLabel(QStringLiteral("名前"), basic), 0, 0);
    grid->addWidget(EditName, 0, 1, 1, 3);
    auto* body = new QGroupBox(QStringLiteral("身体情報"), basic);
    auto* bodyGrid = new QGridLayout(body);
    EditOlder = new TDecEdit(body);
    EditOlder->SetFormat(QStringLiteral("0"));
    EditOlder->SetMaxValue(120);
    CmbSelectUnit = new QComboBox(body);
    // The order counts: Months() takes index 1 as months.
    CmbSelectUnit->addItems({msg::AgeYears, msg::AgeMonths});
    CmbSex = new QComboBox(body);
    // The index is stored as the sex code by SexChange: 0 male, 1 female.
    CmbSex->addItems({QStringLiteral("男性"), QStringLiteral("女性")});
    MensChkBox = new QGroupBox(body);
    ChkMensYes = new QRadioButton(QStringLiteral("あり"), MensChkBox);
    ChkMensNo = new QRadioButton(QStringLiteral("なし"), MensChkBox);
    auto* mensLayout = new QHBoxLayout(MensChkBox);
    mensLayout->addWidget(ChkMensYes);
    mensLayout->addWidget(ChkMensNo);
    CmbPreg = new QComboBox(body);
    CmbPreg->addItems(kPregItems);
    EditHeight = new TDecEdit(body);
    EditHeight->SetDigit(1);
    EditHeight->SetFormat(QStringLiteral("0.0"));
    EditHeight->SetMaxValue(250);
    EditWeight = new TDecEdit(body);
    EditWeight->SetDigit(1);
    EditWeight->SetFormat(QStringLiteral("0.0"));
    EditWeight->SetMaxValue(300);
    LabelBMI = new QLabel(body);
    CmbActive = new QComboBox(body);
    ActCaption = new QLabel(body);
    ActCaption->setWordWrap(true);
    int row = 0;
    bodyGrid->addWidget(new QLabel(QStringLiteral("年齢"), body), row, 0);
    bodyGrid->addWidget(EditOlder, row, 1);
    bodyGrid->addWidget(CmbSelectUnit, row, 2);
    bodyGrid->addWidget(new QLabel(QStringLiteral("性別"), body), ++row, 0);
    bodyGrid->addWidget(CmbSex, row, 1, 1, 2);
    bodyGrid->addWidget(new QLabel(QStringLiteral("月経"), body), ++row, 0);
    bodyGrid->addWidget(MensChkBox, row, 1, 1, 2);
    bodyGrid->addWidget(new QLabel(QStringLiteral("妊娠/授乳"), body), ++row, 0);
    bodyGrid->addWidget(CmbPreg, row, 1, 1, 2);
    bodyGrid->addWidget(new QLabel(QStringLiteral("身長"), body), ++row, 0);
    bodyGrid->addWidget(EditHeight, row, 1);
    bodyGrid->addWidget(new QLabel(QStringLiteral("cm"), body), row, 2);
    bodyGrid->addWidget(new QLabel(QStringLiteral("体重"), body), ++row, 0);
    bodyGrid->addWidget(EditWeight, row, 1);
    bodyGrid->addWidget(new QLabel(QStringLiteral("kg"), body), row, 2);
    bodyGrid->addWidget(LabelBMI, ++row, 1, 1, 3);
    bodyGrid->addWidget(new QLabel(QStringLiteral("身体活動区分"), body), ++row, 0);
    bodyGrid->addWidget(CmbActive, row, 1, 1, 2);
    bodyGrid->addWidget(ActCaption, ++row, 1, 1, 3);
    bodyGrid->setColumnStretch(3, 1);
    grid->addWidget(body, 1, 0, 1, 4);
    Memo1 = new QPlainTextEdit(basic);
    grid->addWidget(new QLabel(QStringLiteral("備考"), basic), 2, 0, Qt::AlignTop);
    grid->addWidget(Memo1, 2, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    // The order of the three pages counts: ChoosePage lets the user go to index 0 freely and
    // checks the input before the other two.
    PageControl2->addTab(basic, msg::BasicDataPage);

    // The intake standard.
    auto* standard = new QWidget;
    auto* sLayout = new QVBoxLayout(standard);
    auto* eneRow = new QHBoxLayout;
    eneRow->addWidget(new QLabel(QStringLiteral("推定ｴﾈﾙｷﾞｰ必要量："), standard));
    LblEne = new QLabel(standard);
    eneRow->addWidget(LblEne);
    eneRow->addWidget(new QLabel(QStringLiteral("(kcal)"), standard));
    eneRow->addStretch(1);
    Button1 = new QPushButton(QStringLiteral("身体情報に基づいて再設定"), standard);
    Button1->setToolTip(QStringLiteral("身体情報に基づいて、推定ｴﾈﾙｷﾞｰ必要量を算出します"));
    eneRow->addWidget(Button1);
    sLayout->addLayout(eneRow);
    IBRows = new TIBRowsView(standard, false);
    sLayout->addWidget(IBRows, 1);
    PageControl2->addTab(standard, msg::StandardPage);

    // The intake goals.
    auto* goals = new QWidget;
    auto* gLayout = new QVBoxLayout(goals);
    ISRows = new TISRowsView(goals);
    gLayout->addWidget(ISRows, 1);
    PageControl2->addTab(goals, msg::GoalPage);

    ChkMensNo->setChecked(true);
    MensChkBox->setEnabled(false);
    CmbPreg->setEnabled(false);
    EditOlder->SetValue(1);
    LoadActComboItem();

    connect(BtnSave, &QPushButton::clicked, this, [this] {
        if (ShowConfirm(msg::PersonAskSave, mbYes | mbNo) == mrYes)
            SaveData();
    });
    connect(BtnClose, &QPushButton::clicked, this, [this] { CloseChildForm(this); });
    connect(PDchgTab, &QTabBar::currentChanged, this, &TEditParsonal::TopTabChange);
    connect(PageControl2, &QTabWidget::currentChanged, this, &TEditParsonal::ChoosePage);
    // textEdited, activated and clicked report the user's actions and stay silent when the program
    // sets a value, so these handlers need no loading check of their own. Name and memo set Edited
    // alone, since they do not lead to a recalculation.
    connect(EditName, &QLineEdit::textEdited, this, [this] { Edited = true; });
    connect(EditOlder, &TDecEdit::Exited, this, &TEditParsonal::AgeExit);
    connect(EditOlder, &QLineEdit::textEdited, this, [this] { BasicChanged(); });
    connect(CmbSelectUnit, &QComboBox::activated, this, &TEditParsonal::UnitChange);
    connect(CmbSex, &QComboBox::activated, this, &TEditParsonal::SexChange);
    connect(ChkMensYes, &QRadioButton::clicked, this, &TEditParsonal::MensYesClick);
    connect(ChkMensNo, &QRadioButton::clicked, this, &TEditParsonal::MensNoClick);
    connect(CmbPreg, &QComboBox::activated, this, &TEditParsonal::PregChange);
    connect(EditHeight, &TDecEdit::Exited, this, &TEditParsonal::HeightWeightExit);
    connect(EditWeight, &TDecEdit::Exited, this, &TEditParsonal::HeightWeightExit);
    connect(CmbActive, &QComboBox::activated, this, [this] {
        BasicChanged();
        ActivityChange();
    });
    // textChanged also fires for setPlainText, so FLoading has to be asked here.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        if (!FLoading)
            Edited = true;
    });
    connect(Button1, &QPushButton::clicked, this, &TEditParsonal::Button1Click);
    // A value changed by hand makes the standard the user's own: UserOriginal is set and the
    // heading no longer names the published standard.
    connect(IBRows, &TIntakeRowsView::RowChanged, this, [this](int) {
        if (FLoading)
            return;
        FPData.UserOriginal = true;
        IBRows->Headings.front()->setText(QStringLiteral("   "));
        Edited = true;
        IBEmpty = false;
    });
    connect(ISRows, &TIntakeRowsView::RowChanged, this, [this](int) {
        if (FLoading)
            return;
        Edited = true;
        ISEmpty = false;
    });
    // The age, height and weight fields are not in this list; they report through their Exited
    // signal when they are left.
    for (QWidget* w : std::initializer_list<QWidget*>{EditName, CmbSelectUnit, CmbSex, ChkMensYes, ChkMensNo, CmbPreg, CmbActive, Memo1})
        w->installEventFilter(this);
}

// Puts the working copies into the controls with FLoading set, and clears the change marks at the
// end because nothing shown here is the user's edit.
void TEditParsonal::ShowData()
{
    FLoading = true;
    const PData& p = FPData;
    EditName->setText(p.FileName);
    // An age below 1 holds months as hundredths: 0.05 is shown as 5 with the unit set to months.
    // From 1 on the number is years.
    if (p.Age < 1) {
        EditOlder->SetValue(RoundHalfUp(p.Age, 3) * 100);
        CmbSelectUnit->setCurrentIndex(1);
    } else {
        EditOlder->SetValue(p.Age);
        CmbSelectUnit->setCurrentIndex(0);
    }
    CmbSex->setCurrentIndex(p.Sex == 1 ? 1 : 0);
    const double shown = EditOlder->Value();
    const bool fertile = p.Sex == 1 && shown >= 10 && shown <= 69;
    MensChkBox->setEnabled(fertile);
    CmbPreg->setEnabled(fertile);
    // Menstruation and pregnancy exclude each other; of a stored pair the pregnancy is kept. p
    // refers to FPData, so the lines below see the corrected value.
    if (p.mens && Pregnant(p.Preg))
        FPData.mens = false;
    (FPData.mens ? ChkMensYes : ChkMensNo)->setChecked(true);
    // A code outside the list shows the first entry.
    CmbPreg->setCurrentIndex(p.Preg >= 0 && p.Preg < kPregItems.size() ? p.Preg : 0);
    EditHeight->SetValue(p.Tall);
    EditWeight->SetValue(p.Weight);
    LoadActComboItem();
    // The levels on offer depend on the age and unit read from the controls, so this must come
    // after both are set.
    SetActItems(p.ActivityLevel);
    Memo1->setPlainText(p.memo);

    // A person without a diary (new, or whose diary is gone) gets its standard derived now.
    TDiFiles* diaries = DiStore.Get();
    FDFile = FPFile->Diary();
    // Without a diary store FDFile stays null, and OpenDiary then makes Make give up the editor.
    if (!FDFile && diaries) {
        db::Connection* con = ReadConnection();
        CalcIBEnergy(con, FPData, FIBN);
        CalcIBNutrition(con, FPData, FIBN);
        // The goals are taken from the standard, so they come after both calculations.
        SetISFromIB(FIBN, FISN);
        IBEmpty = false;
        ISEmpty = false;
        FDFile = diaries->CreateNewPDiary();
        // Stays set until SaveData has stored the person; while it is set, closeEvent removes the
        // diary again.
        FDiaryMade = true;
    }
    RefreshTexts();
    ShowIB();
    ShowIS();
    FLoading = false;
    Edited = false;
    // A person with neither standard nor goals counts as changed, so the first step off the basic
    // page offers the calculation. After the derivation above both marks are false, and the offer
    // waits for a change of the basic data.
    BDataEdited = IBEmpty && ISEmpty;
    ShowCaption();
}

// Needs FDFile from ShowData. On failure nothing is undone here: Make deletes the editor, and its
// destructor takes PDiary along.
bool TEditParsonal::OpenDiary()
{
    if (!FDFile)
        return false;
    PDiary = new TPDiary(DiaryPanel, FDFile);
    if (!PDiary->FormCreate())
        return false;
    DiaryPanel->layout()->addWidget(PDiary);
    // The diary window works on the editor's own copies, so it sees each change without a reload.
    // The editor must outlive it.
    PDiary->FPData = &FPData;
    PDiary->FIBN = &FIBN;
    PDiary->FISN = &FISN;
    FDFile->Open(this);
    PDchgTab->addTab(msg::DiaryTab);
    TopStack->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
    // Called again because PDiary exists only now and needs its title and name label. The window
    // is then registered under the finished title.
    ShowCaption();
    RegisterWindow(this, windowTitle());
    return true;
}

// A named person opens on the diary, a new one on the name field. Tab 1 exists by now because Make
// has run OpenDiary before handing the editor out.
void TEditParsonal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!FPData.FileName.isEmpty())
        PDchgTab->setCurrentIndex(1);
    else
        EditName->setFocus();
}

// Follows the name in the working copy, so the title changes when the name field is left, before
// anything is saved.
void TEditParsonal::ShowCaption()
{
    const QString caption = msg::PersonEditPrefix + (FPData.FileName.isEmpty() ? msg::NewPersonCaption : FPData.FileName);
    setWindowTitle(caption);
    if (PDiary) {
        PDiary->setWindowTitle(caption);
        PDiary->lblPName->setText(FPData.FileName);
    }
}

// Filling the rows could look like a change by the user and set UserOriginal, so FLoading is on
// meanwhile. The former value is put back instead of false, since ShowData calls this while it is
// loading itself.
void TEditParsonal::ShowIB()
{
    const bool loading = std::exchange(FLoading, true);
    const IBNutritions* ene = FEnergyIndex >= 0 ? FIBN.Get(FEnergyIndex) : nullptr;
    LblEne->setText(FormatFloat(QStringLiteral("0"), ene ? ene->EARValue : 0));
    IBRows->ShowValues(&FIBN);
    FLoading = loading;
}

void TEditParsonal::ShowIS()
{
    const bool loading = std::exchange(FLoading, true);
    ISRows->ShowValues(&FISN);
    FLoading = loading;
}

bool TEditParsonal::Months() const
{
    return CmbSelectUnit->currentIndex() == 1;
}

// Gives the age in the stored scale, read from the controls: 5 months give 0.05, 30 years give 30.
// The value is narrowed to float, which matters where it is compared with the exact limits of an
// item.
double TEditParsonal::AgeForLevels() const
{
    const double n = EditOlder->Value();
    return float(Months() ? n / 100 : n);
}

// Refreshes ActItems only; the box changes when SetActItems runs.
void TEditParsonal::LoadActComboItem()
{
    LoadActItems(ReadConnection(),
                 TLoadLogLines{QStringLiteral("TEditParsonal.LoadActComboItem-ADODataSet[ParsonalData]Open ERR!"),
                               QStringLiteral("TEditParsonal.LoadActComboItem-ADODataLoad[ActLevel]Reading ERR!")},
                 ActItems);
}

// Offers the activity levels that fit the age and selects the given one. If it is not on offer,
// the box keeps the first entry, which it selects by itself when filled. ActivityChange then
// carries the result into FPData. With no items at all, level 1 and factor 0 are set.
void TEditParsonal::SetActItems(int level)
{
    CmbActive->clear();
    if (ActItems.empty()) {
        FPData.ActivityLevel = 1;
        FPData.Activity = 0;
        return;
    }
    const double age = AgeForLevels();
    for (const TActItem& item : ActItems) {
        // Both limits belong to the range.
        if (item.OlderMin <= age && age <= item.OlderMax)
            CmbActive->addItem(item.Combo);
    }
    for (const TActItem& item : ActItems) {
        if (item.ActivityLevel == level) {
            // An item for another age may have the same level but not be in the box; findText then
            // gives -1 and the selection stays.
            const int index = CmbActive->findText(item.Combo);
            if (index >= 0)
                CmbActive->setCurrentIndex(index);
        }
    }
    ActivityChange();
}

// Finds the chosen item by its text, as the box holds no code, and takes over its level and
// caption.
void TEditParsonal::ActivityChange()
{
    if (CmbActive->count() == 0) {
        FPData.ActivityLevel = 1;
        FPData.Activity = 0;
        ActCaption->clear();
    }
    for (const TActItem& item : ActItems) {
        if (CmbActive->count() > 0 && item.Combo == CmbActive->currentText()) {
            ActCaption->setText(item.Caption);
            FPData.ActivityLevel = item.ActivityLevel;
            // The factor is looked up by FPData.Age, so that must be current before this runs. A
            // result of 0 or less leaves the former factor in place.
            if (const double value = LoadActivityLevel(ReadConnection(), FPData.Age, item.ActivityLevel); value > 0)
                FPData.Activity = value;
        }
    }
    RefreshTexts();
}

// The print texts come from the controls, while the body index is computed from FPData. A handler
// therefore has to update both before calling this. When a nursing woman menstruates, prtPreg
// holds both parts: "授乳婦(月経あり)".
void TEditParsonal::RefreshTexts()
{
    PData& p = FPData;
    p.prtAge = QStringLiteral("年齢：") + EditOlder->text() + CmbSelectUnit->currentText();
    p.prtSex = QStringLiteral("性別：") + CmbSex->currentText();
    p.prtTall = QStringLiteral("身長：") + EditHeight->text() + QStringLiteral("cm");
    p.prtWeight = QStringLiteral("体重：") + EditWeight->text() + QStringLiteral("kg");
    p.prtPreg = (p.Preg != 0 ? CmbPreg->currentText() : QString()) + (p.mens ? QStringLiteral("(月経あり)") : QString());
    p.prtActivity = QStringLiteral("身体活動区分：") + CmbActive->currentText().left(3);
    LabelBMI->setText(GetBodyIndexText({.Sex = p.Sex, .Preg = p.Preg, .Age = p.Age, .Height = p.Tall, .Weight = p.Weight}).Text);
    p.prtBMI = LabelBMI->text();
}

// Two marks with separate lives: ChoosePage clears BDataEdited when it offers the recalculation,
// while Edited stays until the data is saved.
void TEditParsonal::BasicChanged()
{
    if (FLoading)
        return;
    Edited = true;
    BDataEdited = true;
}

// A name of blanks only becomes empty here and is then refused by CheckInput.
void TEditParsonal::NameExit()
{
    FPData.FileName = EditName->text().trimmed();
    ShowCaption();
}

void TEditParsonal::AgeExit()
{
    double n = EditOlder->Value();
    // Months beyond eleven are completed years.
    if (Months() && n > 11) {
        // 30 months become 2 years and the unit moves along, so the Months() test further down
        // already sees years.
        n = std::floor(n / 12);
        EditOlder->SetValue(n);
        CmbSelectUnit->setCurrentIndex(0);
    }
    if (n < 10 || n > 65)
        TakeMensAway();
    if (n < 13 || n > 65)
        TakePregAway();
    // Months go back to hundredths: 7 becomes 0.07, and 0 stays 0.
    FPData.Age = Months() && n > 0 ? n / 100 : n;
    // Comes after FPData.Age is set, because ActivityChange looks the factor up by it.
    LoadActComboItem();
    SetActItems(1);
}

// Keeps the number and changes its scale: 5 years become 5 months, stored as 0.05, and going back
// gives 5 years. A number above 12 has no sense as months and becomes 11, so 30 years turn into 11
// months, stored as 0.11.
void TEditParsonal::UnitChange()
{
    BasicChanged();
    if (Months()) {
        if (FPData.Age > 12) {
            EditOlder->SetValue(11);
            FPData.Age = 11;
        }
        FPData.Age = FPData.Age / 100;
    }
    LoadActComboItem();
    SetActItems(1);
    if (!Months() && FPData.Age < 1)
        FPData.Age = RoundHalfUp(FPData.Age * 100, 2);
    EditOlder->SetValue(Months() ? RoundHalfUp(FPData.Age * 100, 2) : FPData.Age);
    RefreshTexts();
}

// Choosing male clears pregnancy and menstruation in FPData as well, so a later return to female
// starts from none. For female within the age range the boxes are opened and show what FPData
// holds.
void TEditParsonal::SexChange()
{
    BasicChanged();
    FPData.Sex = CmbSex->currentIndex();
    const double n = EditOlder->Value();
    if (FPData.Sex == 1 && n >= 10 && n <= 69) {
        CmbPreg->setEnabled(true);
        MensChkBox->setEnabled(true);
        CmbPreg->setCurrentIndex(FPData.Preg);
        (FPData.mens ? ChkMensYes : ChkMensNo)->setChecked(true);
    } else if (FPData.Sex == 0) {
        TakePregAway();
        TakeMensAway();
    }
    RefreshTexts();
}

// Clears and locks the pregnancy box. Setting the index from code does not raise activated, so the
// change mark is set here, and only when a value is really lost; the test must come before Preg is
// zeroed.
void TEditParsonal::TakePregAway()
{
    CmbPreg->setCurrentIndex(0);
    CmbPreg->setEnabled(false);
    if (FPData.Preg != 0)
        BasicChanged();
    FPData.Preg = 0;
    RefreshTexts();
}

// The same for menstruation: setChecked raises no clicked, so a lost value is marked here before
// mens is cleared.
void TEditParsonal::TakeMensAway()
{
    ChkMensNo->setChecked(true);
    if (FPData.mens)
        BasicChanged();
    FPData.mens = false;
    MensChkBox->setEnabled(false);
    RefreshTexts();
}

// SetPregIndex may take a stage of pregnancy back to none, so FPData.Preg is read from the box
// only afterwards.
void TEditParsonal::MensYesClick()
{
    if (!FPData.mens)
        BasicChanged();
    FPData.mens = true;
    SetPregIndex(CmbPreg->currentIndex());
    FPData.Preg = CmbPreg->currentIndex();
    RefreshTexts();
}

void TEditParsonal::MensNoClick()
{
    if (FPData.mens)
        BasicChanged();
    FPData.mens = false;
    CmbPreg->setEnabled(true);
    RefreshTexts();
}

// With menstruation set, choosing a stage of pregnancy is undone by SetPregIndex; the index
// actually left in the box is stored.
void TEditParsonal::PregChange()
{
    BasicChanged();
    SetPregIndex(CmbPreg->currentIndex());
    FPData.Preg = CmbPreg->currentIndex();
    RefreshTexts();
}

// Keeps menstruation and pregnancy apart: with "あり" checked, index 1 to 3 falls back to 0, while
// 4, nursing, stays. Callers read the box again afterwards.
void TEditParsonal::SetPregIndex(int index)
{
    CmbPreg->setEnabled(true);
    if (ChkMensYes->isChecked() && Pregnant(CmbPreg->currentIndex()))
        CmbPreg->setCurrentIndex(0);
    else
        CmbPreg->setCurrentIndex(index);
}

// Compares before it stores, so leaving a field unchanged offers no recalculation. CheckInput
// calls this too, for a field that still has the focus.
void TEditParsonal::HeightWeightExit()
{
    if (FPData.Tall != EditHeight->Value() || FPData.Weight != EditWeight->Value())
        BasicChanged();
    FPData.Tall = EditHeight->Value();
    FPData.Weight = EditWeight->Value();
    RefreshTexts();
}

void TEditParsonal::MemoExit()
{
    FPData.memo = Memo1->toPlainText();
}

// Refuses keys in the memo, lets Enter move on to the next control, and takes over name and memo
// when they lose the focus. Enter is left alone in the name field and the memo.
bool TEditParsonal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == Memo1) {
            // The memo refuses the symbols that the reports cannot carry.
            if (TypesCharacter(*key) && FilteredText(FilterSymbolKey, Memo1->toPlainText(), key->text()) != key->text())
                return true;
        } else if (watched != EditName && IsEnterKey(*key)) {
            FocusNextControl(static_cast<QWidget*>(watched));
            return true;
        }
    }
    // A popup, such as a context menu, takes the focus only for a while and does not count as
    // leaving the field.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == EditName)
            NameExit();
        else if (watched == Memo1)
            MemoExit();
        else if (watched == CmbActive)
            RefreshTexts();
    }
    return QWidget::eventFilter(watched, event);
}

// Runs the exit handlers first, because the field being edited may still have the focus and its
// text not yet be in FPData. Only the first missing item is told, in the order name, height,
// weight; a height or weight of 0 counts as not entered.
bool TEditParsonal::CheckInput()
{
    NameExit();
    HeightWeightExit();
    MemoExit();
    const QString missing = FPData.FileName.isEmpty() ? msg::EnterName
        : FPData.Tall == 0                            ? msg::EnterHeight
        : FPData.Weight == 0                          ? msg::EnterWeight
                                                      : QString();
    if (missing.isEmpty())
        return true;
    ShowInfo(missing, mbOK);
    return false;
}

// Leaves the inner page where it was and passes it to ChoosePage, which does nothing more if that
// page was already admitted.
void TEditParsonal::TopTabChange(int index)
{
    TopStack->setCurrentIndex(index == 1 ? 1 : 0);
    if (index == 1 && PDiary)
        PDiary->show();
    ChoosePage(PageControl2->currentIndex());
}

// Lets the user leave the basic page only with complete input, and offers the recalculation on the
// way. FShownPage is the last admitted page, so staying on it causes no second check.
void TEditParsonal::ChoosePage(int index)
{
    if (PageControl2->currentIndex() != index)
        PageControl2->setCurrentIndex(index); // comes back here through the signal
    if (index == 0 || index == FShownPage) {
        FShownPage = index;
        return;
    }
    if (!CheckInput()) {
        // Back to the basic data. The change of page calls this method again, which ends at the
        // test for index 0.
        FShownPage = 0;
        PageControl2->setCurrentIndex(0);
        return;
    }
    FShownPage = index;
    if (BDataEdited) {
        // Cleared before the question, so a "いいえ" is not followed by the same question until the
        // basic data changes again.
        BDataEdited = false;
        if (TIBNReculcDialog(this, FPData.IBPercent).exec() == mrYes)
            Recalculate();
    }
}

// Derives the standard and then the goals from it with the percentage that the dialog wrote into
// FPData, and gives the heading its standard's name back.
void TEditParsonal::Recalculate()
{
    FPData.SetConst = false;
    db::Connection* con = ReadConnection();
    CalcIBEnergy(con, FPData, FIBN);
    CalcIBNutrition(con, FPData, FIBN);
    SetISFromIB(FIBN, FISN);
    ShowIB();
    ShowIS();
    IBRows->Headings.front()->setText(QStringLiteral("日本人の食事摂取基準（2020年版）"));
    IBEmpty = false;
    ISEmpty = false;
    Edited = true;
    // The new energy is offered for adjustment at once. Cancelling there keeps the derived value,
    // which is already shown.
    Button1Click();
}

// The energy passes through a local variable, so cancelling leaves the lists untouched. Otherwise
// the one value goes into both the standard and the goal, which keeps the two in agreement.
void TEditParsonal::Button1Click()
{
    IBNutritions* ene = FEnergyIndex >= 0 ? FIBN.Get(FEnergyIndex) : nullptr;
    double energy = ene ? ene->EARValue : 0;
    if (TEneCalcDlg(this, FPData, energy).exec() == mrCancel)
        return;
    if (ene)
        ene->EARValue = energy;
    if (ISNutritions* goal = FISN.NameGet(kEnergy))
        goal->ISValue = energy;
    Edited = true;
    ShowIB();
    ShowIS();
}

// The diary is saved first and the person's row, which names it by its code, after that. If the
// person then fails, the diary is stored already; FDiaryMade is still set, so closing without a
// later successful save removes it.
bool TEditParsonal::SaveData()
{
    if (!CheckInput())
        return false;
    if (PDiary && !PDiary->Save())
        return false;
    if (!FPFile->Save(FPData, FIBN, FISN, FDFile ? FDFile->FileCode() : 0)) {
        ShowError(msg::PersonNotSaved);
        return false;
    }
    // The stored person now names the diary, so closeEvent must keep it.
    FDiaryMade = false;
    Edited = false;
    ShowCaption();
    return true;
}

// Asks about unsaved changes, closes the diary window, drops a diary without a saved person and
// releases the document, in this order. Each refusal ignores the event and returns before the
// later steps, so the window stays usable.
void TEditParsonal::closeEvent(QCloseEvent* event)
{
    const bool changed = Edited || (PDiary && PDiary->Edit);
    if (changed) {
        const int answer = ShowConfirm(msg::PersonUnsavedAskSave, mbYes | mbNo | mbCancel);
        if (answer == mrCancel) {
            event->ignore();
            return;
        }
        if (answer == mrYes && !SaveData()) {
            // Refused or not written: the window stays, on the basic data.
            PDchgTab->setCurrentIndex(0);
            PageControl2->setCurrentIndex(0);
            event->ignore();
            return;
        }
    }
    if (PDiary) {
        // The answer given above covers the diary's changes as well, so its mark is cleared before
        // it closes.
        PDiary->Edit = false;
        if (!PDiary->close()) {
            event->ignore();
            return;
        }
    }
    // A diary made for a person that was never saved with it goes again.
    if (FDiaryMade && FDFile && DiFiles) {
        FDFile->Close();
        // A diary never saved is only pending; one saved without its person has rows too.
        if (DiFiles->SerchItem(FDFile))
            DiFiles->Delete(FDFile);
        else
            DiFiles->Discard(FDFile);
    }
    FDFile = nullptr;
    // Tells the destructor that the document is closed already.
    FClosed = true;
    FPFile->Close();
    event->accept();
}
