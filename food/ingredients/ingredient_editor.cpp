/*
 * Edits one ingredient of the master: its number, name and groups, its nutrient values and rates,
 * and its units. The constructor builds and connects the fields; the first show loads them and
 * then clears FEdited. Saving goes from CheckInput through Content to TZaiWriter. FPecNo is 0
 * until a new ingredient has drawn a number, and an enabled EditZai marks an ingredient whose food
 * number is not fixed yet. TFrmRVKZaiEdit extends loading and Content with the order names.
 */
#include "food/ingredients/ingredient_editor.h"

#include "controls/filter_edit.h"
#include "controls/fonts.h"
#include "controls/key_filter.h"
#include "controls/text_edit.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "core/main_frame.h"
#include "core/master_lists.h"
#include "core/messages.h"
#include "core/nutrient_properties.h"
#include "food/ingredients/ingredient_messages.h"
#include "food/ingredients/ingredient_writer.h"
#include "food/ingredients/master_changes.h"
#include "food/ingredients/order_name_page.h"
#include "food/ingredients/unit_page.h"
#include "platform/numbers.h"
#include "windows/window_placement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

const QString kRateFormat = QStringLiteral("0");

// Value rows: the first at (5, 10), each next 25 lower, a new column 208 to the right when a row
// would end lower than the page height minus 30.
constexpr int kRowLeft = 5;
constexpr int kRowTop = 10;
constexpr int kRowStep = 25;
constexpr int kColumnStep = 208;

QLabel* NewLabel(const QString& text, QWidget* parent, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

QComboBox* NewList(QWidget* parent, const QRect& geometry)
{
    auto* list = new QComboBox(parent);
    list->setGeometry(geometry);
    list->setEditable(false);
    return list;
}

// A code missing from the list gives index -1, so nothing is chosen and CheckInput asks for a
// choice before saving.
void SelectByCode(QComboBox* list, int code)
{
    list->setCurrentIndex(list->findData(code));
}

} // namespace

// The text is converted to the ingredient's number; an empty or non-numeric one gives 0, which
// opens the window for a new ingredient.
TFrmZaiEdit::TFrmZaiEdit(QWidget* AOwner, const QString& ZaiCode) : FOwner(AOwner), FPecNo(ZaiCode.toInt())
{
    setObjectName(QStringLiteral("FrmZaiEdit"));
    setWindowTitle(QStringLiteral("材料編集"));
    setFont(UIFont());
    setFixedSize(1103, 596);

    NewLabel(QStringLiteral("食品番号"), this, {12, 16, 60, 16});
    EditZai = new TFilterEdit(FilterIntKey, this);
    EditZai->setGeometry(74, 12, 60, 22);
    EditZai->setMaxLength(5);
    EditZai->setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(EditZai, &TFilterEdit::Left, this, &TFrmZaiEdit::CodeLeft);

    NewLabel(QStringLiteral("材料名"), this, {150, 16, 50, 16});
    EditName = new TTextEdit(this);
    EditName->setGeometry(200, 12, 360, 22);

    NewLabel(QStringLiteral("区分"), this, {580, 16, 40, 16});
    CmbKubun = NewList(this, {620, 12, 130, 22});
    CmbKubun->addItems({QStringLiteral("動物性食品"), QStringLiteral("植物性他食品")});
    // No choice is preset, so CheckInput can tell that the user has not chosen yet.
    CmbKubun->setCurrentIndex(-1);

    NewLabel(QStringLiteral("食品群"), this, {12, 50, 60, 16});
    CmbGun = NewList(this, {74, 46, 270, 22});
    NewLabel(QStringLiteral("糖尿病交換表"), this, {356, 50, 84, 16});
    CmbTou = NewList(this, {440, 46, 200, 22});
    NewLabel(QStringLiteral("腎臓病交換表"), this, {652, 50, 84, 16});
    CmbZin = NewList(this, {736, 46, 220, 22});

    Reset = new QPushButton(QStringLiteral("初期値に戻す"), this);
    Reset->setGeometry(800, 10, 110, 25);
    BtnSave = new QPushButton(QStringLiteral("保 存"), this);
    BtnSave->setGeometry(920, 10, 80, 25);
    BitBtn1 = new QPushButton(QStringLiteral("閉じる"), this);
    BitBtn1->setGeometry(1010, 10, 80, 25);
    connect(Reset, &QPushButton::clicked, this, &TFrmZaiEdit::ResetClick);
    connect(BtnSave, &QPushButton::clicked, this, &TFrmZaiEdit::BtnSaveClick);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { CloseChildForm(this); });

    PageControl = new QTabWidget(this);
    PageControl->setGeometry(4, 82, 1095, 510);
    ValuePage = new QWidget;
    OtherPage = new QWidget;
    PageControl->addTab(ValuePage, QStringLiteral("栄養値入力"));
    PageControl->addTab(OtherPage, QStringLiteral("その他"));
    TanPage = new TUnitPage(this, OtherPage);
    TanPage->setGeometry(8, 8, 200, 244);
    connect(TanPage, &TUnitPage::Changed, this, &TFrmZaiEdit::SetEdited);

    BuildValueRows();
    FillLists();

    setTabOrder(EditZai, EditName);
    setTabOrder(EditName, CmbKubun);
    setTabOrder(CmbKubun, CmbGun);
    setTabOrder(CmbGun, CmbTou);
    setTabOrder(CmbTou, CmbZin);
    // The value fields follow the last list in the order of FRows, so Tab runs down each column
    // and ends at the two rates.
    QWidget* previous = CmbZin;
    for (const ValueRow& row : FRows) {
        setTabOrder(previous, row.Edit);
        previous = row.Edit;
    }

    // Connected after FillLists, so filling the lists does not count as an edit. The event filter
    // gives the lists the Enter key handling of eventFilter.
    for (QComboBox* list : {CmbKubun, CmbGun, CmbTou, CmbZin}) {
        list->installEventFilter(this);
        connect(list, &QComboBox::currentIndexChanged, this, &TFrmZaiEdit::SetEdited);
    }
    connect(EditZai, &QLineEdit::textChanged, this, &TFrmZaiEdit::SetEdited);
    connect(EditName, &QLineEdit::textChanged, this, &TFrmZaiEdit::SetEdited);

    RegisterWindow(this, windowTitle());
}

TFrmZaiEdit::~TFrmZaiEdit()
{
    UnregisterWindow(this);
}

void TFrmZaiEdit::BuildValueRows()
{
    // The usable height is worked out from the tab widget, because the page has not been laid out
    // yet at this point.
    const int pageHeight = PageControl->height() - PageControl->tabBar()->sizeHint().height() - 4;
    const int count = NutritionPropertys ? NutritionPropertys->Count() : 0;
    int x = kRowLeft;
    int y = kRowTop;
    // The two rows after the nutrients are the refuse rate and the weight-change rate. They must
    // stay last: loops bounded by i + 2 < FRows.size() rely on this to leave them out.
    for (int i = 0; i < count + 2; ++i) {
        ValueRow row;
        QString caption;
        QString unit;
        TKeyFilter filter = FilterIntKey;
        if (i < count) {
            const NutritionProperty* p = NutritionPropertys->Get(i);
            caption = p->PName1 + p->PName2;
            unit = p->PTanni;
            row.FieldName = p->FieldName;
            row.Format = p->Format;
            row.Digit = p->Digit;
            // A nutrient stored without decimals keeps the whole-number key filter.
            if (p->Digit != 0)
                filter = FilterDecimalKey;
        } else {
            caption = i == count ? QStringLiteral("廃棄率") : QStringLiteral("重量変化率");
            unit = QStringLiteral("(%)");
            row.Format = kRateFormat;
        }
        row.Caption = NewLabel(caption, ValuePage, {x, y, 90, 13});
        row.Caption->setToolTip(caption);
        row.Edit = new TFilterEdit(filter, ValuePage);
        row.Edit->setGeometry(x + 93, y - 3, 65, 21);
        row.Edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.Edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        row.Edit->setText(FormatFloat(row.Format, 0));
        row.Unit = NewLabel(unit, ValuePage, {x + 161, y, 44, 13});
        FRows.push_back(row);
        // Every row, the two rates included, stays on the page whatever the number of nutrients.
        y += kRowStep;
        // With a page height of 480 a row must end by 450, so rows start at 10, 35 and so on up to
        // 410, which makes 17 in a column; the next would start at 435 and end at 460, so it opens
        // a new column.
        if (y + kRowStep > pageHeight - 30) {
            x += kColumnStep;
            y = kRowTop;
        }
    }
    // Connected once FRows is complete. The handler keeps the index rather than a reference, since
    // growing the vector moves its rows; the order of FRows must not change afterwards.
    for (size_t i = 0; i < FRows.size(); ++i) {
        TFilterEdit* edit = FRows[i].Edit;
        connect(edit, &TFilterEdit::Left, this, [this, i] { ValueLeft(FRows[i]); });
        connect(edit, &QLineEdit::textChanged, this, &TFrmZaiEdit::SetEdited);
    }
}

void TFrmZaiEdit::FillLists()
{
    for (int i = 0; GunList && i < GunList->Count(); ++i) {
        const GunRecord* g = GunList->Get(i);
        CmbGun->addItem(g->dai_name + QStringLiteral("(") + g->syou_name + QStringLiteral(")"), g->syou_cd);
    }
    for (int i = 0; TouList && i < TouList->Count(); ++i) {
        const TouRecord* t = TouList->Get(i);
        CmbTou->addItem(t->name + QStringLiteral("(") + t->name2 + QStringLiteral(")"), t->tou_cd);
    }
    for (int i = 0; ZinList && i < ZinList->Count(); ++i) {
        const ZinRecord* z = ZinList->Get(i);
        CmbZin->addItem(z->name + QStringLiteral("(") + z->name2 + QStringLiteral(")"), z->Zin_cd);
    }
    // Qt selects the first item added to an empty list, so the choice is taken back here.
    for (QComboBox* list : {CmbGun, CmbTou, CmbZin})
        list->setCurrentIndex(-1);
}

void TFrmZaiEdit::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show loads; a later one, after hiding the window for instance, would
    // overwrite what the user has typed. By then a derived constructor has also finished and its
    // pages exist.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TFrmZaiEdit::FormShow()
{
    LoadData();
    // Cleared after loading, because filling the fields fires their change signals and sets the
    // flag. Otherwise an untouched window would ask to save when closed.
    FEdited = false;
}

void TFrmZaiEdit::LoadData()
{
    TanPage->SetIngredient(FZaiCode, FPecNo);
    // A new ingredient has no row to read: it gets the default units, and the user starts at the
    // food number.
    if (FPecNo == 0) {
        TanPage->Units().SetDefaults();
        TanPage->Refresh();
        EditZai->setFocus();
        return;
    }
    EditName->setFocus();
    std::optional<TZaiContent> row;
    // A failed read ends the loading here. A read that finds no row goes on, but LoadTan does
    // nothing while FZaiCode is empty.
    if (!ReadRow(TZaiSource::Master, QStringLiteral("TFrmZaiEdit.LoadData-DBOpenErr!!"), row))
        return;
    if (row) {
        FZaiCode = row->Code;
        ShowRow(*row, FZaiCode);
        // The unit page is told again, now that the food number is known.
        TanPage->SetIngredient(FZaiCode, FPecNo);
    }
    LoadTan();
}

// True means that the read worked, not that a row was found; `row` stays empty when the source has
// none. A failure is logged under `logLine`.
bool TFrmZaiEdit::ReadRow(TZaiSource source, const QString& logLine, std::optional<TZaiContent>& row)
{
    QStringList fields;
    // Only nutrient columns are named. ShowRow matches the values to the rows by position, so both
    // must keep this order.
    for (size_t i = 0; i + 2 < FRows.size(); ++i)
        fields << FRows[i].FieldName;
    db::Connection* con = ReadConnection();
    if (!con || !ReadZaiContent(*con, source, FPecNo, fields, row)) {
        SVLog(logLine);
        return false;
    }
    return true;
}

void TFrmZaiEdit::ShowRow(const TZaiContent& row, const QString& code)
{
    EditZai->setText(code);
    // The food number cannot be changed from here on. CheckInput and ResetClick read the disabled
    // field as "already stored".
    EditZai->setEnabled(false);
    EditName->setText(row.Name);
    SelectByCode(CmbGun, row.syou_cd);
    SelectByCode(CmbTou, row.tou_cd);
    SelectByCode(CmbZin, row.zin_cd);
    // D_S 1 is the first entry and any other value the second; Content turns the index back by
    // adding 1.
    CmbKubun->setCurrentIndex(row.D_S == 1 ? 0 : 1);
    for (size_t i = 0; i + 2 < FRows.size() && i < row.Values.size(); ++i)
        FRows[i].Edit->setText(FormatFloat(FRows[i].Format, row.Values[i].Value));
    RefEdit()->setText(FormatFloat(kRateFormat, row.Ref));
    WcaEdit()->setText(FormatFloat(kRateFormat, row.Wca));
    // The text ValueLeft puts back when a later refuse rate is rejected.
    FRefuseText = RefEdit()->text();
}

void TFrmZaiEdit::LoadTan()
{
    db::Connection* con = ReadConnection();
    if (FZaiCode.isEmpty() || !con)
        return;
    TanPage->Units().Load(*con, FPecNo);
    TanPage->Refresh();
}

void TFrmZaiEdit::CodeLeft()
{
    const QString text = EditZai->text();
    // An empty field stays empty, so that CheckInput can report it as not entered.
    if (text.isEmpty())
        return;
    bool ok = IsNumeric(text);
    const int value = ok ? text.toInt(&ok) : 0;
    // Pads to five digits: 123 becomes 00123. A text that is no whole number becomes 00000.
    EditZai->setText(QString::asprintf("%.5d", ok ? value : 0));
}

void TFrmZaiEdit::ValueLeft(const ValueRow& row)
{
    row.Edit->setText(NumberEditText(row.Edit->text(), row.Format));
    // The flag stops a second check while the first is running, because the message and the change
    // of focus can make the field report again that it was left.
    if (row.Edit != RefEdit() || FCheckingRefuse)
        return;
    // A refuse rate of 100 % or more leaves nothing to eat and cannot be divided by.
    if (row.Edit->text().toDouble() >= 100) {
        FCheckingRefuse = true;
        ShowWarning(foodmsg::RefuseTooLarge);
        // Goes back to the last accepted rate: after 20, entering 100 shows the warning and
        // restores 20.
        row.Edit->setText(FRefuseText);
        row.Edit->setFocus();
        FCheckingRefuse = false;
        return;
    }
    FRefuseText = row.Edit->text();
}

bool TFrmZaiEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && IsEnterKey(*static_cast<QKeyEvent*>(event))) {
        // Enter moves on to the next control, and returning true keeps the key from the list
        // itself.
        FocusNextControl(static_cast<QWidget*>(watched));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The result is false in every case, so a check can report the problem, focus the field and fail
// in one statement.
bool TFrmZaiEdit::Warn(const QString& message, QWidget* field)
{
    ShowWarning(message);
    field->setFocus();
    return false;
}

// The return value tells whether the check could be made, `inUse` what it found; callers have to
// look at both.
bool TFrmZaiEdit::CodeInUse(const QString& code, bool& inUse)
{
    return TZaiWriter(ReadConnection()).CodeInUse(code, inUse).ok();
}

bool TFrmZaiEdit::CheckInput()
{
    // Texts still being typed read as they would after leaving their fields.
    CodeLeft();
    for (const ValueRow& row : FRows) {
        // Empty fields are skipped here, so that the check further down reports them instead of a
        // number being filled in.
        if (!row.Edit->text().isEmpty())
            row.Edit->setText(NumberEditText(row.Edit->text(), row.Format));
    }
    if (EditZai->text().isEmpty())
        return Warn(foodmsg::NotEntered, EditZai);
    // An ingredient not stored yet must bring a food number of its own. The check fails closed.
    if (EditZai->isEnabled()) {
        bool inUse = true;
        if (!CodeInUse(EditZai->text(), inUse))
            return Warn(foodmsg::CodeNotChecked, EditZai);
        if (inUse)
            return Warn(foodmsg::CodeInUse, EditZai);
    }
    if (EditName->text().isEmpty())
        return Warn(foodmsg::NotEntered, EditName);
    for (QComboBox* list : {CmbGun, CmbTou, CmbZin, CmbKubun}) {
        if (list->currentIndex() < 0)
            return Warn(foodmsg::NotChosen, list);
    }
    for (const ValueRow& row : FRows) {
        if (row.Edit->text().isEmpty())
            return Warn(foodmsg::NotEntered, row.Edit);
    }
    // Repeated here because a rate still being typed has not passed through ValueLeft.
    if (RefEdit()->text().toDouble() >= 100)
        return Warn(foodmsg::RefuseTooLarge, RefEdit());
    return true;
}

// Meant to be called after CheckInput: a list without a choice would give group code 0, and D_S
// would come out as 0 as well.
TZaiContent TFrmZaiEdit::Content() const
{
    TZaiContent content;
    content.Code = EditZai->text();
    content.Name = EditName->text();
    content.D_S = CmbKubun->currentIndex() + 1;
    content.syou_cd = CmbGun->currentData().toInt();
    content.tou_cd = CmbTou->currentData().toInt();
    content.zin_cd = CmbZin->currentData().toInt();
    for (size_t i = 0; i + 2 < FRows.size(); ++i)
        content.Values.push_back({FRows[i].FieldName, FRows[i].Edit->text().toDouble(), FRows[i].Digit});
    content.Ref = RefEdit()->text().toDouble();
    content.Wca = WcaEdit()->text().toDouble();
    content.Units = TanPage->Units().Rows();
    return content;
}

// Returns true only when the ingredient was written; closeEvent relies on this to keep the window
// open otherwise.
bool TFrmZaiEdit::Save()
{
    if (!CheckInput())
        return false;
    db::Connection* con = SharedConnection();
    // A number drawn once stays with the window, also when this save fails.
    if (FPecNo == 0 && con)
        FPecNo = Sorvane->NewPecNo();
    const TZaiContent content = Content();
    // On failure FEdited stays set and the food number field keeps its state, so the user can
    // correct the input and save again.
    if (!TZaiWriter(con).Save(FPecNo, content)) {
        ShowError(foodmsg::SaveFailed);
        return false;
    }
    FZaiCode = content.Code;
    EditZai->setEnabled(false);
    TanPage->SetIngredient(FZaiCode, FPecNo);
    FEdited = false;
    // The change of the master is announced before the owner refreshes its view.
    ZmstChanged();
    // An owner that is gone, or that does not implement IZaiEditOwner, is skipped.
    if (auto* owner = dynamic_cast<IZaiEditOwner*>(FOwner.data()))
        owner->Refresh();
    return true;
}

void TFrmZaiEdit::ResetClick()
{
    if (ShowConfirm(foodmsg::ConfirmReset, mbYes | mbNo, mbNo) != mrYes)
        return;
    if (EditZai->isEnabled()) {
        bool inUse = true;
        // Only a number known to be free takes this way. If it is in use, or the check fails, the
        // reference values are tried below.
        if (CodeInUse(EditZai->text(), inUse) && !inUse) {
            // A new ingredient starts over with the units every ingredient starts with.
            TanPage->Units().SetDefaults();
            TanPage->Refresh();
            SetEdited();
            EditZai->setFocus();
            return;
        }
    }
    EditName->setFocus();
    std::optional<TZaiContent> row;
    // Shows the reference values under the ingredient's present food number. Nothing is stored
    // until the user saves, and a missing row leaves the fields as they are.
    if (ReadRow(TZaiSource::Reference, QStringLiteral("TFrmZaiEdit.Reset-DBOpenErr!!"), row) && row)
        ShowRow(*row, FZaiCode);
}

void TFrmZaiEdit::BtnSaveClick()
{
    if (ShowConfirm(msg::ConfirmSave, mbYes | mbNo) == mrYes)
        Save();
}

void TFrmZaiEdit::closeEvent(QCloseEvent* event)
{
    if (FEdited) {
        const int answer = ShowConfirm(msg::UnsavedAskSave, mbYes | mbNo | mbCancel);
        // Cancel and a refused or failed save both keep the window open; No closes it and drops
        // the changes.
        if (answer == mrCancel || (answer == mrYes && !Save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

TFrmRVKZaiEdit::TFrmRVKZaiEdit(QWidget* AOwner, const QString& ZaiCode) : TFrmZaiEdit(AOwner, ZaiCode)
{
    setObjectName(QStringLiteral("FrmRVKZaiEdit"));
    // The base constructor has already made OtherPage. Its unit page ends at 208, so this page
    // stands to the right of it.
    HTPage = new TOrderNamePage(OtherPage);
    HTPage->setGeometry(220, 8, 372, 244);
    connect(HTPage, &TOrderNamePage::Changed, this, &TFrmRVKZaiEdit::SetEdited);
}

void TFrmRVKZaiEdit::LoadData()
{
    TFrmZaiEdit::LoadData();
    // Without a food number, as for a new ingredient, there are no stored order names to read.
    if (!ZaiCode().isEmpty())
        LoadHT();
}

void TFrmRVKZaiEdit::LoadHT()
{
    if (db::Connection* con = ReadConnection())
        HTPage->Load(*con, PecNo());
    else
        SVLog(QStringLiteral("TFrmRVKZaiEdit.LoadHT-DBOpenErr!!"));
}

TZaiContent TFrmRVKZaiEdit::Content() const
{
    TZaiContent content = TFrmZaiEdit::Content();
    // The base class leaves the order names unset, so only this window passes them on to be
    // written.
    content.OrderNames = HTPage->Names();
    return content;
}
