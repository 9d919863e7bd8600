/*
 * Drives the import window from outside, by dropping files, clicking and closing, and reads back
 * its panels, labels and message boxes. The fixture cuts the two images of one sample backup, zmst
 * and data, into volumes on disk; the window joins them again, and the result is compared with the
 * images the fixture still holds. Message boxes gather in Boxes, which outlives a window, so tests
 * that open several windows clear it. Store rebuilds go to one counter, reset by the test that
 * reads it.
 */
#include "import/import_window.h"

#include "import/import_messages.h"

#include "support/old_backup.h"

#include "support/library_views.h"
#include "support/program_test.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// A volume refused for a reason of its own shows that message first and this one after it.
const QString kUnreadable = msg::DroppedFileUnreadable;

// The number is padded with a zero to two digits, as in the file's extension: Next(2) asks for
// backup.V02.
QString Next(int number)
{
    return QStringLiteral("次のバックアップファイル\"backup.V%1\"をドロップして下さい.").arg(number, 2, 10, QLatin1Char('0'));
}

// Boxes are compared character by character: this text has a bare carriage return between its
// sentences and ends in 。 where Next ends in a plain full stop.
QString Wrong(int number)
{
    return QStringLiteral("ドロップされたファイルの番号が違います。\r次のバックアップファイル\"backup.V%1\"をドロップして下さい。")
        .arg(number, 2, 10, QLatin1Char('0'));
}

class ImportWindowTest : public ProgramTest {
protected:
    void SetUp() override
    {
        StartProgram(std::make_unique<TestInstallation>());
        ASSERT_TRUE(dropped.isValid());
        const TOldBackup sample = TOldBackup::Sample();
        zmst = sample.ZmstImage();
        data = sample.DataImage();
        // Empty images would let the later comparisons of the joined files pass without showing
        // anything.
        ASSERT_FALSE(zmst.isEmpty() || data.isEmpty());
    }

    // A window as the main menu makes it, with stores that only count their rebuilds.
    std::unique_ptr<TConvFrm> NewWindow()
    {
        auto w = std::make_unique<TConvFrm>();
        w->Stores = {};
        // Both callbacks raise the same counter, so an import that rebuilds dishes and menus
        // counts 2.
        w->Stores.Dishes = w->Stores.Menus = [this] { ++rebuilt; };
        // A child of a hidden window is never visible in Qt, so VisiblePanel needs the window
        // shown.
        w->show();
        return w;
    }

    // The volumes of the sample backup in `count` volumes (2 or 3), or of one volume.
    QStringList Volumes(int count, const QString& folder, const QByteArray& setCode = "20240131143005")
    {
        // The 1 is the separator byte 0x1A between the images. Rounding up keeps to `count`
        // volumes: 10 bytes in 3 volumes make parts of 4, 4 and 2, while parts of 3 would leave a
        // fourth volume.
        const qint64 stream = zmst.size() + 1 + data.size();
        return WriteVolumes(folder, QStringLiteral("backup"), zmst, data, (stream + count - 1) / count, setCode);
    }

    static QString VisiblePanel(const TConvFrm& w)
    {
        for (QFrame* p : {w.DropPanel, w.SelectPanel, w.SelectPanelVosk}) {
            if (p->isVisible())
                return p->objectName();
        }
        return {};
    }

    QTemporaryDir dropped;
    QByteArray zmst;
    QByteArray data;
    int rebuilt = 0;
};

} // namespace

TEST_F(ImportWindowTest, TheWindowAsItOpens)
{
    // Leftovers of an earlier run go when the window is made.
    for (const char* name : {"Temp.VBK", "SVdata.mdb", "SVZmst.mdb", "SVInport.mdb"})
        ASSERT_TRUE(WriteBytes(inst->dbFile(QLatin1String(name)), "old"));
    auto w = NewWindow();
    for (const char* name : {"Temp.VBK", "SVdata.mdb", "SVZmst.mdb", "SVInport.mdb"})
        EXPECT_FALSE(QFileInfo::exists(inst->dbFile(QLatin1String(name)))) << name;

    EXPECT_EQ(w->windowTitle(), QStringLiteral("外部データの取り込み"));
    EXPECT_EQ(w->size(), QSize(387, 260));
    EXPECT_EQ(VisiblePanel(*w), QStringLiteral("DropPanel"));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("○Sorvane VerA\u3000以降 (*.V01)"));
    EXPECT_EQ(w->Label8->text(), QStringLiteral("○給食管理システム\u3000Quenlor Ver2.0以降 (Vosk.mdb)"));
    EXPECT_EQ(w->Button2->text(), QStringLiteral("中\u3000止"));
    EXPECT_EQ(w->Button4->text(), QStringLiteral("中\u3000止"));
    // This edition does not offer the persons; everything else is offered and checked.
    EXPECT_FALSE(w->CheckBox2->isEnabled());
    EXPECT_FALSE(w->CheckBox2->isChecked());
    for (QCheckBox* box : {w->CheckBox1, w->CheckBox3, w->CheckBox4, w->CheckBox5, w->CheckBox6, w->CheckBox7}) {
        EXPECT_TRUE(box->isEnabled() && box->isChecked()) << box->objectName().toStdString();
    }
    // Number and set code of the last volume taken, so 0 and empty before the first one.
    EXPECT_EQ(w->FileNo(), 0);
    EXPECT_TRUE(w->FileCode().isEmpty());
}

TEST_F(ImportWindowTest, TheChoicesEachEditionOffers)
{
    const struct {
        const char* code;
        QStringList disabled;
    } cases[] = {
        {"SVB", {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox6", "CheckBox5", "CheckBox7"}},
        {"SVA", {"CheckBox5", "CheckBox7"}},
        {"SVD", {"CheckBox5", "CheckBox7"}},
        {"SVC", {"CheckBox2"}},
        {"SVX", {}},
    };
    // The order in a list counts too, as with CheckBox6 before CheckBox5 for SVB. The SVC row
    // matches the window of the test above, where CheckBox2 alone is off.
    for (const auto& c : cases)
        EXPECT_EQ(TConvFrm::DisabledChoices(QLatin1String(c.code)), c.disabled) << c.code;
}

// Each case writes its files, drops them in turn on a new window and then checks the boxes in
// their order, the panel, and the number and code of the last volume taken. A refused volume must
// leave that number and code as they were.
TEST_F(ImportWindowTest, DroppedFilesAreRoutedByNameAndHeader)
{
    struct Case {
        const char* what;
        // The outer list is the sequence of drops, an inner list the paths released together.
        std::function<QList<QStringList>(const QString& folder)> drops;
        QStringList boxes;
        QString panel;
        int fileNo;
        QString fileCode;
    };
    const QString set = QStringLiteral("20240131143005");
    const auto file = [](const QString& folder, const char* name, const QByteArray& bytes) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    };
    const Case cases[] = {
        {"two files at once", [&](const QString& f) { return QList<QStringList>{Volumes(2, f)}; }, {msg::DropOneFile},
         "DropPanel", 0, {}},
        {"a text file", [&](const QString& f) { return QList<QStringList>{{file(f, "data.txt", "献立のメモ")}}; },
         {kUnreadable}, "DropPanel", 0, {}},
        {"the other system's database in capitals",
         [&](const QString& f) { return QList<QStringList>{{file(f, "VOSK.MDB", "not checked yet")}}; }, {},
         "SelectPanelVosk", 0, {}},
        {"the other system's database in the later format",
         [&](const QString& f) { return QList<QStringList>{{file(f, "Vosk.ACCDB", QByteArray(4, '\0') + "Standard ACE DB")}}; },
         {msg::NewerAccessFile.arg(QStringLiteral("Vosk.ACCDB"))}, "DropPanel", 0, {}},
        {"a backup of one volume", [&](const QString& f) { return QList<QStringList>{{Volumes(1, f)[0]}}; }, {},
         "SelectPanel", 1, set},
        {"volumes 1, 3, 2, 3",
         [&](const QString& f) {
             // Volume 3 comes too early and is refused, which leaves the count at 1. The window
             // then takes volume 2, asks for 3, and the same file completes the set.
             const QStringList v = Volumes(3, f);
             return QList<QStringList>{{v[0]}, {v[2]}, {v[1]}, {v[2]}};
         },
         {Next(2), Wrong(2), kUnreadable, Next(3)}, "SelectPanel", 3, set},
        {"volume 2 first", [&](const QString& f) { return QList<QStringList>{{Volumes(2, f)[1]}}; },
         {Wrong(1), kUnreadable}, "DropPanel", 0, {}},
        {"a volume of another set",
         [&](const QString& f) {
             const QString first = Volumes(2, f)[0];
             QTemporaryDir other;
             const QString alien = f + QStringLiteral("/alien.V02");
             // Copied into the case's folder because `other` is deleted with its files when the
             // lambda returns, before the drop takes place.
             WriteBytes(alien, ReadFileBytes(Volumes(2, other.path(), "19990101000000")[1]));
             return QList<QStringList>{{first}, {alien}};
         },
         {Next(2), msg::VolumeOfAnotherSet, kUnreadable}, "DropPanel", 1, set},
        {"the mark only behind a zero byte",
         [&](const QString& f) {
             QByteArray header = VolumeHeader(set.toLatin1(), 1, 'D', zmst.size());
             header[10] = '\0';
             return QList<QStringList>{{file(f, "backup.V01", header + zmst + '\x1a' + data)}};
         },
         {kUnreadable}, "DropPanel", 0, {}},
        {"a size that is not a number",
         [&](const QString& f) {
             QByteArray header = VolumeHeader(set.toLatin1(), 1, 'D', zmst.size());
             // Two characters replace two, so the header keeps its length and the images behind it
             // do not move.
             header.replace(36, 2, "x1");
             return QList<QStringList>{{file(f, "backup.V01", header + zmst + '\x1a' + data)}};
         },
         {kUnreadable}, "DropPanel", 0, {}},
        {"a last volume of 35 bytes",
         [&](const QString& f) {
             const QByteArray stream = zmst + '\x1a' + data;
             // Volume 1 takes all but 3 bytes of the stream. The second file is a header of 32
             // bytes and those 3, together 35, and must still be taken as a volume.
             const QStringList v = WriteVolumes(f, QStringLiteral("backup"), zmst, data, stream.size() - 3);
             EXPECT_EQ(QFileInfo(v.value(1)).size(), 35);
             return QList<QStringList>{{v[0]}, {v[1]}};
         },
         {Next(2)}, "SelectPanel", 2, set},
        {"a first volume declaring a size of no whole pages",
         [&](const QString& f) {
             // One byte more than the image has. The number itself is readable, so the answer is
             // VolumeDamaged and not just the general refusal.
             const QByteArray header = VolumeHeader(set.toLatin1(), 1, 'D', zmst.size() + 1);
             return QList<QStringList>{{file(f, "backup.V01", header + zmst + '\x1a' + data)}};
         },
         {msg::VolumeDamaged, kUnreadable}, "DropPanel", 0, {}},
        {"a cut last volume",
         [&](const QString& f) {
             const QStringList v = Volumes(2, f);
             // The header is intact, so the volume counts and FileNo becomes 2, but with 10 bytes
             // missing the choices are not offered.
             QFile::resize(v[1], QFileInfo(v[1]).size() - 10);
             return QList<QStringList>{{v[0]}, {v[1]}};
         },
         {Next(2), msg::BackupIncomplete}, "DropPanel", 2, set},
        {"a middle volume marked last, then the last",
         [&](const QString& f) {
             const QStringList v = Volumes(3, f);
             QByteArray middle = ReadFileBytes(v[1]);
             // Byte 31, the last of the 32 header bytes, carries the mark of the last volume. Set
             // on volume 2 it ends the backup too early; the window says so, keeps what it has and
             // still accepts volume 3.
             middle[31] = 'D';
             WriteBytes(v[1], middle);
             return QList<QStringList>{{v[0]}, {v[1]}, {v[2]}};
         },
         {Next(2), msg::BackupIncomplete}, "SelectPanel", 3, set},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QList<QStringList> drops = c.drops(folder.path());
        Boxes.clear();
        auto w = NewWindow();
        for (const QStringList& drop : drops)
            w->DropFiles(drop);
        EXPECT_EQ(Boxes, c.boxes);
        EXPECT_EQ(VisiblePanel(*w), c.panel);
        EXPECT_EQ(w->FileNo(), c.fileNo);
        EXPECT_EQ(w->FileCode(), c.fileCode);
        // Equal bytes show that the headers and the separator are gone and that the stream was
        // divided at the right place, however many volumes it came in.
        if (c.panel == QLatin1String("SelectPanel")) {
            EXPECT_EQ(ReadFileBytes(inst->dbFile(QStringLiteral("SVZmst.mdb"))), zmst);
            EXPECT_EQ(ReadFileBytes(inst->dbFile(QStringLiteral("SVdata.mdb"))), data);
        }
        if (c.panel == QLatin1String("SelectPanelVosk")) {
            EXPECT_EQ(w->FileName, drops.last().first());
            EXPECT_EQ(w->Label6->text(), drops.last().first());
        }
    }
}

TEST_F(ImportWindowTest, AFileDroppedFromTheDesktopIsRoutedAfterTheDropIsReleased)
{
    auto w = NewWindow();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(Volumes(1, dropped.path())[0])});
    EXPECT_TRUE(DropOn(w.get(), QPoint(100, 100), &mime));
    EXPECT_EQ(VisiblePanel(*w), QStringLiteral("SelectPanel"));
    EXPECT_EQ(w->Path->text(), dropped.filePath(QStringLiteral("backup.V01")));

    // Nothing is taken while an import runs, neither by dropping nor by closing.
    w->Converting = true;
    EXPECT_FALSE(DropOn(w.get(), QPoint(100, 100), &mime));
    w->DropFiles({dropped.filePath(QStringLiteral("backup.V01"))});
    // Boxes is not cleared in this test, so this covers the first drop as well: a backup of one
    // volume asks for no other.
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    w->Converting = false;
    EXPECT_TRUE(w->close());
}

TEST_F(ImportWindowTest, AfterAnImportThePanelOnlyCloses)
{
    struct Case {
        const char* what;
        bool removeData;
        QString box;
        // One rebuild of the dishes and one of the menus make 2; a failed import rebuilds neither.
        int rebuilds;
    };
    const Case cases[] = {
        // The sample backup has rows that cannot arrive as they are: the message counts them.
        {"an import that succeeds", false, QStringLiteral("データの取り込みが完了しましたが、"), 2},
        {"an import that fails", true, msg::ImportFailed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        auto w = NewWindow();
        rebuilt = 0;
        w->DropFiles({Volumes(1, folder.path())[0]});
        ASSERT_EQ(VisiblePanel(*w), QStringLiteral("SelectPanel"));
        if (c.removeData) {
            // The drop writes this file and the import needs it, so it is removed between the two.
            // Removed any earlier, it would be written again by the drop.
            ASSERT_TRUE(QFile::remove(inst->dbFile(QStringLiteral("SVdata.mdb"))));
        }
        Boxes.clear();
        w->Button1->click();
        EXPECT_TRUE(Boxes.last().startsWith(c.box)) << Boxes.last().toStdString();
        EXPECT_EQ(rebuilt, c.rebuilds);
        EXPECT_FALSE(w->Converting);
        // The button stays off after success and failure alike, so another import needs a new
        // window, and each case makes its own.
        EXPECT_FALSE(w->Button1->isEnabled());
        for (QCheckBox* box : {w->CheckBox1, w->CheckBox2, w->CheckBox3})
            EXPECT_FALSE(box->isEnabled());
        EXPECT_TRUE(w->Button2->isEnabled());
        EXPECT_EQ(w->Button2->text(), QStringLiteral("閉じる"));
    }
}
