/*
 * Holds the ingredient rows in memory and serves them to table views as text, nutrient values and
 * PecNo. SetRows replaces the rows, while RemovePecNos and SortBy change them in place and
 * announce it, so that views keep their selection. The columns are fixed at construction, and cell
 * texts are formatted on demand. A drag leaves through mimeData and is read back by DraggedPecNos,
 * which share one text format.
 */
#include "food/ingredients/ingredient_list_model.h"

#include "core/nutrient_properties.h"
#include "platform/numbers.h"

#include <QCollator>
#include <QMimeData>

#include <algorithm>
#include <numeric>

QList<int> DraggedPecNos(const QMimeData* data)
{
    QList<int> pecNos;
    if (!data || !data->hasFormat(kZaiMimeType))
        return pecNos;
    // mimeData ends every number with a line break, so the last part of the split is empty; toInt
    // rejects it, as it does any line that is not a number.
    for (const QByteArray& line : data->data(kZaiMimeType).split('\n')) {
        bool ok = false;
        const int n = line.toInt(&ok);
        if (ok)
            pecNos << n;
    }
    return pecNos;
}

TZaiListModel::TZaiListModel(QObject* parent) : QAbstractTableModel(parent)
{
    // The property table may be absent; the list then has just the name and PecNo columns.
    for (int i = 0; NutritionPropertys && i < NutritionPropertys->Count(); ++i) {
        const NutritionProperty* p = NutritionPropertys->Get(i);
        FColumns.push_back({p->Name, p->Format, p->Visible});
    }
}

void TZaiListModel::SetRows(std::vector<TZaiRow> rows)
{
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
}

int TZaiListModel::PecNoColumn() const
{
    // Column 0 is the name and nutrient i sits in column i + 1, so three nutrients put the PecNo
    // in column 4.
    return int(FColumns.size()) + 1;
}

void TZaiListModel::RemovePecNos(const QSet<int>& pecNos)
{
    // Going from the end keeps the row numbers still to be visited valid after an erase.
    for (int r = rowCount() - 1; r >= 0; --r) {
        if (pecNos.contains(FRows[size_t(r)].PecNo)) {
            beginRemoveRows({}, r, r);
            FRows.erase(FRows.begin() + r);
            endRemoveRows();
        }
    }
}

void TZaiListModel::SortBy(int column, bool ascending)
{
    // Row numbers are sorted instead of the rows, because the old positions are needed below to
    // carry the persistent indexes over.
    std::vector<size_t> order(FRows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    if (column == 0) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(FRows.size());
        for (const TZaiRow& row : FRows)
            keys.push_back(collator.sortKey(row.Text()));
        // Descending order swaps the operands instead of reversing the result, so equal rows keep
        // their present order in both directions.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return ascending ? keys[a].compare(keys[b]) < 0 : keys[b].compare(keys[a]) < 0;
        });
    } else if (column < PecNoColumn()) {
        // The values as shown: two foods that show the same number sort as equal.
        const int decimals = FormatDecimals(FColumns[size_t(column - 1)].Format);
        std::vector<double> keys;
        keys.reserve(FRows.size());
        // A missing value sorts as 0, which is also what ValueText shows for it.
        for (const TZaiRow& row : FRows)
            keys.push_back(size_t(column - 1) < row.Values.size() ? RoundHalfUp(row.Values[size_t(column - 1)], decimals) : 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return ascending ? keys[a] < keys[b] : keys[b] < keys[a]; });
    } else {
        // The PecNo column has no sort order; leaving here keeps the layout signals paired.
        return;
    }
    // A layout change keeps the selection with its ingredients.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // newRow is the inverse of order: with order {2, 0, 1}, old row 2 goes to 0, old row 0 to 1
    // and old row 1 to 2.
    std::vector<int> newRow(order.size());
    std::vector<TZaiRow> sorted;
    sorted.reserve(FRows.size());
    for (size_t i = 0; i < order.size(); ++i) {
        newRow[order[i]] = int(i);
        sorted.push_back(std::move(FRows[order[i]]));
    }
    FRows = std::move(sorted);
    // These indexes still carry the old row numbers, so each is looked up in newRow and keeps its
    // column.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    for (const QModelIndex& index : from)
        to << this->index(newRow[size_t(index.row())], index.column());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int TZaiListModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so any valid parent has none.
    return parent.isValid() ? 0 : int(FRows.size());
}

int TZaiListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : PecNoColumn() + 1;
}

QString TZaiListModel::ValueText(const TZaiRow& row, int nutrient) const
{
    // A row read with fewer values than columns shows 0 for the missing ones.
    const double value = size_t(nutrient) < row.Values.size() ? row.Values[size_t(nutrient)] : 0;
    return FormatFloat(FColumns[size_t(nutrient)].Format, value);
}

QVariant TZaiListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TZaiRow& row = FRows[size_t(index.row())];
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        if (column == 0)
            return row.Text();
        if (column == PecNoColumn())
            return row.PecNo;
        return ValueText(row, column - 1);
    }
    if (role == Qt::TextAlignmentRole && column > 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TZaiListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int((section == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return QStringLiteral("材料名");
    if (section == PecNoColumn())
        return QStringLiteral("PecNo");
    return FColumns[size_t(section - 1)].Name;
}

Qt::ItemFlags TZaiListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
}

QStringList TZaiListModel::mimeTypes() const
{
    return {kZaiMimeType};
}

QMimeData* TZaiListModel::mimeData(const QModelIndexList& indexes) const
{
    // A selected row arrives as one index per selected cell, so repeats are dropped; sorting then
    // gives list order instead of the order of selection.
    QList<int> rows;
    for (const QModelIndex& index : indexes) {
        if (index.isValid() && !rows.contains(index.row()))
            rows << index.row();
    }
    std::sort(rows.begin(), rows.end());
    QByteArray text;
    for (int r : rows)
        text += QByteArray::number(FRows[size_t(r)].PecNo) + '\n';
    // The caller takes ownership of the returned object, as Qt's drag handling does.
    auto* data = new QMimeData;
    data->setData(kZaiMimeType, text);
    return data;
}
