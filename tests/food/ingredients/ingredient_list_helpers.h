#pragma once

// Finding and selecting ingredients in the list of a selection window or finder.

#include "food/ingredients/ingredient_list_model.h"
#include "food/ingredients/ingredient_selection.h"

#include <QItemSelectionModel>
#include <QTableView>

// The list row of an ingredient; -1 when it is not listed.
inline int RowOf(const TZaiSctFrm& w, int pecNo)
{
    for (int r = 0; r < w.List()->rowCount(); ++r) {
        if (w.List()->Row(r).PecNo == pecNo)
            return r;
    }
    return -1;
}

// Selects exactly these ingredients.
inline void Select(TZaiSctFrm& w, const QList<int>& pecNos)
{
    QItemSelectionModel* selection = w.ZaiList->selectionModel();
    selection->clearSelection();
    for (int pecNo : pecNos)
        selection->select(w.List()->index(RowOf(w, pecNo), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
