#include "core/document_messages.h"
#include "core/messages.h"
#include "windows/drag_object.h"
#include "windows/library_views.h"

#include "documents_fixture.h"

#include "support/library_views.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <memory>

namespace {

// What a drag of `docs` out of a library carries.
std::unique_ptr<QMimeData> Drag(const QList<TSVFile*>& docs)
{
    return std::unique_ptr<QMimeData>(TCustomDragObject::MakeMimeData(docs));
}

QStringList ChildNames(QTreeWidgetItem* node)
{
    QStringList names;
    for (int i = 0; i < node->childCount(); ++i)
        names << node->child(i)->text(0);
    return names;
}

// Types `text` into the editor that an in-place edit opened inside `view` and presses Enter.
void TypeIntoEditor(QWidget* view, const QString& text)
{
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : view->findChildren<QLineEdit*>()) {
        if (e->isVisible())
            editor = e;
    }
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    // The commit and the window's refresh after it are both queued.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QPoint NodeCenter(TBaseFileForm& w, int code)
{
    return w.TreeView1->visualItemRect(w.TreeView1->FindCode(code)).center();
}

// A part of a window that hands the focus on to `Next` as it goes.
class TFocusHandOver : public QWidget {
public:
    using QWidget::QWidget;
    ~TFocusHandOver() override
    {
        if (Next)
            Next->setFocus();
    }

    QPointer<QWidget> Next;
};

} // namespace

TEST_F(DocumentsTest, TheLibraryShowsFoldersInTheTreeAndDocumentsOfItsKindInTheList)
{
    auto store = LoadDiaries();
    TLineLibrary lib(store.get());
    lib.show();
    QApplication::processEvents();

    QTreeWidgetItem* root = lib.TreeView1->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("ダイアリー"));
    EXPECT_EQ(ChildNames(root), (QStringList{QStringLiteral("夏"), QStringLiteral("春")}));
    EXPECT_EQ(ChildNames(lib.TreeView1->FindCode(15)), QStringList{QStringLiteral("三月")});
    EXPECT_EQ(lib.TreeView1->FindCode(18), nullptr); // documents never stand in the tree
    // The root lists its own documents of the window's kind, the one whose folder was lost too,
    // but not another kind.
    EXPECT_EQ(ListNames(lib), (QStringList{QStringLiteral("A献立"), QStringLiteral("迷子")}));
    EXPECT_EQ(lib.InfFileName->text(), QStringLiteral("ダイアリー"));
    EXPECT_TRUE(lib.infCategory->text().isEmpty());
    EXPECT_FALSE(lib.BitBtn9->isEnabled());

    lib.TreeView1->SelectCode(15);
    EXPECT_EQ(ListNames(lib), (QStringList{QStringLiteral("お花見弁当"), QStringLiteral("入学祝い")}));
    EXPECT_EQ(lib.ListView1->Text(0, 1), QStringLiteral("2024/03/20 12:00:00"));
    EXPECT_EQ(lib.InfFileName->text(), QStringLiteral("春"));
    EXPECT_EQ(lib.infCategory->text(), QStringLiteral("フォルダ"));
    EXPECT_EQ(lib.infEditDate->text(), QStringLiteral("2024/03/01 09:00:00"));
    EXPECT_FALSE(lib.BitBtn8->isEnabled());
    EXPECT_TRUE(lib.BitBtn9->isEnabled());
    EXPECT_TRUE(lib.BitBtn10->isEnabled());
    EXPECT_TRUE(lib.ReName->isEnabled());
    EXPECT_FALSE(lib.SVCopy->isEnabled());

    lib.ListView1->SelectCode(18);
    EXPECT_TRUE(lib.Open->isEnabled());
    EXPECT_TRUE(lib.SVCopy->isEnabled());
    EXPECT_EQ(lib.infCategory->text(), QStringLiteral("ダイアリー"));
    EXPECT_TRUE(lib.BitBtn8->isEnabled());

    // A search over all folders with no text lists every document of the kind.
    ASSERT_TRUE(lib.FindAll->isChecked());
    lib.FindBtn->click();
    EXPECT_EQ(lib.ListView1->ItemCount(), 6);
    lib.AllSelectExecute();
    EXPECT_EQ(lib.InfFileName->text(), QStringLiteral("6個のファイル"));
    EXPECT_TRUE(lib.infCategory->text().isEmpty());
    EXPECT_TRUE(lib.infEditDate->text().isEmpty());
    EXPECT_FALSE(lib.Open->isEnabled());
    EXPECT_FALSE(lib.ReName->isEnabled());
    EXPECT_TRUE(lib.Cut->isEnabled());
    lib.EditFilter->setText(QStringLiteral("祝"));
    lib.FindBtn->click();
    EXPECT_EQ(ListNames(lib), QStringList{QStringLiteral("入学祝い")});

    // A click on a column sorts it; a second click reverses the order.
    lib.EditFilter->clear();
    lib.TreeView1->SelectCode(0);
    lib.TreeView1->SelectCode(15);
    emit lib.ListView1->HeaderClicked(1);
    EXPECT_EQ(ListNames(lib), (QStringList{QStringLiteral("お花見弁当"), QStringLiteral("入学祝い")}));
    emit lib.ListView1->HeaderClicked(1);
    EXPECT_EQ(ListNames(lib), (QStringList{QStringLiteral("入学祝い"), QStringLiteral("お花見弁当")}));
}

TEST_F(DocumentsTest, AFolderClickedIsTheFolderShownAndActedOn)
{
    auto store = LoadDiaries();
    TLineLibrary lib(store.get());
    lib.show();
    lib.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lib));
    QWidget* tree = lib.TreeView1->viewport();

    // A click on a node shows that folder at once: its documents, its name in the panel, and
    // its commands (the root is neither renamed nor deleted).
    struct Shown {
        int code;
        QStringList list;
        QString panel;
        bool folder;
    };
    const Shown clicks[] = {
        {16, {QStringLiteral("七夕")}, QStringLiteral("夏"), true},
        {0, {QStringLiteral("A献立"), QStringLiteral("迷子")}, QStringLiteral("ダイアリー"), false},
        {15, {QStringLiteral("お花見弁当"), QStringLiteral("入学祝い")}, QStringLiteral("春"), true},
        {16, {QStringLiteral("七夕")}, QStringLiteral("夏"), true},
    };
    for (const Shown& click : clicks) {
        QTest::mouseClick(tree, Qt::LeftButton, {}, NodeCenter(lib, click.code));
        SCOPED_TRACE(click.panel.toStdString());
        EXPECT_EQ(lib.TreeView1->SelectedCode(), click.code);
        EXPECT_EQ(ListNames(lib), click.list);
        EXPECT_EQ(lib.InfFileName->text(), click.panel);
        EXPECT_EQ(lib.BitBtn9->isEnabled(), click.folder);
        EXPECT_EQ(lib.BitBtn10->isEnabled(), click.folder);
        EXPECT_EQ(lib.ReName->isEnabled(), click.folder);
        EXPECT_EQ(lib.FileDelete->isEnabled(), click.folder);
    }

    // The keys act on the folder clicked: F2 edits its name, Delete deletes it with its
    // documents and leaves those of the folder shown before.
    QTest::keyClick(lib.TreeView1, Qt::Key_F2);
    EXPECT_TRUE(lib.TreeView1->Editing());
    EXPECT_EQ(lib.TreeView1->currentItem(), lib.TreeView1->FindCode(16));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(lib.TreeView1->Editing());
    QTest::keyClick(lib.TreeView1, Qt::Key_Delete);
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("フォルダ \"夏\" とフォルダ内の全てのファイルを削除しますか？")});
    EXPECT_EQ(store->GetItem(16), nullptr);
    EXPECT_EQ(store->GetItem(20), nullptr);
    for (const int code : {15, 18, 19})
        EXPECT_NE(store->GetItem(code), nullptr) << code;

    // The arrow keys walk the tree the same way.
    QTest::mouseClick(tree, Qt::LeftButton, {}, NodeCenter(lib, 0));
    QTest::keyClick(lib.TreeView1, Qt::Key_Down);
    EXPECT_EQ(lib.TreeView1->SelectedCode(), 15);
    EXPECT_EQ(ListNames(lib), (QStringList{QStringLiteral("お花見弁当"), QStringLiteral("入学祝い")}));
    EXPECT_EQ(lib.InfFileName->text(), QStringLiteral("春"));
}

TEST(LibraryList, ColumnsCompareNumbersOnlyWhenBothAreNumbers)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"9", "10", -1}, {"10.5", "10.25", 1}, {"-3", "2", -1}, {"abc", "ABD", -1}, {"B", "a", 1},
        {"12a5", "3", -1}, // "12a5" is no number: the texts compare
        {"2024/03/20 12:00:00", "2024/03/03 12:00:00", 1},
    };
    for (const Case& c : cases) {
        const int r = CompareListTexts(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " : " << c.b;
    }
}

TEST_F(DocumentsTest, RenameAndNewFolderWorkInPlace)
{
    auto store = LoadDiaries();
    TLineLibrary lib(store.get());
    lib.show();
    lib.FormActivate();
    lib.TreeView1->SelectCode(15);
    lib.ListView1->SelectCode(18);
    emit lib.ListView1->Entered();

    // A name of twenty characters is kept; a longer one is refused with a message, never cut.
    const QString twenty = QStringLiteral("とても長い名前のダイアリーでちょうど二十");
    lib.ReNameExecute();
    TypeIntoEditor(lib.ListView1->Details, twenty);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Diary WHERE Code = 18")).toString(), twenty);
    Boxes.clear();
    lib.ListView1->SelectCode(18);
    lib.ReNameExecute();
    TypeIntoEditor(lib.ListView1->Details, QStringLiteral("とても長い名前のダイアリーでちょうど二十五文字です"));
    EXPECT_EQ(Boxes, QStringList{msg::NameTooLong});
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Diary WHERE Code = 18")).toString(), twenty);
    EXPECT_TRUE(ListNames(lib).contains(twenty));
    // An empty name, or one of blanks only, keeps the old name.
    for (const QString& blank : {QString(), QStringLiteral("\u3000 \u3000")}) {
        lib.ListView1->SelectCode(18);
        lib.ReNameExecute();
        TypeIntoEditor(lib.ListView1->Details, blank);
        EXPECT_EQ(store->GetItem(18)->FileName(), twenty);
        EXPECT_TRUE(ListNames(lib).contains(twenty));
    }
    // A character beyond the basic plane is one character.
    const QString nineteen = QString(19, QChar(u'あ'));
    const QString yoshi = QStringLiteral("\U00020BB7"); // 𠮷, two UTF-16 units
    lib.ListView1->SelectCode(18);
    lib.ReNameExecute();
    TypeIntoEditor(lib.ListView1->Details, nineteen + yoshi);
    EXPECT_EQ(store->GetItem(18)->FileName(), nineteen + yoshi);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Diary WHERE Code = 18")).toString(), nineteen + yoshi);
    lib.ListView1->SelectCode(18);
    lib.ReNameExecute();
    TypeIntoEditor(lib.ListView1->Details, nineteen + yoshi + QStringLiteral("い"));
    EXPECT_EQ(store->GetItem(18)->FileName(), nineteen + yoshi);
    // The store itself refuses a longer name, whoever asks.
    EXPECT_FALSE(store->GetItem(18)->SetFileName(nineteen + yoshi + QStringLiteral("い")));
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Diary WHERE Code = 18")).toString(), nineteen + yoshi);

    // A folder of the tree; the root cannot be renamed.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(lib.TreeView1, &focus);
    lib.ReNameExecute();
    TypeIntoEditor(lib.TreeView1, QStringLiteral("秋"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Diary WHERE Code = 15")).toString(), QStringLiteral("秋"));
    EXPECT_EQ(lib.TreeView1->FindCode(15)->text(0), QStringLiteral("秋"));
    EXPECT_EQ(lib.TreeView1->SelectedCode(), 15);
    EXPECT_FALSE(lib.TreeView1->topLevelItem(0)->flags() & Qt::ItemIsEditable);

    // A new folder stands under the selected one, selected, its name being edited.
    lib.FolderCreateExecute();
    const int code = lib.TreeView1->SelectedCode();
    ASSERT_NE(store->GetItem(code), nullptr);
    EXPECT_EQ(store->GetItem(code)->FileName(), QStringLiteral("新しいフォルダ"));
    EXPECT_EQ(store->GetItem(code)->FolderCode(), 15);
    EXPECT_TRUE(lib.TreeView1->Editing());
    TypeIntoEditor(lib.TreeView1, QStringLiteral("四月"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Diary WHERE Code = ?"), {code}).toString(), QStringLiteral("四月"));
}

TEST_F(DocumentsTest, CutAndPasteThroughTheWindowCommands)
{
    auto store = LoadDiaries();
    TLineLibrary lib(store.get());
    lib.show();
    lib.FormActivate();
    EXPECT_FALSE(lib.Past->isEnabled());
    lib.TreeView1->SelectCode(15);
    lib.ListView1->SelectCode(18);
    lib.CutExecute();
    EXPECT_TRUE(lib.Past->isEnabled());
    lib.TreeView1->SelectCode(16);
    lib.PastExecute();
    EXPECT_EQ(ListNames(lib), (QStringList{QStringLiteral("お花見弁当"), QStringLiteral("七夕")}));
    EXPECT_FALSE(lib.Past->isEnabled());
    EXPECT_EQ(SVClipBord->Count(), 0);
    lib.TreeView1->SelectCode(15);
    EXPECT_EQ(ListNames(lib), QStringList{QStringLiteral("入学祝い")});

    // A window of another kind does not take the documents.
    auto menus = LoadStore(QStringLiteral("MenuBook"), QStringLiteral("MenuLine"), TSVFileType::ftMenu);
    TLineLibrary other(menus.get(), TSVFileType::ftMenu);
    lib.ListView1->SelectCode(19);
    lib.SVCopyExecute();
    other.FormActivate();
    EXPECT_FALSE(other.Past->isEnabled());
    other.PastExecute();
    EXPECT_EQ(Boxes, QStringList{msg::PasteOtherKind});
    EXPECT_EQ(menus->FileCnt(), 1);
}

TEST_F(DocumentsTest, DropsMoveWithinTheStoreAndPasteOnlyDocumentsOfTheKind)
{
    auto store = LoadDiaries();
    auto plans = LoadStore(QStringLiteral("PlanDiary"), QStringLiteral("PlanLine"));
    auto menus = LoadStore(QStringLiteral("MenuBook"), QStringLiteral("MenuLine"), TSVFileType::ftMenu);
    Exec(QStringLiteral("INSERT INTO PlanDiary (Code, Name, Type, Parent) VALUES (15, '計画', 2, 0)"));
    Exec(QStringLiteral("INSERT INTO MenuBook (Code, Name, Type, Parent) VALUES (15, '献立', 3, 0)"));
    plans = LoadStore(QStringLiteral("PlanDiary"), QStringLiteral("PlanLine"));
    menus = LoadStore(QStringLiteral("MenuBook"), QStringLiteral("MenuLine"), TSVFileType::ftMenu);
    TLineLibrary lib(store.get());
    lib.resize(709, 574);
    lib.show();
    QApplication::processEvents();
    QWidget* tree = lib.TreeView1->viewport();

    // Onto a folder of the tree: a move.
    EXPECT_TRUE(DropOn(tree, NodeCenter(lib, 16), Drag({store->GetItem(18)}).get()));
    EXPECT_EQ(store->GetItem(18)->FolderCode(), 16);
    EXPECT_EQ(Count(QStringLiteral("SELECT Parent FROM Diary WHERE Code = 18")), 16);
    // Onto the folder it is in: nothing happens.
    EXPECT_TRUE(DropOn(tree, NodeCenter(lib, 16), Drag({store->GetItem(18)}).get()));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Parent = 16")), 2);

    // From another store of the same kind, onto the list of the selected folder: a paste.
    lib.TreeView1->SelectCode(17);
    QWidget* list = lib.ListView1->Details->viewport();
    EXPECT_TRUE(DropOn(list, QPoint(5, list->height() - 5), Drag({plans->GetItem(15)}).get()));
    EXPECT_EQ(ListNames(lib), (QStringList{QStringLiteral("ひな祭り"), QStringLiteral("計画")}));
    EXPECT_NE(plans->GetItem(15), nullptr);

    // Documents of another kind, the root, and a document as target are refused.
    const int before = store->FileCnt();
    EXPECT_FALSE(DropOn(list, QPoint(5, list->height() - 5), Drag({menus->GetItem(15)}).get()));
    EXPECT_FALSE(DropOn(tree, NodeCenter(lib, 16), Drag({store->Items().File(0)}).get()));
    EXPECT_FALSE(DropOn(list, lib.ListView1->Details->visualRect(lib.ListView1->Details->model()->index(0, 0)).center(),
                        Drag({store->GetItem(22)}).get()));
    EXPECT_EQ(store->FileCnt(), before);
    EXPECT_EQ(store->GetItem(22)->FolderCode(), 0);

    // Files from the desktop onto the list are read one by one.
    const auto files = std::make_unique<QMimeData>();
    files->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.SVD")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.SVD"))});
    EXPECT_TRUE(DropOn(list, QPoint(5, 5), files.get()));
    EXPECT_EQ(lib.Loaded, (QStringList{QStringLiteral("/tmp/a.SVD"), QStringLiteral("/tmp/b.SVD")}));
    const auto onTree = std::make_unique<QMimeData>();
    onTree->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/c.SVD"))});
    EXPECT_FALSE(DropOn(tree, NodeCenter(lib, 16), onTree.get()));
}

TEST_F(DocumentsTest, ExportedFilesDroppedOnALibraryBecomeDocumentsWithTheirIngredients)
{
    auto store = LoadDiaries();
    TLineLibrary lib(store.get());
    lib.show();
    QTemporaryDir dir;
    TBaseFileForm::SetFolderChooser([&](QWidget*, const QString& caption, const QString&) {
        EXPECT_EQ(caption, QStringLiteral("ファイルエクスポート"));
        return dir.path();
    });
    lib.TreeView1->SelectCode(15);
    lib.ListView1->SelectCode(18);
    lib.ExpFileExecute();
    TBaseFileForm::SetFolderChooser({});
    const QString file = dir.filePath(QStringLiteral("お花見弁当.SVD"));
    ASSERT_TRUE(QFile::exists(file));

    // This installation lacks the second ingredient: the import adds it under a new number.
    Exec(QStringLiteral("DELETE FROM tan_m WHERE PecNo = 2"));
    Exec(QStringLiteral("DELETE FROM zmst WHERE PecNo = 2"));
    lib.TreeView1->SelectCode(16);
    const auto mime = std::make_unique<QMimeData>();
    mime->setUrls({QUrl::fromLocalFile(file)});
    QWidget* list = lib.ListView1->Details->viewport();
    EXPECT_TRUE(DropOn(list, QPoint(5, 5), mime.get()));
    EXPECT_EQ(ListNames(lib), (QStringList{QStringLiteral("お花見弁当"), QStringLiteral("七夕")}));
    const QVariant code = Value(QStringLiteral("SELECT Code FROM Diary WHERE Parent = 16 AND Name = 'お花見弁当'"));
    EXPECT_EQ(Value(QStringLiteral("SELECT group_concat(PecNo) FROM (SELECT PecNo FROM D_Line WHERE Diary = ? ORDER BY sort_no)"),
                    {code})
                  .toString(),
              QStringLiteral("1,4"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM zmst WHERE PecNo = 4")).toString(), QStringLiteral("あわ 精白粒"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tan_m WHERE PecNo = 4")), 1);

    // When the ingredients cannot be added, the user is told and nothing changes.
    Exec(QStringLiteral("DELETE FROM tan_m WHERE PecNo = 4"));
    Exec(QStringLiteral("DELETE FROM zmst WHERE PecNo = 4"));
    Exec(QStringLiteral("CREATE TEMP TRIGGER no_master BEFORE INSERT ON zmst BEGIN SELECT RAISE(ABORT, 'full'); END"));
    const int diaries = Count(QStringLiteral("SELECT count(*) FROM Diary"));
    const int lines = Count(QStringLiteral("SELECT count(*) FROM D_Line"));
    const int ingredients = Count(QStringLiteral("SELECT count(*) FROM zmst"));
    const auto again = std::make_unique<QMimeData>();
    again->setUrls({QUrl::fromLocalFile(file)});
    DropOn(list, QPoint(5, 5), again.get());
    EXPECT_EQ(Boxes, QStringList{msg::ImportFailed.arg(QStringLiteral("お花見弁当.SVD"))});
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary")), diaries);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM D_Line")), lines);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM zmst")), ingredients);
    EXPECT_EQ(ListNames(lib), (QStringList{QStringLiteral("お花見弁当"), QStringLiteral("七夕")}));
}

TEST_F(DocumentsTest, DeletingSeveralDocumentsAsksOnce)
{
    auto store = LoadDiaries();
    TLineLibrary lib(store.get());
    lib.show();
    lib.FindBtn->click();
    for (const int code : {18, 19, 20})
        lib.ListView1->SelectCode(code, true);
    emit lib.ListView1->Entered();
    Answer(mrNo);
    lib.FileDeleteExecute();
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("3個のファイル を削除します。よろしいですか？")});
    EXPECT_NE(store->GetItem(18), nullptr);
    Answer(mrYes);
    lib.FileDeleteExecute();
    for (const int code : {18, 19, 20})
        EXPECT_EQ(store->GetItem(code), nullptr) << code;
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Code IN (18, 19, 20)")), 0);

    // Typing in the search box: Delete is off.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(lib.EditFilter, &focus);
    EXPECT_FALSE(lib.FileDelete->isEnabled());

    // A folder from the tree, with its question.
    Boxes.clear();
    QApplication::sendEvent(lib.TreeView1, &focus);
    lib.TreeView1->SelectCode(16);
    lib.FileDeleteExecute();
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("フォルダ \"夏\" とフォルダ内の全てのファイルを削除しますか？")});
    EXPECT_EQ(lib.TreeView1->FindCode(16), nullptr);
    EXPECT_EQ(lib.TreeView1->SelectedCode(), 0);
}

// A library that goes while it stands in another window (as in the main window) and the focus is
// in it lets go of the application's focus signal before its parts go: a part that hands the focus
// on as it goes (as a stacked page hands it to the next) moves it into what is left of the window,
// which is only a QWidget by then, and a slot of the library reached then calls into nothing.
TEST_F(DocumentsTest, ALibraryThatGoesHearsNothingOfTheFocusMovingAsItsPartsGo)
{
    auto store = LoadDiaries();
    QWidget area;
    area.resize(800, 600);
    auto* lib = new TLineLibrary(store.get());
    lib->setParent(&area);
    auto* handOver = new TFocusHandOver(lib);
    handOver->Next = new QLineEdit(lib);
    area.show();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    QTest::mouseClick(lib->EditFilter, Qt::LeftButton);
    QTest::sendKeyEvent(QTest::Click, lib->EditFilter, Qt::Key_unknown, QStringLiteral("祝"), Qt::NoModifier);
    QTest::keyClick(lib->EditFilter, Qt::Key_Return);
    ASSERT_EQ(ListNames(*lib), QStringList{QStringLiteral("入学祝い")});
    ASSERT_EQ(QApplication::focusWidget(), lib->EditFilter);

    delete lib;
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(area.children().isEmpty());
}

TEST_F(DocumentsTest, TheLibraryWindowAsItLooks)
{
    auto store = LoadDiaries();
    TLineLibrary lib(store.get());
    lib.resize(709, 574);
    lib.show();
    lib.TreeView1->expandAll();
    lib.TreeView1->SelectCode(15);
    lib.ListView1->SelectCode(18);
    QApplication::processEvents();
    const QPixmap shot = lib.grab();
    EXPECT_EQ(shot.size(), QSize(709, 574));
    const QString folder = qEnvironmentVariable("SV_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("library_window.png"))));
        lib.ListView1->SetViewStyle(TDocList::vsIcon);
        lib.TreeView1->SelectCode(0);
        lib.FindBtn->click();
        QApplication::processEvents();
        lib.grab().save(QDir(folder).filePath(QStringLiteral("library_icons.png")));
    }
}
