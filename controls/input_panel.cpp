/*
 * Shows one or two number edits with a label, depending on the kind of condition. FValue, FValue2
 * and FValFormat hold the state and outlive the child widgets, which SetValType deletes and builds
 * anew from them. Typed input comes back through EditExit when an edit is left, and Change tells
 * the outside.
 */
#include "controls/input_panel.h"

#include "controls/dec_edit.h"
#include "controls/fonts.h"

#include <QLabel>

namespace {

QString RightLabelText(TValType type)
{
    switch (type) {
    case TValType::Under: return QStringLiteral("未満");
    case TValType::Over: return QStringLiteral("以上");
    case TValType::below: return QStringLiteral("以下");
    default: return {};
    }
}

constexpr int kEditTop = 1;
constexpr int kEditHeight = 20;
constexpr int kLabelHeight = 24;

} // namespace

TInputPanel::TInputPanel(QWidget* parent) : QFrame(parent)
{
    setFont(UIFont());
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The panel is still hidden, so Qt holds the resize event back until it is shown, when the
    // edits exist.
    resize(100, 31);
    // Build the single edit of Equal.
    FValType = TValType::Between;
    // SetValType returns at once for an unchanged type, so FValType must start with a different
    // one for the edit to be built.
    SetValType(TValType::Equal);
}

TDecEdit* TInputPanel::NewEdit(double value)
{
    auto* edit = new TDecEdit(this);
    QFont font = edit->font();
    font.setPointSize(10);
    edit->setFont(font);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setLayoutDirection(Qt::LeftToRight);
    edit->SetFormat(FValFormat);
    edit->SetValue(value);
    connect(edit, &TDecEdit::Exited, this, &TInputPanel::EditExit);
    // A child added to a parent that is already visible stays hidden until shown.
    edit->show();
    return edit;
}

QLabel* TInputPanel::NewLabel(const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setForegroundRole(QPalette::WindowText);
    label->show();
    return label;
}

void TInputPanel::SetValType(TValType type)
{
    if (type == FValType)
        return;
    delete FEdit1;
    delete FEdit2;
    delete FLabel;
    // Equal builds neither of these, and other methods test FEdit2 to learn whether a second edit
    // exists.
    FEdit2 = nullptr;
    FLabel = nullptr;
    FEdit1 = NewEdit(FValue);
    if (type == TValType::Between) {
        FLabel = NewLabel(QStringLiteral("～"));
        FEdit2 = NewEdit(FValue2);
    } else if (type != TValType::Equal) {
        FLabel = NewLabel(RightLabelText(type));
    }
    // Arrange picks its layout by FValType, so the type is set once its widgets exist.
    FValType = type;
    Arrange();
}

void TInputPanel::Arrange()
{
    // At width 100, w is 96: Equal gives an edit 76 wide at 10, Between two edits 41 wide at 0 and
    // 54, the others an edit 38 wide at 29 with the label at 70.
    const int w = width() - 4;
    switch (FValType) {
    case TValType::Equal: {
        const int editWidth = w * 8 / 10;
        FEdit1->setGeometry((w - editWidth) / 2, kEditTop, editWidth, kEditHeight);
        break;
    }
    case TValType::Between: {
        const int editWidth = w * 43 / 100;
        FEdit1->setGeometry(0, kEditTop, editWidth, kEditHeight);
        FLabel->setGeometry((w - 14) / 2, kEditTop, 14, kLabelHeight);
        FEdit2->setGeometry(w * 57 / 100, kEditTop, editWidth, kEditHeight);
        break;
    }
    default: {
        const int editWidth = w * 4 / 10;
        const int left = (w - editWidth) / 2;
        FEdit1->setGeometry(left, kEditTop, editWidth, kEditHeight);
        FLabel->setGeometry(left + editWidth + 3, kEditTop, 24, kLabelHeight);
        break;
    }
    }
}

void TInputPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Arrange();
}

void TInputPanel::SetValFormat(const QString& format)
{
    if (FEdit2)
        FEdit2->SetFormat(format);
    FEdit1->SetFormat(format);
    // Kept for the edits that NewEdit makes at a later change of type.
    FValFormat = format;
}

// Emits Change even for an equal value, unlike EditExit.
void TInputPanel::SetValue(double value)
{
    FValue = value;
    FEdit1->SetValue(value);
    emit Change();
}

void TInputPanel::SetValue2(double value)
{
    // Stored even without a second edit; it appears once the type becomes Between.
    FValue2 = value;
    if (FEdit2)
        FEdit2->SetValue(value);
    emit Change();
}

void TInputPanel::EditExit()
{
    const double before = FValue;
    const double before2 = FValue2;
    FValue = FEdit1->Value();
    if (FEdit2)
        FValue2 = FEdit2->Value();
    if (FValue != before || FValue2 != before2)
        emit Change();
}
