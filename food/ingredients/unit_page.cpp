/*
 * Lets the user add, edit, delete and reorder the units held in FUnits. Each command takes the
 * selected row's index, changes FUnits, rebuilds the list with Refresh and emits Changed; the page
 * itself writes nothing to the database. List rows and FUnits share their indexes, so Refresh has
 * to follow a change. SetIngredient just stores the key, which the unit dialog and the use check
 * take up later.
 */
#include "food/ingredients/unit_page.h"

#include "core/app_context.h"
#include "core/common.h"
#include "core/error_log.h"
#include "food/ingredients/ingredient_messages.h"
#include "food/ingredients/line_use.h"
#include "food/ingredients/list_group.h"
#include "food/ingredients/unit_dialog.h"
#include "platform/numbers.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

TUnitPage::TUnitPage(QWidget* editor, QWidget* parent)
    : QGroupBox(QStringLiteral("使用単位"), parent), FEditor(editor)
{
    TanList = NewGroupList(this, {QStringLiteral("単位"), QStringLiteral("重量(g)")}, {10, 20, 140, 180});
    TanList->setObjectName(QStringLiteral("TanList"));
    TanList->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    TanList->header()->setSectionsMovable(false);
    TanList->setColumnWidth(0, 50);
    TanList->setColumnWidth(1, 65);
    connect(TanList, &QTreeWidget::itemSelectionChanged, this, &TUnitPage::SelectionChanged);
    connect(TanList, &QTreeWidget::itemDoubleClicked, this, &TUnitPage::EditClick);

    BtnUp = NewArrowButton(this, true, {156, 60, 24, 24});
    BtnDown = NewArrowButton(this, false, {156, 90, 24, 24});
    ListUp = new QAction(this);
    ListUp->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    ListDown = new QAction(this);
    ListDown->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    // The shortcuts work while the focus is in this group, so another group can use the same keys.
    // That needs the actions added to the page itself.
    for (QAction* a : {ListUp, ListDown})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ListUp);
    addAction(ListDown);
    // The buttons take their enabled state from the actions and trigger them when clicked, so key
    // and button share one path.
    BtnUp->setDefaultAction(ListUp);
    BtnDown->setDefaultAction(ListDown);
    connect(ListUp, &QAction::triggered, this, &TUnitPage::UpClick);
    connect(ListDown, &QAction::triggered, this, &TUnitPage::DownClick);

    btnEdit = new QPushButton(QStringLiteral("追 加"), this);
    btnEdit->setGeometry(10, 206, 66, 25);
    btmDelete = new QPushButton(QStringLiteral("削 除"), this);
    btmDelete->setGeometry(84, 206, 66, 25);
    connect(btnEdit, &QPushButton::clicked, this, &TUnitPage::EditClick);
    connect(btmDelete, &QPushButton::clicked, this, &TUnitPage::DeleteClick);
    SelectionChanged();
}

void TUnitPage::SetIngredient(const QString& ZaiCode, int PecNo)
{
    FZaiCode = ZaiCode;
    FPecNo = PecNo;
}

void TUnitPage::Refresh(int select)
{
    TanList->clear();
    for (const TUnitRow& row : FUnits.Rows()) {
        auto* item = new QTreeWidgetItem(TanList, {row.Name, FormatFloat(QStringLiteral("0.00"), row.Weight)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    SelectEntry(TanList, select);
    SelectionChanged();
}

int TUnitPage::Selected() const
{
    return SelectedEntry(TanList);
}

// Without a selection the edit button adds, so its caption follows the same test that EditClick
// makes.
void TUnitPage::SelectionChanged()
{
    const bool selected = Selected() >= 0;
    btnEdit->setText(selected ? QStringLiteral("編 集") : QStringLiteral("追 加"));
    btmDelete->setEnabled(selected);
    ListUp->setEnabled(selected);
    ListDown->setEnabled(selected);
}

void TUnitPage::EditClick()
{
    const int index = Selected();
    TTaniRec rec;
    rec.syoku_cd = FZaiCode;
    rec.PecNo = FPecNo;
    if (index < 0) {
        // NewCode gives 3 or more, so the dialog finds a code already set and has none to draw.
        rec.cd = FUnits.NewCode();
        rec.jun = FUnits.NewJun();
    } else {
        const TUnitRow& row = FUnits.At(index);
        rec.cd = row.Code;
        rec.tan = row.Name;
        rec.jyuuryou = row.Weight;
        rec.jun = row.Jun;
    }
    TTanEdit dialog(FEditor, rec);
    if (dialog.exec() != mrOk)
        return;
    const TUnitRow row{rec.cd, rec.tan, rec.jyuuryou, rec.jun};
    if (index < 0)
        FUnits.Append(row);
    else
        FUnits.Replace(index, row);
    // Selects the edited row, or the new one, which Append put last.
    Refresh(index < 0 ? FUnits.Count() - 1 : index);
    emit Changed();
}

bool TUnitPage::UnitMayGo(const TUnitRow& row)
{
    // An ingredient without a PecNo has not been saved, so no saved line can use its units.
    if (FPecNo <= 0)
        return true;
    std::optional<TLineUse> use;
    db::Connection* con = ReadConnection();
    // A failed check counts as a refusal: deleting a unit in use would leave lines with a code
    // that has no unit.
    if (!con || !FindLineUse(*con, FPecNo, row.Code, use)) {
        SVLog(QStringLiteral("TFrmZaiEdit.CheckTanUse-DBOpenErr!!"));
        ShowWarning(foodmsg::UnitUseNotChecked);
        return false;
    }
    if (use) {
        ShowWarning(foodmsg::UnitInUse.arg(row.Name, use->Text()));
        return false;
    }
    return true;
}

void TUnitPage::DeleteClick()
{
    const int index = Selected();
    // CanDelete goes first: it rules out index -1, for which At would throw, and spares the units
    // with codes 1 and 2 the database check.
    if (!FUnits.CanDelete(index) || !UnitMayGo(FUnits.At(index)))
        return;
    FUnits.Delete(index);
    Refresh();
    emit Changed();
}

void TUnitPage::UpClick()
{
    const int index = Selected();
    // MoveUp refuses row 0 and index -1, and then nothing is emitted.
    if (FUnits.MoveUp(index)) {
        Refresh(index - 1);
        emit Changed();
    }
}

void TUnitPage::DownClick()
{
    const int index = Selected();
    if (FUnits.MoveDown(index)) {
        Refresh(index + 1);
        emit Changed();
    }
}
