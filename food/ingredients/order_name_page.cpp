/*
 * Edits the names in FNames and shows them in HTList, which is rebuilt from FNames after each
 * change. The arrow and delete buttons act on the selected row: they change FNames, call Refresh
 * and then emit Changed. Load fills the names without emitting Changed.
 */
#include "food/ingredients/order_name_page.h"

#include "core/error_log.h"
#include "food/ingredients/ingredient_reader.h"
#include "food/ingredients/list_group.h"

#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

TOrderNamePage::TOrderNamePage(QWidget* parent) : QGroupBox(QStringLiteral("発注名称"), parent)
{
    HTList = NewGroupList(this, {QStringLiteral("発注品名")}, {10, 20, 320, 180});
    HTList->setObjectName(QStringLiteral("HTList"));
    HTList->setColumnWidth(0, 300);
    connect(HTList, &QTreeWidget::itemSelectionChanged, this, &TOrderNamePage::SelectionChanged);

    HTnameUp = NewArrowButton(this, true, {336, 60, 24, 24});
    HtNameDown = NewArrowButton(this, false, {336, 90, 24, 24});
    HtNameDel = new QPushButton(QStringLiteral("削 除"), this);
    HtNameDel->setGeometry(264, 206, 66, 25);
    connect(HTnameUp, &QToolButton::clicked, this, &TOrderNamePage::UpClick);
    connect(HtNameDown, &QToolButton::clicked, this, &TOrderNamePage::DownClick);
    connect(HtNameDel, &QPushButton::clicked, this, &TOrderNamePage::DeleteClick);
    // Nothing is selected yet, so this disables the three buttons; they must exist by now, as
    // SelectionChanged uses them without a check.
    SelectionChanged();
}

db::Status TOrderNamePage::Load(db::Connection& con, int PecNo)
{
    QStringList names;
    const db::Status s = ReadOrderNames(con, PecNo, names);
    if (!s) {
        SVLog(QStringLiteral("TFrmRVKZaiEdit.LoadHT-DBOpenErr!!"));
        return s;
    }
    // The names were read into a local list, so a failed read leaves the page as it was.
    FNames = names;
    Refresh();
    return s;
}

int TOrderNamePage::Selected() const
{
    return SelectedEntry(HTList);
}

void TOrderNamePage::Refresh(int select)
{
    HTList->clear();
    for (const QString& name : FNames)
        new QTreeWidgetItem(HTList, {name});
    SelectEntry(HTList, select);
    // Called outright so that the buttons are right even when rebuilding raised no selection
    // signal.
    SelectionChanged();
}

void TOrderNamePage::SelectionChanged()
{
    const bool selected = Selected() >= 0;
    HTnameUp->setEnabled(selected);
    HtNameDown->setEnabled(selected);
    HtNameDel->setEnabled(selected);
}

void TOrderNamePage::Move(int from, int to)
{
    // Refuses a missing selection and a step past either end: up from row 0 asks for row -1 and
    // does nothing.
    if (from < 0 || to < 0 || from >= FNames.size() || to >= FNames.size())
        return;
    FNames.swapItemsAt(from, to);
    Refresh(to);
    emit Changed();
}

void TOrderNamePage::UpClick()
{
    Move(Selected(), Selected() - 1);
}

void TOrderNamePage::DownClick()
{
    const int index = Selected();
    Move(index, index < 0 ? -1 : index + 1);
}

void TOrderNamePage::DeleteClick()
{
    const int index = Selected();
    if (index < 0)
        return;
    FNames.removeAt(index);
    // Nothing stays selected, so a second click deletes nothing.
    Refresh();
    emit Changed();
}
