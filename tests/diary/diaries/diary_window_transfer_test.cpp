// Moving day menus between days in the diary window offscreen: copying, cutting and pasting
// ranges of days in both modes, menus of the menu library pasted and dropped, and drops onto the
// calendar through synthetic drop events.

#include "controls/date_edit.h"
#include "controls/grid_calendar.h"
#include "controls/period.h"
#include "core/document_messages.h"
#include "core/messages.h"
#include "diary/diaries/copy_mode_dialog.h"
#include "diary/diaries/diary_messages.h"
#include "food/dishes/dish.h"
#include "food/menus/menu_store.h"
#include "windows/drag_object.h"

#include "diary_window_fixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

namespace {

QDate June(int day)
{
    return QDate(2024, 6, day);
}

class DiaryTransferTest : public DiaryWindowTest {
protected:
    void SetUp() override
    {
        DiaryWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        SetCopyModeChooser([this] {
            ++asked;
            return mode;
        });
        diary = JuneDiary(QStringLiteral("六月の献立表"));
        code = diary->FileCode();
    }
    // A diary of three source days (a breakfast, nothing, a dinner) from June 3rd and three full
    // target days, each with a lunch, from June 10th.
    TDiFile* JuneDiary(const QString& name)
    {
        TDiFile* june = NewDiary(name);
        const int c = june->FileCode();
        StoreDay(c, 15, June(3), {{kBreakfast, 15, 1, QStringLiteral("ご飯"), 1, {{kRice, 150, 150}}}});
        StoreDay(c, 16, June(5), {{kDinner, 15, 1, QStringLiteral("カレー"), 1, {{kPotato, 80, 88}}}});
        for (int i = 0; i < 3; ++i)
            StoreDay(c, 17 + i, June(10 + i), {{kLunch, 15, 1, QStringLiteral("うどん%1").arg(i + 1), 1, {{kOnion, 30, 32}}}});
        return june;
    }
    void TearDown() override
    {
        SetCopyModeChooser({});
        DiaryWindowTest::TearDown();
    }

    // The dishes of the day on `date` as "meal:name", sorted; "" without a menu.
    QString Day(const QDate& date)
    {
        TDiKoFile* day = window->DayOf(date);
        if (!day)
            return {};
        std::unique_ptr<TKo_RyouriFiles> dishes = day->GetRyourifiles();
        QStringList names;
        for (int i = 0; dishes && i < dishes->Items().Count(); ++i) {
            TSVFile* dish = dishes->Items().File(i);
            if (dish && dish->FileType() == TSVFileType::ftCook)
                names << QString::number(dish->FolderCode()) + QLatin1Char(':') + dish->FileName();
        }
        names.sort();
        return names.join(QLatin1Char(','));
    }
    QStringList Days(const QDate& start, int count)
    {
        QStringList days;
        for (int i = 0; i < count; ++i)
            days << Day(start.addDays(i));
        return days;
    }
    void CopyRange(const QDate& start, const QDate& end, bool cut)
    {
        OnPeriod(start, end);
        cut ? window->CutExecute() : window->SVCopyExecute();
    }
    // Answers the paste-range dialog with `start`.
    void PasteAt(const QDate& start)
    {
        QTimer::singleShot(0, [start] {
            auto* dialog = qobject_cast<TPeriod2*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->plDateEdit1->SetDate(start);
            dialog->Button1->click();
        });
        window->PastExecute();
    }
    // Drops `docs` onto the calendar cell of `date` as a drag would; false when the calendar
    // refused the drag as it entered.
    bool Drop(const QList<TSVFile*>& docs, const QDate& date)
    {
        Select(date);
        TGridCalendar* calendar = window->Calendar;
        QPoint at;
        for (int y = 0; y < calendar->height() && at.isNull(); y += 4) {
            for (int x = 0; x < calendar->width() && at.isNull(); x += 4) {
                int col = -1;
                int row = -1;
                if (calendar->MouseToCell(QPoint(x, y), col, row) && calendar->DayOfCell(col, row) == date.day())
                    at = QPoint(x + 4, y + 4);
            }
        }
        EXPECT_FALSE(at.isNull());
        std::unique_ptr<QMimeData> mime(TCustomDragObject::MakeMimeData(docs));
        QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(calendar, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(calendar, &drop);
        return true;
    }

    TDiFile* diary = nullptr;
    int code = 0;
    TCopyMode mode = TCopyMode::Overwrite;
    int asked = 0;
};

const QString kRiceDay = QStringLiteral("1:ご飯");
const QString kCurryDay = QStringLiteral("4:カレー");

} // namespace

TEST_F(DiaryTransferTest, ACopyOfDaysWithoutMenusTellsAndLeavesTheClipboard)
{
    ASSERT_NE(OpenWindow(diary, June(3)), nullptr);
    CopyRange(June(3), June(5), true);
    ASSERT_EQ(SVClipBord->Count(), 3);
    EXPECT_EQ(SVClipBord->Get(1), nullptr);
    for (const bool cut : {false, true}) {
        Boxes.clear();
        CopyRange(June(20), June(22), cut);
        EXPECT_EQ(Boxes, QStringList{msg::NoDataInPeriod});
        EXPECT_EQ(SVClipBord->Count(), 3);
        EXPECT_EQ(SVClipBord->CCFlag, TCutCopyFlag::ccCut);
    }
}

TEST_F(DiaryTransferTest, AnEmptyDayEmptiesItsTargetOnOverwriteAndLeavesItOnAdd)
{
    struct Case {
        TCopyMode Mode;
        QStringList Expected;
    };
    const Case cases[] = {
        {TCopyMode::Overwrite, {kRiceDay, QString(), kCurryDay}},
        {TCopyMode::Add, {QStringLiteral("1:ご飯,2:うどん1"), QStringLiteral("2:うどん2"), QStringLiteral("2:うどん3,4:カレー")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        ASSERT_NE(OpenWindow(diary, June(3)), nullptr);
        CopyRange(June(3), June(5), false);
        mode = c.Mode;
        asked = 0;
        PasteAt(June(10));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Days(June(10), 3), c.Expected);
        // A copy stays on the clipboard and its sources stay.
        EXPECT_EQ(SVClipBord->Count(), 3);
        EXPECT_EQ(Day(June(3)), kRiceDay);
        EXPECT_TRUE(window->Edit);
        // The next case starts from the stored diary again.
        window->Edit = false;
        delete window.data();
    }
}

TEST_F(DiaryTransferTest, CutAndPastedInTheSameDiaryTheDaysMove)
{
    struct Case {
        QDate From, To;
        QStringList Expected;
    };
    const Case cases[] = {
        {June(3), June(5), {kRiceDay, QString(), kCurryDay}},
        // The range begins with the empty day: the dinner still lands on the second day.
        {June(4), June(5), {QString(), kCurryDay}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.From.toString().toStdString());
        TDiFile* june = JuneDiary(c.From.toString());
        ASSERT_NE(OpenWindow(june, June(3)), nullptr);
        CopyRange(c.From, c.To, true);
        const int n = SVClipBord->Count();
        asked = 0;
        PasteAt(June(20));
        EXPECT_EQ(asked, 0); // the targets are empty: overwrite without asking
        EXPECT_EQ(Days(June(20), n), c.Expected);
        EXPECT_EQ(Days(c.From, n), QStringList(n, QString()));
        EXPECT_EQ(SVClipBord->Count(), 0);
        EXPECT_FALSE(window->Past->isEnabled());

        // Saved and opened again, the sources stay empty.
        ASSERT_TRUE(window->Diary->Save(*window->KoFiles));
        window->Edit = false;
        delete window.data();
        ASSERT_NE(OpenWindow(june, June(3)), nullptr);
        EXPECT_EQ(Days(June(20), n), c.Expected);
        EXPECT_EQ(Days(c.From, n), QStringList(n, QString()));
        delete window.data();
    }
}

TEST_F(DiaryTransferTest, CutElsewhereIsCopiedAndEmptiesTheClipboard)
{
    TDiFile* other = NewDiary(QStringLiteral("七月"));
    StoreDay(other->FileCode(), 15, QDate(2024, 7, 1), {{kDinner, 15, 1, QStringLiteral("焼魚"), 1, {{kRice, 100, 100}}}});
    std::unique_ptr<TDiKoFiles> otherDays = DaysOf(other);
    TKoFile* menu = LibraryMenu(QStringLiteral("朝の献立"), kBreakfast, QStringLiteral("おかゆ"));
    ASSERT_NE(OpenWindow(diary, June(3)), nullptr);

    struct Case {
        TSVFile* Source;
        TCopyMode Mode;
        QDate Target;
        QString Expected;
    };
    const Case cases[] = {
        {otherDays->SerchDateItem(QDate(2024, 7, 1)), TCopyMode::Overwrite, June(20), QStringLiteral("4:焼魚")},
        {menu, TCopyMode::Overwrite, June(21), QStringLiteral("1:おかゆ")},
        {otherDays->SerchDateItem(QDate(2024, 7, 1)), TCopyMode::Add, June(10), QStringLiteral("2:うどん1,4:焼魚")},
        {menu, TCopyMode::Add, June(11), QStringLiteral("1:おかゆ,2:うどん2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Target.toString().toStdString());
        SVClipBord->Clear();
        SVClipBord->FileType = TSVFileType::ftMenu;
        SVClipBord->CCFlag = TCutCopyFlag::ccCut;
        SVClipBord->AddItem(c.Source->SendData());
        mode = c.Mode;
        PasteAt(c.Target);
        EXPECT_EQ(Day(c.Target), c.Expected);
        EXPECT_EQ(SVClipBord->Count(), 0);
    }
    // The sources are where they were.
    EXPECT_NE(otherDays->SerchDateItem(QDate(2024, 7, 1)), nullptr);
    EXPECT_EQ(KoStore.Get()->GetItem(menu->FileCode()), menu);
}

TEST_F(DiaryTransferTest, AddingFromASourceThatIsGoneSkipsItAndTellsOnce)
{
    TDiFile* other = NewDiary(QStringLiteral("七月"));
    for (int day = 1; day <= 2; ++day)
        StoreDay(other->FileCode(), 14 + day, QDate(2024, 7, day), {{kDinner, 15, 1, QStringLiteral("焼魚"), 1, {{kRice, 100, 100}}}});
    std::unique_ptr<TDiKoFiles> otherDays = DaysOf(other);
    SVClipBord->Clear();
    SVClipBord->FileType = TSVFileType::ftMenu;
    SVClipBord->CCFlag = TCutCopyFlag::ccCopy;
    for (int day = 1; day <= 2; ++day)
        SVClipBord->AddItem(otherDays->SerchDateItem(QDate(2024, 7, day))->SendData());
    // The source diary's window closed: its days are freed.
    otherDays.reset();
    ASSERT_NE(OpenWindow(diary, June(3)), nullptr);

    mode = TCopyMode::Add;
    PasteAt(June(12));
    // June 12th keeps its menu; June 13th had none and takes the clip record alone.
    EXPECT_EQ(Days(June(12), 2), (QStringList{QStringLiteral("2:うどん3"), QStringLiteral("4:焼魚")}));
    EXPECT_EQ(Boxes, QStringList{msg::PasteSourceGone});
}

TEST_F(DiaryTransferTest, APasteOntoALaterOverlappingRangeTakesTheMenusOfItsBeginning)
{
    ASSERT_NE(OpenWindow(diary, June(3)), nullptr);
    CopyRange(June(3), June(5), false);
    // June 5th is overwritten by the empty day before its own entry is pasted onto June 6th.
    PasteAt(June(4));
    EXPECT_EQ(Days(June(3), 4), (QStringList{kRiceDay, kRiceDay, QString(), kCurryDay}));
}

TEST_F(DiaryTransferTest, ADayOpenInItsEditorIsToldAndSkippedAndThreeEntriesShowProgress)
{
    ASSERT_NE(OpenWindow(diary, June(11)), nullptr);
    window->OpenFile();
    ASSERT_TRUE(window->DayOf(June(11))->Editing());

    const auto progresses = Dialogs().progresses.size();
    CopyRange(June(3), June(5), false);
    PasteAt(June(10));
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("\"2024年6月11日\"は現在編集中のため貼り付けできません。")});
    EXPECT_EQ(Days(June(10), 3), (QStringList{kRiceDay, QStringLiteral("2:うどん2"), kCurryDay}));
    EXPECT_EQ(Dialogs().progresses.size(), progresses + 1);
    EXPECT_EQ(Dialogs().progresses.last(), msg::CopyingCaption);

    CopyRange(June(3), June(4), false);
    PasteAt(June(20));
    EXPECT_EQ(Dialogs().progresses.size(), progresses + 1);
}

TEST_F(DiaryTransferTest, CutDaysPastedIntoTheMenuLibraryStayMarkedUntilTheSave)
{
    ASSERT_NE(OpenWindow(diary, June(3)), nullptr);
    CopyRange(June(3), June(5), true);
    TDiKoFile* june3 = window->DayOf(June(3));
    TKoFiles& menus = *KoStore.Get();
    const int before = menus.FileCnt();

    const QList<TSVFile*> made = SVClipBord->Paste(menus, menus.Items().File(0));
    EXPECT_EQ(made.size(), 2); // the empty day pastes nothing
    EXPECT_EQ(menus.FileCnt(), before + 2);
    // The source days are still in their store, marked, and gone from the calendar.
    EXPECT_GE(window->KoFiles->Items().IndexOf(june3), 0);
    EXPECT_TRUE(june3->PreDeleted());
    EXPECT_EQ(window->DayOf(June(3)), nullptr);
    EXPECT_TRUE(window->Edit);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM D_Ko WHERE Diary = ?"), {code}), 5);

    ASSERT_TRUE(window->Diary->Save(*window->KoFiles));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM D_Ko WHERE Diary = ?"), {code}), 3);
}

TEST_F(DiaryTransferTest, DropsOntoTheCalendar)
{
    TKoFile* breakfast = LibraryMenu(QStringLiteral("朝"), kBreakfast, QStringLiteral("おかゆ"));
    TKoFile* dinner = LibraryMenu(QStringLiteral("夜"), kDinner, QStringLiteral("鍋"));
    TSVFile* folder = KoStore.Get()->CreateNewFolder(KoStore.Get()->Items().File(0));
    ASSERT_NE(OpenWindow(diary, June(3)), nullptr);
    const auto progresses = Dialogs().progresses.size();

    // Several menus of a list fill consecutive days; the folder uses up its day.
    ASSERT_TRUE(Drop({breakfast, folder, dinner}, June(19)));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Days(June(19), 3), (QStringList{QStringLiteral("1:おかゆ"), QString(), QStringLiteral("4:鍋")}));
    EXPECT_EQ(Dialogs().progresses.mid(progresses), QStringList{msg::CopyingCaption});

    // A day dragged onto a day with a menu, 追 加: each dish in its own meal.
    mode = TCopyMode::Add;
    ASSERT_TRUE(Drop({window->DayOf(June(3))}, June(10)));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Day(June(10)), QStringLiteral("1:ご飯,2:うどん1"));
    EXPECT_EQ(Day(June(3)), kRiceDay);

    // A dish changes nothing.
    std::unique_ptr<TKo_RyouriFiles> dishes = window->DayOf(June(5))->GetRyourifiles();
    TSVFile* dish = nullptr;
    for (int i = 0; i < dishes->Items().Count() && !dish; ++i) {
        if (TSVFile* d = dishes->Items().File(i); d && d->FileType() == TSVFileType::ftCook)
            dish = d;
    }
    ASSERT_NE(dish, nullptr);
    EXPECT_FALSE(Drop({dish}, June(11)));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Day(June(11)), QStringLiteral("2:うどん2"));
}
