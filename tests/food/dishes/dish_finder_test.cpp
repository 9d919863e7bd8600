/*
 * Shows a real TRyFinder over the dish store of DishTest and checks what it offers, what it hands
 * to its owner and how the two go away. FakeOwner records the AddRy and RyFinderClose calls, and
 * the test reads that record after driving the finder's list and actions. The placement test needs
 * neither store nor window, since it only passes rectangles and widths to a static function.
 */
#include "food/dishes/dish_finder.h"

#include "dish_fixture.h"

#include "support/library_views.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {

// A menu editor as far as the finder sees it.
class FakeOwner : public QWidget, public IRyFinderOwner {
public:
    // The finder puts this title in front of its own, which gives 献立作成 > 料理検索.
    FakeOwner() { setWindowTitle(QStringLiteral("献立作成")); }
    QWidget* FinderOwnerWindow() override { return this; }
    void AddRy(const QList<TSVFile*>& dishes) override
    {
        // One entry per call with the names joined by commas, so that two dishes added together
        // can be told from two separate calls.
        QStringList names;
        for (TSVFile* d : dishes)
            names << d->FileName();
        Added << names.join(QLatin1Char(','));
    }
    void RyFinderClose() override { ++*Closed; }

    QStringList Added;
    // Shared, so that a test holding a copy can still read the count after the owner is destroyed.
    std::shared_ptr<int> Closed = std::make_shared<int>(0);
};

} // namespace

TEST_F(DishTest, TheFinderHandsTheChosenDishesToItsOwner)
{
    MakeDish(QStringLiteral("ご飯"), {Line(kRice, 150, 150)}, 1);
    MakeDish(QStringLiteral("肉じゃが"), {Line(kPotato, 200, 222.22)}, 2);
    auto owner = std::make_unique<FakeOwner>();
    // The QPointer turns null when the finder is destroyed, which is how the deletions below are
    // seen.
    QPointer<TRyFinder> finder = new TRyFinder(owner.get());
    finder->show();
    QApplication::processEvents();

    EXPECT_EQ(finder->windowTitle(), QStringLiteral("献立作成 > 料理検索"));
    EXPECT_EQ(finder->GetRyFiles(), RyouriFiles);
    // Browsing, searching and adding only.
    EXPECT_TRUE(finder->BitBtn7->isVisible());
    for (QToolButton* b : {finder->BitBtn1, finder->BitBtn2, finder->BitBtn3, finder->BitBtn4, finder->BitBtn5, finder->BitBtn6,
                           finder->BitBtn8, finder->BitBtn9, finder->BitBtn10})
        EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(finder->BitBtn12->isVisible());
    EXPECT_EQ(finder->BitBtn12->text(), QStringLiteral("追 加"));
    EXPECT_FALSE(finder->infCategory->isVisible());
    EXPECT_TRUE(finder->InfFileName->isVisible());
    EXPECT_EQ(static_cast<QVBoxLayout*>(finder->TreePanel->layout())->indexOf(finder->panel1), 0);
    EXPECT_FALSE(finder->ListMenu->actions().first()->isVisible());
    finder->FormActivate();
    finder->TreeView1->SelectCode(0);
    for (QAction* a : {finder->SVCopy, finder->Cut, finder->FileDelete, finder->ReName, finder->Open, finder->FileCreate,
                       finder->FolderCreate, finder->ExpFile})
        EXPECT_FALSE(a->isEnabled() || a->isVisible()) << a->text().toStdString();
    EXPECT_FALSE(finder->Past->isVisible());
    const auto files = std::make_unique<QMimeData>();
    files->setUrls({QUrl::fromLocalFile(SampleDishFile(QStringLiteral("gohan.SVR")))});
    EXPECT_FALSE(DropOn(finder->ListView1->Details->viewport(), QPoint(5, 5), files.get()));

    ASSERT_EQ(ListNames(*finder), (QStringList{QStringLiteral("ご飯"), QStringLiteral("肉じゃが")}));
    finder->ListView1->SelectAll();
    finder->AddRy->trigger();
    finder->ListView1->SelectCode(finder->ListView1->CodeAt(1));
    finder->OpenFile(); // a double click
    EXPECT_EQ(owner->Added, (QStringList{QStringLiteral("ご飯,肉じゃが"), QStringLiteral("肉じゃが")}));

    finder->close();
    // A deferred deletion waits for an event loop and none runs here, so the event is delivered by
    // hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(*owner->Closed, 1);
    EXPECT_FALSE(finder);

    // A finder goes with its owner, and calls it no more once it is being destroyed.
    finder = new TRyFinder(owner.get());
    finder->show();
    // The count is already 1 from the first finder and must stay there when the owner takes the
    // second one down.
    const std::shared_ptr<int> closed = owner->Closed;
    owner.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(finder);
    EXPECT_EQ(*closed, 1);
}

TEST(DishFinder, StandsBesideItsOwnerInsideTheMainWindow)
{
    struct Case {
        QRect owner;
        int finderWidth;
        int areaWidth;
        QPoint placed;
    };
    // With a width of 300 in an area of 1200 the largest x that fits is 900. An owner at y 400
    // puts the finder 300 higher, at 100; from 120 that would be -180, so 0 is expected.
    const Case cases[] = {
        {QRect(100, 400, 650, 425), 300, 1200, QPoint(500, 100)},
        {QRect(600, 400, 650, 425), 300, 1200, QPoint(900, 100)},  // just fits
        {QRect(700, 400, 650, 425), 300, 1200, QPoint(900, 100)},  // near the right edge: inside it
        {QRect(100, 120, 650, 425), 300, 1200, QPoint(500, 0)},    // near the top: at 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRyFinder::Placement(c.owner, c.finderWidth, c.areaWidth), c.placed);
}
