/*
 * Shows a list of nutrient values as a scrolling stack of editable rows and writes edits back into
 * that list. The constructors make the rows from IBNutritionPropertys, which must be loaded by
 * then or there are no rows; a row's Tag, its place in FRowOf and its FieldNames entry all use the
 * definition's index. ShowValues fills the rows with their signals blocked and keeps the caller's
 * pointer, which must stay valid until the next ShowValues. After that, a row's Change runs Store,
 * which copies the whole row into its list entry and emits RowChanged.
 */
#include "diary/intake/intake_row_views.h"

#include "controls/fonts.h"
#include "core/nutrient_properties.h"
#include "diary/intake/intake_rows.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Two lines, for the captions that are broken between their words.
constexpr int kHeadingHeight = 34;
// Must equal kLeft in intake_rows.cpp, the x at which a row starts its first column; otherwise the
// headings stand beside the boxes.
constexpr int kHeadingLeft = 2;

const QStringList kIBHeadings{QStringLiteral("日本人の食事摂取基準（2020年版）"), QStringLiteral("   "),
                              QStringLiteral("推定平均\n必要量"), QStringLiteral("推奨量"), QStringLiteral("目安量"),
                              QStringLiteral("目標量"), QStringLiteral("耐容\n上限量")};
const QStringList kISHeadings{QStringLiteral("　"), QString(), QStringLiteral("摂取目標"), QStringLiteral("耐容上限量")};

const QString kEnergy = QStringLiteral("Ene");

// Takes the stored number as a goal kind only from Equal to below; any other number becomes Equal.
TValType GoalKind(int DGType)
{
    return DGType >= int(TValType::Equal) && DGType <= int(TValType::below) ? TValType(DGType) : TValType::Equal;
}

// The row's look from its definition.
template <class Row>
void Describe(Row* row, const IBNutritionProperty& def, int index)
{
    row->SetValName(def.Name);
    row->SetValTanni(def.PTanni);
    row->SetValFormat(def.Format);
    row->Tag = index;
}

} // namespace

// ---- TIntakeRowsView ------------------------------------------------------------------------

TIntakeRowsView::TIntakeRowsView(QWidget* parent, const QStringList& headings, const std::vector<int>& percents)
    : QWidget(parent), FPercents(percents)
{
    setFont(UIFont());
    FHeading = new QWidget(this);
    FHeading->setFixedHeight(kHeadingHeight);
    for (const QString& text : headings) {
        auto* cell = new QLabel(text, FHeading);
        cell->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        cell->setAlignment(Qt::AlignCenter);
        cell->setWordWrap(true);
        Headings.push_back(cell);
    }
    Headings.front()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    ScrollArea = new QScrollArea(this);
    ScrollArea->setWidgetResizable(true);
    ScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RowsPanel = new QWidget;
    ScrollArea->setWidget(RowsPanel);
    // The panel's width changes with the window and when the scroll bar appears; the filter
    // catches both and lays the rows out again.
    RowsPanel->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FHeading);
    layout->addWidget(ScrollArea, 1);
}

void TIntakeRowsView::AddRow(QFrame* row, bool visible)
{
    FRows.push_back(row);
    row->setVisible(visible);
    ScrollArea->verticalScrollBar()->setSingleStep(row->height());
}

// Stacks the rows and sets the panel's minimum height, from which the scroll area gets its range.
// With 33-pixel rows, three shown ones get tops 0, 34 and 68, and the panel needs 102.
void TIntakeRowsView::Arrange()
{
    const int width = RowsPanel->width();
    int top = 0;
    for (QFrame* row : FRows) {
        // isHidden() is true only for rows hidden explicitly; isVisible() would be false for all
        // of them while the view itself is not on screen, as in the constructors.
        if (row->isHidden())
            continue;
        row->setGeometry(0, top, width, row->height());
        top += row->height() + 1;
    }
    RowsPanel->setMinimumHeight(top);
    ScrollArea->verticalScrollBar()->setPageStep(5 * ScrollArea->verticalScrollBar()->singleStep());
    // The heading's columns fall on the rows' boxes, whatever the scroll bar takes.
    std::vector<QWidget*> cells(Headings.begin(), Headings.end());
    // The rows lie inside the scroll area's frame but the heading does not, so the frame's width
    // is added on the left.
    PlaceInPercentColumns(cells, FPercents, width, kHeadingLeft + ScrollArea->frameWidth(),
                          std::vector<int>(cells.size(), 0), kHeadingHeight);
    for (QLabel* cell : Headings)
        FitLabelFont(*cell);
}

bool TIntakeRowsView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RowsPanel && event->type() == QEvent::Resize)
        Arrange();
    return QWidget::eventFilter(watched, event);
}

// ---- TIBRowsView ----------------------------------------------------------------------------

TIBRowsView::TIBRowsView(QWidget* parent, bool WithEnergy) : TIntakeRowsView(parent, kIBHeadings, kIBRowPercents)
{
    const int count = IBNutritionPropertys ? IBNutritionPropertys->Count() : 0;
    FRowOf.assign(std::size_t(count), nullptr);
    for (int i = 0; i < count; ++i) {
        const IBNutritionProperty& def = *IBNutritionPropertys->Get(i);
        // Added before the skip below, so that names stay aligned with definition indexes: with
        // the energy at 0 left out, FRowOf[0] is null and the next row still has Tag 1.
        FieldNames.push_back(def.FieldName);
        if (!WithEnergy && def.FieldName == kEnergy)
            continue;
        auto* row = new TIBPanel(RowsPanel);
        Describe(row, def, i);
        row->SetULValType(GoalKind(def.DGType));
        connect(row, &TIBPanel::Change, this, [this, row] { Store(row); });
        FRowOf[std::size_t(i)] = row;
        AddRow(row, def.Visible);
    }
    Arrange();
}

TIBPanel* TIBRowsView::Row(int index) const
{
    return index >= 0 && index < int(FRowOf.size()) ? FRowOf[std::size_t(index)] : nullptr;
}

// A null list, or one without an entry for a definition, shows default values there.
void TIBRowsView::ShowValues(TIBNutrition* values)
{
    FValues = values;
    for (TIBPanel* row : FRowOf) {
        if (!row)
            continue;
        const IBNutritions* entry = values ? values->PropertyGet(row->Tag, FieldNames[std::size_t(row->Tag)])
                                           : nullptr;
        const IBNutritions shown = entry ? *entry : IBNutritions{};
        // With signals on, a setter would run Store on a half-loaded row and emit RowChanged as if
        // the user had edited.
        const QSignalBlocker quiet(row);
        row->SetEAR(shown.EARValue);
        row->SetRDA(shown.RDAValue);
        row->SetAI(shown.AIValue);
        row->SetDG(shown.DGValue);
        row->SetGUL(shown.GULValue);
        row->SetUL(shown.ULValue);
    }
}

// Runs more than once for an edit, as the row emits Change from its setter and again afterwards.
// If both numbers of the goal box change, the first run still copies the old GUL. RowChanged goes
// out even when there is no entry to write.
void TIBRowsView::Store(TIBPanel* row)
{
    IBNutritions* entry = FValues ? FValues->PropertyGet(row->Tag, FieldNames[std::size_t(row->Tag)])
                                  : nullptr;
    if (entry) {
        entry->EARValue = row->EAR();
        entry->RDAValue = row->RDA();
        entry->AIValue = row->AI();
        entry->DGValue = row->DG();
        entry->GULValue = row->GUL();
        entry->ULValue = row->UL();
    }
    emit RowChanged(row->Tag);
}

// ---- TISRowsView ----------------------------------------------------------------------------

TISRowsView::TISRowsView(QWidget* parent) : TIntakeRowsView(parent, kISHeadings, kISRowPercents)
{
    const int count = IBNutritionPropertys ? IBNutritionPropertys->Count() : 0;
    FRowOf.assign(std::size_t(count), nullptr);
    for (int i = 0; i < count; ++i) {
        const IBNutritionProperty& def = *IBNutritionPropertys->Get(i);
        FieldNames.push_back(def.FieldName);
        auto* row = new TISPanel(RowsPanel);
        Describe(row, def, i);
        connect(row, &TISPanel::Change, this, [this, row] { Store(row); });
        FRowOf[std::size_t(i)] = row;
        AddRow(row, def.Visible);
    }
    Arrange();
}

TISPanel* TISRowsView::Row(int index) const
{
    return index >= 0 && index < int(FRowOf.size()) ? FRowOf[std::size_t(index)] : nullptr;
}

void TISRowsView::ShowValues(TISNutrition* values)
{
    FValues = values;
    // No null test as in TIBRowsView: here every definition got a row.
    for (TISPanel* row : FRowOf) {
        const ISNutritions* entry = values ? values->PropertyGet(row->Tag, FieldNames[std::size_t(row->Tag)])
                                           : nullptr;
        const ISNutritions shown = entry ? *entry : ISNutritions{};
        const QSignalBlocker quiet(row);
        row->SetISVal(shown.ISValue);
        row->SetULVal(shown.ULValue);
    }
}

void TISRowsView::Store(TISPanel* row)
{
    ISNutritions* entry = FValues ? FValues->PropertyGet(row->Tag, FieldNames[std::size_t(row->Tag)])
                                  : nullptr;
    if (entry) {
        entry->ISValue = row->ISVal();
        entry->ULValue = row->ULVal();
    }
    emit RowChanged(row->Tag);
}
