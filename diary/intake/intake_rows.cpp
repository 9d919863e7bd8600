/*
 * Implements the two editable rows, which hold each number twice: in a field, which the getters
 * return, and in its input box. A box's change reaches ValChange, which uses the box's Tag to pick
 * the setter; the setter updates the field, writes the box with the box's signals blocked, and
 * emits the row's Change. Code that calls a setter directly takes the same path from there.
 * Arrange places the labels and boxes in percentage columns on every resize.
 */
#include "diary/intake/intake_rows.h"

#include "controls/fonts.h"
#include "controls/input_panel.h"

#include <QLabel>
#include <QSignalBlocker>

// Each list adds up to 100, and its order must match the widgets passed in the row's Arrange and
// the heading texts.
const std::vector<int> kIBRowPercents{35, 10, 10, 10, 10, 15, 10};
const std::vector<int> kISRowPercents{40, 10, 25, 25};

namespace {

// Arrange makes the widgets 31 high (row height less 2), so the boxes at top 1 leave one pixel
// free above and below.
constexpr int kRowHeight = 33;
constexpr int kLabelTop = 2;
constexpr int kBoxTop = 1;
constexpr int kLeft = 2;

QLabel* NewRowLabel(QFrame* row, const QString& text)
{
    auto* label = new QLabel(text, row);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

TInputPanel* NewBox(QFrame* row, int tag, double value)
{
    auto* box = new TInputPanel(row);
    const QSignalBlocker quiet(box);
    box->SetValType(TValType::Equal);
    box->SetValFormat(QStringLiteral("0"));
    box->SetValue(value);
    box->SetTag(tag);
    box->show();
    return box;
}

void SetUpRow(QFrame* row)
{
    row->setFont(UIFont());
    row->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    row->resize(row->width(), kRowHeight);
}

// Label tops and box tops of a row with two labels.
std::vector<int> RowTops(std::size_t boxes)
{
    std::vector<int> tops{kLabelTop, kLabelTop};
    tops.insert(tops.end(), boxes, kBoxTop);
    return tops;
}

} // namespace

// Stops at the shorter of `widgets` and `percents`; `tops` must have a value for each widget
// placed. At width 333 from left 2, shares of 35, 10 and 10 percent give widths 116, 33 and 33 and
// starts 2, 118 and 151; truncation can leave a few pixels unused on the right.
void PlaceInPercentColumns(const std::vector<QWidget*>& widgets, const std::vector<int>& percents, int width,
                           int left, const std::vector<int>& tops, int height)
{
    int x = left;
    for (std::size_t i = 0; i < widgets.size() && i < percents.size(); ++i) {
        const int w = width * percents[i] / 100;
        widgets[i]->setGeometry(x, tops[i], w, height);
        x += w;
    }
}

// ---- TIBPanel -------------------------------------------------------------------------------

TIBPanel::TIBPanel(QWidget* AOwner) : QFrame(AOwner)
{
    SetUpRow(this);
    NameLabel = NewRowLabel(this, FValName);
    TanniLabel = NewRowLabel(this, FValTanni);
    EARPanel = NewBox(this, bkEAR, FEAR);
    RDAPanel = NewBox(this, bkRDA, FRDA);
    AIPanel = NewBox(this, bkAI, FAI);
    DGPanel = NewBox(this, bkDG, FDG);
    {
        const QSignalBlocker quiet(DGPanel);
        DGPanel->SetValue2(FGUL);
    }
    ULPanel = NewBox(this, bkUL, FUL);
    // Connected after the boxes have their first values, so construction does not reach ValChange.
    for (TInputPanel* box : {EARPanel, RDAPanel, AIPanel, DGPanel, ULPanel})
        connect(box, &TInputPanel::Change, this, [this, box] { ValChange(box); });
    // Qt holds back the resize event of a widget not yet shown, so the first layout is made here.
    Arrange();
}

// The field is set before Change goes out, because listeners read it through the getters. Blocking
// the box keeps its own Change from coming back through ValChange. When the row's signals are
// blocked, field and box are still updated.
void TIBPanel::SetValue(double& field, double value, TInputPanel* box, bool second)
{
    if (value == field)
        return;
    field = value;
    {
        const QSignalBlocker quiet(box);
        if (second)
            box->SetValue2(value);
        else
            box->SetValue(value);
    }
    emit Change();
}

void TIBPanel::SetEAR(double value)
{
    SetValue(FEAR, value, EARPanel, false);
}

void TIBPanel::SetRDA(double value)
{
    SetValue(FRDA, value, RDAPanel, false);
}

void TIBPanel::SetAI(double value)
{
    SetValue(FAI, value, AIPanel, false);
}

void TIBPanel::SetDG(double value)
{
    SetValue(FDG, value, DGPanel, false);
}

void TIBPanel::SetGUL(double value)
{
    SetValue(FGUL, value, DGPanel, true);
}

void TIBPanel::SetUL(double value)
{
    SetValue(FUL, value, ULPanel, false);
}

// Applies to the goal box alone; the UL box keeps the Equal it got in NewBox.
void TIBPanel::SetULValType(TValType type)
{
    FULValType = type;
    DGPanel->SetValType(type);
}

void TIBPanel::SetValFormat(const QString& format)
{
    FValFormat = format;
    for (TInputPanel* box : {EARPanel, RDAPanel, AIPanel, DGPanel, ULPanel}) {
        const QSignalBlocker quiet(box);
        box->SetValFormat(format);
    }
}

void TIBPanel::SetValName(const QString& name)
{
    FValName = name;
    NameLabel->setText(name);
}

void TIBPanel::SetValTanni(const QString& unit)
{
    FValTanni = unit;
    TanniLabel->setText(unit);
}

void TIBPanel::ValChange(TInputPanel* box)
{
    switch (box->Tag()) {
    case bkEAR: SetEAR(box->Value()); break;
    case bkRDA: SetRDA(box->Value()); break;
    case bkAI: SetAI(box->Value()); break;
    case bkUL: SetUL(box->Value()); break;
    // One box holds two fields. If both changed, Change goes out three times: after the goal, with
    // GUL still old, after GUL, and once more below.
    case bkDG:
        SetDG(box->Value());
        SetGUL(box->Value2());
        break;
    default: break;
    }
    emit Change();
}

void TIBPanel::Arrange()
{
    PlaceInPercentColumns({NameLabel, TanniLabel, EARPanel, RDAPanel, AIPanel, DGPanel, ULPanel}, kIBRowPercents,
                          width(), kLeft, RowTops(5), height() - 2);
}

void TIBPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Arrange();
}

// ---- TISPanel -------------------------------------------------------------------------------

TISPanel::TISPanel(QWidget* AOwner) : QFrame(AOwner)
{
    SetUpRow(this);
    NameLabel = NewRowLabel(this, FValName);
    TanniLabel = NewRowLabel(this, FValTanni);
    ISPanel = NewBox(this, bkIS, FISVal);
    ULPanel = NewBox(this, bkUL, FULVal);
    for (TInputPanel* box : {ISPanel, ULPanel})
        connect(box, &TInputPanel::Change, this, [this, box] { ValChange(box); });
    Arrange();
}

void TISPanel::SetValue(double& field, double value, TInputPanel* box)
{
    if (value == field)
        return;
    field = value;
    {
        const QSignalBlocker quiet(box);
        box->SetValue(value);
    }
    emit Change();
}

void TISPanel::SetISVal(double value)
{
    SetValue(FISVal, value, ISPanel);
}

void TISPanel::SetULVal(double value)
{
    SetValue(FULVal, value, ULPanel);
}

void TISPanel::SetValFormat(const QString& format)
{
    FValFormat = format;
    for (TInputPanel* box : {ISPanel, ULPanel}) {
        const QSignalBlocker quiet(box);
        box->SetValFormat(format);
    }
}

void TISPanel::SetValName(const QString& name)
{
    FValName = name;
    NameLabel->setText(name);
}

void TISPanel::SetValTanni(const QString& unit)
{
    FValTanni = unit;
    TanniLabel->setText(unit);
}

void TISPanel::ValChange(TInputPanel* box)
{
    // Only ISPanel and ULPanel are connected, so a tag other than bkIS means the limit. bkUL is 1
    // here but 3 in TIBPanel, so tags cannot be exchanged between the two kinds of row.
    if (box->Tag() == bkIS)
        SetISVal(box->Value());
    else
        SetULVal(box->Value());
    emit Change();
}

void TISPanel::Arrange()
{
    PlaceInPercentColumns({NameLabel, TanniLabel, ISPanel, ULPanel}, kISRowPercents, width(), kLeft, RowTops(2),
                          height() - 2);
}

void TISPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Arrange();
}
