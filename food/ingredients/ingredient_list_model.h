#pragma once

// The ingredient list of the selection window and the finder: column "材料名" (food number, a
// blank, the name), one column per nutrient of the property table (its display format, a NULL
// shown as 0), and a last column with the PecNo that views keep hidden. Items can be dragged:
// the drag carries the PecNo of every selected ingredient.

#include "food/ingredients/ingredient_query.h"

#include <QAbstractTableModel>
#include <QSet>

// The private type of dragged ingredients: their PecNo numbers as text, one per line.
inline const QString kZaiMimeType = QStringLiteral("application/x-sorvane-ingredients");
QList<int> DraggedPecNos(const class QMimeData* data);

class TZaiListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Takes the nutrient columns of the property table as they are now: the list keeps drawing
    // when the table goes away before it (at the end of the program).
    explicit TZaiListModel(QObject* parent = nullptr);

    // A nutrient column: caption, display format, visibility.
    struct TColumn {
        QString Name;
        QString Format;
        bool Visible = false;
    };
    const std::vector<TColumn>& Columns() const { return FColumns; }

    void SetRows(std::vector<TZaiRow> rows);
    const TZaiRow& Row(int row) const { return FRows.at(size_t(row)); }
    int PecNoColumn() const;
    // Removes the ingredients with these numbers.
    void RemovePecNos(const QSet<int>& pecNos);
    // Sorts by a column: the first by its text (locale order, case ignored), the others by value.
    void SortBy(int column, bool ascending);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // The window changes the rows itself; the view must not remove anything after a drop.
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

private:
    QString ValueText(const TZaiRow& row, int nutrient) const;

    std::vector<TColumn> FColumns;
    std::vector<TZaiRow> FRows;
};
