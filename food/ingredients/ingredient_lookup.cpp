/*
 * Keeps one highlighted ingredient in step with the owner's code cell, the name field and the
 * wheel, and hands it to the owner in Choose. FList holds the rows; the model holds just the
 * positions that pass the name filter, so Reload runs Filter again whenever the rows were read
 * anew. Filtering resets the model and drops the highlight, so code that needs one sets it again
 * afterwards. FBCode remembers the number to return to. Shape gives the balloon's outline both for
 * painting and for the mask.
 */
#include "food/ingredients/ingredient_lookup.h"

#include "controls/fonts.h"
#include "controls/key_filter.h"
#include "core/app_context.h"
#include "core/error_log.h"
#include "core/main_frame.h"
#include "food/ingredients/ingredient_choice_owner.h"

#include <QAbstractListModel>
#include <QBitmap>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The hint is ordinary text in the field, not a Qt placeholder, so NameFilter and the focus
// handling have to recognise it and treat it as no filter.
const QString kNameHint = QStringLiteral("材料名検索");
constexpr int kWidth = 320;
constexpr int kHeight = 260;

QWidget* OverlayParent(IZaiChoiceOwner* owner)
{
    if (QWidget* main = MainWindowWidget())
        return main;
    return owner->OwnerForm()->window();
}

} // namespace

// The rows of the pop-up that pass the name filter, shown by their ComboTxt.
class TZaiLiteModel : public QAbstractListModel {
public:
    explicit TZaiLiteModel(const std::vector<TZaiLiteRow>& rows, QObject* parent)
        : QAbstractListModel(parent), FRows(rows)
    {
    }

    // Every row, or those whose ComboTxt contains `text` (taken literally, case ignored).
    void Filter(const QString& text)
    {
        beginResetModel();
        FShown.clear();
        for (size_t i = 0; i < FRows.size(); ++i) {
            if (text.isEmpty() || FRows[i].ComboTxt.contains(text, Qt::CaseInsensitive))
                FShown.push_back(int(i));
        }
        endResetModel();
    }
    // `row` counts the shown rows, not the list: with FShown = {2, 5}, row 1 is FRows[5]. Nothing
    // is checked here, so the caller must pass a row that exists.
    const TZaiLiteRow& Row(int row) const { return FRows[size_t(FShown[size_t(row)])]; }
    int RowOf(int PecNo) const
    {
        for (size_t i = 0; i < FShown.size(); ++i) {
            if (FRows[size_t(FShown[i])].PecNo == PecNo)
                return int(i);
        }
        return -1;
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(FShown.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return Row(index.row()).ComboTxt;
    }

private:
    // Refers to the rows inside the FList of TFindZaiLite, and FShown holds positions in them;
    // once the rows change, the positions are stale until Filter has run.
    const std::vector<TZaiLiteRow>& FRows;
    std::vector<int> FShown;
};

TFindZaiLite::TFindZaiLite(IZaiChoiceOwner* UseForm) : QWidget(OverlayParent(UseForm)), FOwner(UseForm)
{
    setObjectName(QStringLiteral("FindZaiLite"));
    setFont(UIFont());
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(kWidth, kHeight);
    hide();

    FModel = new TZaiLiteModel(FList.Rows(), this);
    const QRect body = Body();
    NameEdit = new QLineEdit(kNameHint, this);
    NameEdit->setGeometry(body.left() + 6, 6, body.width() - 12, 22);
    NameEdit->setFocusPolicy(Qt::ClickFocus);
    NameEdit->installEventFilter(this);
    connect(NameEdit, &QLineEdit::textEdited, this, &TFindZaiLite::NameFilter);

    List = new QListView(this);
    // Clear of the rounded corners.
    List->setGeometry(body.left() + 6, 32, body.width() - 12, body.height() - 42);
    List->setModel(FModel);
    List->setFocusPolicy(Qt::NoFocus);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    List->setUniformItemSizes(true);
    List->setToolTip(QStringLiteral("ダブルクリックで決定"));
    List->viewport()->installEventFilter(this);
    connect(List, &QListView::doubleClicked, this, &TFindZaiLite::Choose);
}

TFindZaiLite::~TFindZaiLite() = default;

void TFindZaiLite::Reload(bool force)
{
    if (FList.Reload(force))
        FModel->Filter(QString());
}

const TZaiLiteRow* TFindZaiLite::Find(int PecNo)
{
    Reload();
    if (!FList.Find(PecNo))
        Reload(true);
    return FList.Find(PecNo);
}

const TZaiLiteRow* TFindZaiLite::ListTable() const
{
    const QModelIndex current = List->currentIndex();
    return current.isValid() ? &FModel->Row(current.row()) : nullptr;
}

void TFindZaiLite::Highlight(int PecNo)
{
    const int row = FModel->RowOf(PecNo);
    if (row < 0)
        return;
    const QModelIndex index = FModel->index(row);
    List->setCurrentIndex(index);
    List->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TFindZaiLite::ShowLookUp(int PecNo, const QString&, int X, int Y)
{
    MoveLookUp(X, Y);
    FBCode = PecNo;
    show();
    raise();
    // An empty code is the beginning of any code, so this falls back to the first row; the
    // Highlight after it moves on to PecNo if the list has it. FBCode then takes the number of the
    // row that ended up highlighted.
    CodeZaiFilter(QString(), PecNo);
    Highlight(PecNo);
    if (const TZaiLiteRow* row = ListTable())
        FBCode = row->PecNo;
    FOwner->FocusZaiGrid();
}

QRect TFindZaiLite::Body() const
{
    // At 320 x 260 the body is 291 x 256; the 29 pixels to its right are left for the pointer.
    return {0, 0, width() - width() / 11, height() - 4};
}

void TFindZaiLite::MoveLookUp(int X, int Y)
{
    QWidget* owner = FOwner->OwnerForm();
    QWidget* area = parentWidget();
    const QPoint anchor = area->mapFromGlobal(owner->mapToGlobal(QPoint(X, Y)));
    const int ownerBottom = area->mapFromGlobal(owner->mapToGlobal(QPoint(0, owner->height()))).y();
    const int w = width();
    const int h = height() - 4;
    // The pointer's tip sits a little below the top of the balloon, at the cell's point; near
    // the owner's bottom the balloon stays above it and the pointer moves down with the cell.
    const int tipOffset = h / 6 + h / 50 + h / 38 - height() / 10;
    // At 320 x 260 tipOffset is 42 + 5 + 6 - 26 = 27, so a cell point at y 300 gives top 273. With
    // the owner's bottom at 500 the balloon would end at 533, beyond the limit of 515, and top
    // becomes 255.
    int top = anchor.y() - tipOffset;
    if (top + height() > ownerBottom + 15)
        top = ownerBottom + 15 - height();
    const int left = std::max(anchor.x() + w * 5 / 100 - w, 0);
    move(left, std::max(top, 0));
    // Needs y() as it is after the move. The tip lies h / 38 = 6 below FPointerY, so the tops 273
    // and 255 give 21 and 39, and both put the tip at y 300. The limits, 16 and 227 here, keep the
    // pointer off the rounded corners.
    FPointerY = std::clamp(anchor.y() - y() - h / 38, w / 20, h - h / 19 - w / 20);
    // Moving the pointer changes the outline without a resize, so the mask has to be rebuilt here
    // as well.
    UpdateMask();
    update();
}

QPainterPath TFindZaiLite::Shape() const
{
    const int w = width();
    const int h = height() - 4;
    const QRect body = Body();
    QPainterPath path;
    path.addRoundedRect(QRectF(body).adjusted(0.5, 0.5, -0.5, -0.5), w / 20.0, w / 20.0);
    QPainterPath pointer;
    const int x = body.right();
    pointer.addPolygon(QPolygonF({QPointF(x, FPointerY), QPointF(x, FPointerY + h / 19), QPointF(w - 4, FPointerY + h / 38)}));
    pointer.closeSubpath();
    return path.united(pointer);
}

void TFindZaiLite::resizeEvent(QResizeEvent*)
{
    UpdateMask();
}

void TFindZaiLite::UpdateMask()
{
    // The overlay is exactly the balloon: the rest of its rectangle shows what lies below.
    QBitmap mask(size());
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setPen(Qt::color1);
    painter.setBrush(Qt::color1);
    painter.drawPath(Shape());
    setMask(mask);
}

void TFindZaiLite::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(palette().toolTipBase());
    painter.drawPath(Shape());
}

void TFindZaiLite::CodeZaiFilter(const QString& FilterCode, int PecNo)
{
    Reload();
    // Read before the Filter below resets the model and with it the current row; its number is the
    // fallback when no code matches.
    const TZaiLiteRow* current = ListTable();
    int target = current ? current->PecNo : 0;
    const TZaiLiteRow* found = nullptr;
    if (PecNo > 0) {
        for (const TZaiLiteRow& row : FList.Rows()) {
            if (row.Code == FilterCode && row.PecNo == PecNo) {
                found = &row;
                break;
            }
        }
    }
    if (!found) {
        const std::vector<TZaiLiteRow>& rows = FList.Rows();
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const TZaiLiteRow& row) { return row.Code.startsWith(FilterCode); });
        if (it != rows.end())
            found = &*it;
    }
    if (found)
        target = found->PecNo;
    // setText does not emit textEdited, so NameFilter does not run and the filter is removed by
    // the next call. Highlight comes last, since it cannot find a row that the old filter still
    // hides.
    NameEdit->setText(kNameHint);
    FModel->Filter(QString());
    Highlight(target);
}

void TFindZaiLite::PecNoZaiFilter(int PecNo)
{
    // If the name filter hides PecNo, the highlight stays where it was and FBCode takes that row's
    // number instead.
    Highlight(PecNo);
    if (const TZaiLiteRow* row = ListTable())
        FBCode = row->PecNo;
}

void TFindZaiLite::NameFilter(const QString& text)
{
    if (text.isEmpty() || text == kNameHint) {
        FModel->Filter(QString());
        Highlight(FBCode);
        return;
    }
    // FBCode is left alone while a name is typed, so that emptying the field can go back to it.
    FModel->Filter(text);
    if (FModel->rowCount() > 0)
        List->setCurrentIndex(FModel->index(0));
}

void TFindZaiLite::Choose()
{
    const TZaiLiteRow* row = ListTable();
    if (!row)
        return;
    // A copy, because ListTable points into the rows of FList, and a reload during the owner's
    // calls below would leave that pointer dangling.
    const TZaiLiteRow chosen = *row;
    FBCode = chosen.PecNo;
    FOwner->AddZai(chosen.PecNo, chosen.Code, chosen.name);
    FOwner->FocusNetAmount();
}

void TFindZaiLite::Cancel()
{
    if (FBCode != 0)
        Highlight(FBCode);
    hide();
}

void TFindZaiLite::MoveHighlight(int rows)
{
    const int count = FModel->rowCount();
    if (count == 0)
        return;
    const QModelIndex current = List->currentIndex();
    // With 10 rows, a step down from row 9 stays on 9. Without a current row the count starts at
    // 0, so a step down lands on row 1.
    const int row = std::clamp((current.isValid() ? current.row() : 0) + rows, 0, count - 1);
    List->setCurrentIndex(FModel->index(row));
    List->scrollTo(FModel->index(row));
}

void TFindZaiLite::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta != 0)
        MoveHighlight(delta < 0 ? 1 : -1);
    event->accept();
}

bool TFindZaiLite::eventFilter(QObject* watched, QEvent* event)
{
    // Left to itself the viewport would scroll and leave the highlight behind.
    if (watched == List->viewport() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    if (watched != NameEdit)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // clear() and setText() do not emit textEdited, so gaining or losing the focus swaps the
        // hint without filtering the list.
        if (NameEdit->text() == kNameHint)
            NameEdit->clear();
        NameEdit->selectAll();
        break;
    case QEvent::FocusOut:
        if (NameEdit->text().isEmpty())
            NameEdit->setText(kNameHint);
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(*key)) {
            NameFilter(NameEdit->text());
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            Cancel();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
