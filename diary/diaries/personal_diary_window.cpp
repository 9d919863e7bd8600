/*
 * Fits the general diary window into a panel of a host: the constructor hides the buttons for
 * closing and saving, moves the rest to the right and adds a line for the subject's name. The host
 * assigns the subject's data only after construction, so the name is filled in on showing, and
 * saving refuses while there is no subject. Evaluation and the detail list both start from the
 * same set of flags, which ties the chosen period to the subject.
 */
#include "diary/diaries/personal_diary_window.h"

#include "controls/grid_calendar.h"
#include "controls/period.h"
#include "core/colors.h"
#include "core/common.h"
#include "core/messages.h"
#include "core/wait_cursor.h"
#include "diary/diaries/day_grid.h"
#include "diary/diaries/day_menu_store.h"
#include "diary/diaries/diary.h"
#include "diary/diaries/diary_messages.h"
#include "evaluation/summary_window.h"
#include "windows/window_placement.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

QString DateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy年M月d日"));
}

} // namespace

// The panel is kept in a guarded pointer as well as being the parent, so showEvent can tell
// whether it still exists.
TPDiary::TPDiary(QWidget* AOwner, TDiFile* ParentDiary) : TEditDiary(AOwner, ParentDiary), FHostPanel(AOwner)
{
    setObjectName(QStringLiteral("PDiary"));
    if (AOwner)
        setParent(AOwner);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    // The host closes and saves.
    for (QToolButton* b : {BitBtn11, BitBtn7}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    // The bar's buttons stand against the right edge.
    auto* bar = static_cast<QHBoxLayout*>(BitBtn1->parentWidget()->layout());
    // Searching from the right removes the last spacer only. takeAt hands over ownership, hence
    // the delete, and the loop must stop there because the indexes have shifted.
    for (int i = bar->count() - 1; i >= 0; --i) {
        if (bar->itemAt(i)->spacerItem()) {
            delete bar->takeAt(i);
            break;
        }
    }
    bar->insertStretch(0, 1);
    TreePanel->setEnabled(false);
    ListPanel->setEnabled(false);
    // The subject above the bar.
    auto* subject = new QHBoxLayout;
    subject->setContentsMargins(7, 4, 7, 0);
    subject->addWidget(new QLabel(msg::SubjectCaption, this));
    lblPName = new QLabel(this);
    subject->addWidget(lblPName);
    subject->addStretch(1);
    MainLayout->insertLayout(0, subject);
    // A click on 献立削除 gives it the focus, so that the Delete key reaches its action there.
    BitBtn10->setFocusPolicy(Qt::StrongFocus);
    hide();
}

void TPDiary::showEvent(QShowEvent* event)
{
    TEditDiary::showEvent(event);
    if (FHostPanel) {
        move(0, 0);
        setWindowTitle(OwnerForm(FHostPanel)->windowTitle());
    }
    if (FPData)
        lblPName->setText(FPData->FileName);
}

// On false, Edit keeps its value, so unsaved changes still count as unsaved.
bool TPDiary::Save()
{
    if (!FPData)
        return false;
    if (!Diary->SaveNamed(FPData->FileName, *KoFiles)) {
        ShowError(msg::DiaryNotSaved);
        return false;
    }
    Edit = false;
    return true;
}

void TPDiary::FileDeleteExecute()
{
    // The Delete key of the host's other fields is not ours.
    const QWidget* focus = QApplication::focusWidget();
    // isAncestorOf does not count the grid itself, so the grid is compared separately from the
    // cell editors inside it.
    const bool ours = focus && (focus == Calendar || focus == BitBtn10 || focus == KoGrid || KoGrid->isAncestorOf(focus));
    if (ours)
        TEditDiary::FileDeleteExecute();
}

TCalcFlags TPDiary::SubjectFlags(const QString& titlePrefix) const
{
    TCalcFlags flags = PeriodFlags();
    flags.ParsonalData = FPData;
    flags.Title1 = titlePrefix + Diary->FileName();
    flags.PageSize = int(TQXPageSize::psA3yoko);
    return flags;
}

void TPDiary::CalcExecute()
{
    TCalcFlags flags = SubjectFlags(msg::SubjectCaption);
    // PeriodFlags only proposes a period; the dialog changes flags, so the dates are read after
    // it.
    if (TPeriod(this, flags, false).exec() != mrOk)
        return;
    const QDate start = flags.CStart.date();
    const QDate end = flags.CEnd.date();
    flags.Title2 = msg::PeriodCaption + DateText(start) + QStringLiteral(" ～ ") + DateText(end);
    if (!FillPeriod(start, end))
        return;
    TWaitCursor wait;
    TSVCalc::Execute(this, flags, FPData, FIBN, FISN, CalcForm);
}

void TPDiary::BitBtn6Click()
{
    PrintDetailList(SubjectFlags(msg::SubjectListCaption));
}
