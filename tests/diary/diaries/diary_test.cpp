// The diary document and the diary store: saving with the edited days, deleting, pasting,
// opening by kind, captions and the diary's records in an export file.

#include "core/messages.h"
#include "diary/diaries/diary_export_records.h"
#include "diary/diaries/diary_messages.h"
#include "diary/diaries/diary_window_factory.h"
#include "food/dishes/dish_export_file.h"

#include "diary_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Follows a diary document from its creation through saving, copying, opening and export. Save
// gets the store of the days from its caller and writes the diary's row together with the days
// marked edited. Delete and paste handle a whole diary by its code, with its days, dishes and
// lines in D_Ko, D_Ry and D_Ry_s. The fixture records message boxes, progress steps and log lines,
// which the tests check afterwards. Window factories are shared beyond a test, so a test that sets
// one takes it away again.
const QDate kApril1(2024, 4, 1);
const QDate kApril2(2024, 4, 2);
const QDate kApril3(2024, 4, 3);

class DiFileTest : public DiaryTest {
protected:
    // A diary with three stored days, each a breakfast of one dish of potatoes.
    TDiFile* ThreeDays(const QString& name)
    {
        TDiFile* diary = NewDiary(name);
        // Day codes run 15, 16, 17, while the dish code is 15 on each day, as dish codes are
        // counted within a day.
        int ko = 15;
        for (const QDate& day : {kApril1, kApril2, kApril3})
            StoreDay(diary->FileCode(), ko++, day, {{kBreakfast, 15, 1, QStringLiteral("粉ふき芋"), 1, {{kPotato, 100, 111}}}});
        return diary;
    }
    // The table name is put into the text because SQL cannot bind an identifier; the diary code is
    // bound.
    int RowsOf(const QString& table, int diary) { return Count(QStringLiteral("SELECT count(*) FROM %1 WHERE Diary = ?").arg(table), {diary}); }
};

// A window that the factories make instead of the real ones.
class FakeWindow : public QWidget {
public:
    // Keeps no reference: the count goes up while the window is made, so a test can see how often
    // the factory ran.
    explicit FakeWindow(int& made) { ++made; }
};

} // namespace

TEST_F(DiFileTest, SaveWritesTheRowAndExactlyTheEditedDays)
{
    TDiFile* diary = ThreeDays(QStringLiteral("四月"));
    const int code = diary->FileCode();
    std::unique_ptr<TDiKoFiles> days = DaysOf(diary);
    // The root folder and the three days.
    ASSERT_EQ(days->FileCnt(), 4);
    // An unedited day whose work rows changed is not written; two edited ones are.
    TDiKoFile* first = days->SerchDateItem(kApril1);
    TDiKoFile* second = days->SerchDateItem(kApril2);
    TDiKoFile* third = days->SerchDateItem(kApril3);
    // Loads the work rows of the first day so that the next statement has a row to change. Neither
    // step marks the day edited.
    ASSERT_TRUE(first->ReloadWorks());
    Exec(QStringLiteral("UPDATE w_D_Ry SET Name = '変えた' WHERE Diary = ? AND Ko = ?"), {code, first->FileCode()});
    ASSERT_TRUE(second->ChangeTheQuantity(50, kBreakfast));
    // A new date alone marks the day edited, without any change to its dishes.
    third->SetDate(QDate(2024, 4, 30));
    diary->SetSelectedDay(kApril2);

    ASSERT_TRUE(diary->Save(*days));
    EXPECT_EQ(Dialogs().progresses.last(), msg::DiarySavingCaption);
    // One step for each edited day: the second with its new amounts and the third with its new
    // date. The first does not count.
    EXPECT_EQ(Dialogs().progressSteps.last(), 2);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Name, Type, Parent, SelectDay FROM Diary WHERE Code = ?"), {code}),
              QStringList{QStringLiteral("%1|四月|2|0|2024-04-02").arg(code)});
    EXPECT_EQ(Rows(QStringLiteral("SELECT Code, Day FROM D_Ko WHERE Diary = ? ORDER BY Code"), {code}),
              (QStringList{QStringLiteral("15|2024-04-01"), QStringLiteral("16|2024-04-02"), QStringLiteral("17|2024-04-30")}));
    // The name changed in the work table did not reach the stored row, so Save goes by the edited
    // mark and does not compare rows.
    EXPECT_EQ(DishRows(QStringLiteral("D_Ry"), code, first->FileCode()), QStringList{QStringLiteral("15|1|1|粉ふき芋|1|粉ふき芋のメモ")});
    // 55.55 is 50 / 0.9: the prepared amount is computed again from the refuse rate. Halving the
    // stored 111 would have given 55.5.
    EXPECT_EQ(LineRows(QStringLiteral("D_Ry_s"), code, second->FileCode()),
              QStringList{QStringLiteral("1|15|0|02017|225|50|55.55555555555556|1")});
    for (TDiKoFile* day : {first, second, third})
        EXPECT_FALSE(day->Edited());
    EXPECT_TRUE(diary->FileDate().isValid());
}

TEST_F(DiFileTest, ASaveWithoutEditedDaysWritesTheRowAndCountsNoDay)
{
    TDiFile* diary = static_cast<TDiFile*>(Diaries().CreateNewItem(Diaries().Items().File(0)));
    EXPECT_FALSE(Diaries().SerchItem(diary)); // pending until saved
    EXPECT_EQ(diary->SelectedDay(), QDate::currentDate());
    ASSERT_TRUE(diary->Save(*DaysOf(diary)));
    // The progress is started even when there is nothing to count, with zero steps.
    EXPECT_EQ(Dialogs().progressSteps, QList<int>{0});
    EXPECT_TRUE(Diaries().SerchItem(diary));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Code = ? AND SelectDay = ?"),
                    {diary->FileCode(), QDate::currentDate()}),
              1);
}

TEST_F(DiFileTest, AFailedDayStaysEditedAndTheOthersAreWritten)
{
    TDiFile* diary = ThreeDays(QStringLiteral("四月"));
    const int code = diary->FileCode();
    std::unique_ptr<TDiKoFiles> days = DaysOf(diary);
    TDiKoFile* failing = days->SerchDateItem(kApril1);
    TDiKoFile* fine = days->SerchDateItem(kApril2);
    // Both days are edited, so the save has to get past the failing one to reach the other.
    ASSERT_TRUE(failing->ChangeTheQuantity(50, kBreakfast));
    ASSERT_TRUE(fine->ChangeTheQuantity(200, kBreakfast));
    // The line insert of the first day fails after its row and dishes were written.
    Exec(QStringLiteral("CREATE TEMP TRIGGER fail_day BEFORE INSERT ON D_Ry_s WHEN NEW.Ko = %1 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")
             .arg(failing->FileCode()));

    // The result is false as soon as one day fails, although other days were written; the edited
    // marks tell which is which.
    EXPECT_FALSE(diary->Save(*days));
    // Because the mark stays, a later save will take up this day again.
    EXPECT_TRUE(failing->Edited());
    EXPECT_FALSE(fine->Edited());
    // The failing day is as it was stored, the other written.
    EXPECT_EQ(LineRows(QStringLiteral("D_Ry_s"), code, failing->FileCode()), QStringList{QStringLiteral("1|15|0|02017|225|100|111|1")});
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM D_Ry_s WHERE Diary = ? AND Ko = ? AND Syoumi = 200"), {code, fine->FileCode()}), 1);
    // The log names the day by the diary's name and the date in the locale's short format, hence
    // the QLocale call in the expected text.
    EXPECT_TRUE(LogLines().contains(QStringLiteral("TDiKoFile.Save-TDiKoFile[四月%1]-SaveQueryExeCute-ADOCommandExecute ERR!")
                                        .arg(QLocale().toString(kApril1, QLocale::ShortFormat))));
}

TEST_F(DiFileTest, DeleteRemovesThisDiarysRowsOnlyAndAnOpenDiaryRefuses)
{
    TDiFile* gone = ThreeDays(QStringLiteral("消す"));
    TDiFile* kept = ThreeDays(QStringLiteral("残す")); // the same day and dish codes
    const int goneCode = gone->FileCode();
    const int keptCode = kept->FileCode();
    int made = 0;
    // The diary can only count as open once a factory supplies a window for its kind.
    SetDiaryWindowFactory(TSVFileType::ftCallender, [&](QWidget*, TDiFile*) { return new FakeWindow(made); });
    kept->Open(nullptr);
    ASSERT_TRUE(kept->Editing());

    // Refused before anything is removed: the loop below still finds the three rows of this diary
    // in each table.
    EXPECT_FALSE(Diaries().Delete(kept));
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("\"残す\"") + msg::NowEditingCannotDelete});
    ASSERT_TRUE(Diaries().Delete(gone));
    for (const char* table : {"D_Ko", "D_Ry", "D_Ry_s"}) {
        EXPECT_EQ(RowsOf(QLatin1String(table), goneCode), 0) << table;
        // Three days with one dish of one line each give three rows in every table. Since both
        // diaries use the same day and dish codes, a delete that left out the diary code would
        // empty these too.
        EXPECT_EQ(RowsOf(QLatin1String(table), keptCode), 3) << table;
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Code = ?"), {goneCode}), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM Diary WHERE Code = ?"), {keptCode}), 1);
    kept->FormClose();
    kept->Close();
    // The factory refers to the local counter, so it must be gone before the test returns.
    SetDiaryWindowFactory(TSVFileType::ftCallender, {});
}

TEST_F(DiFileTest, APastedMealDiaryKeepsItsKindAndCodesUnderItsNewCode)
{
    // The name contains both kinds of quotes, which would break a statement that had the name
    // pasted into its text.
    TDiFile* source = NewDiary(QStringLiteral("給食'\"表"), TSVFileType::ftPMCallender);
    const int from = source->FileCode();
    StoreDay(from, 15, kApril1, {{kLunch, 20, 3, QStringLiteral("カレー"), 2, {{kPotato, 80, 90}, {kOnion, 40, 42}}}});
    // A day without dishes has a row in D_Ko alone and has to be copied as well.
    StoreDay(from, 16, kApril2, {});
    // Taken before the paste, to show afterwards that copying did not alter the source.
    const QStringList sourceRows = Rows(QStringLiteral("SELECT Ko, Code, Meal, Name FROM D_Ry WHERE Diary = ?"), {from});
    std::unique_ptr<ClipRecord> rec = source->SendData();

    auto* pasted = static_cast<TDiFile*>(Diaries().Receive(Diaries().Items().File(0), rec.get()));
    ASSERT_NE(pasted, nullptr);
    const int to = pasted->FileCode();
    EXPECT_NE(to, from);
    EXPECT_EQ(pasted->FileType(), TSVFileType::ftPMCallender);
    EXPECT_EQ(pasted->FileName(), QStringLiteral("給食'\"表"));
    EXPECT_TRUE(Diaries().SerchItem(pasted));
    // Type 11 is the kind carried over from the source; the selected day of the copy is today.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Type, SelectDay FROM Diary WHERE Code = ?"), {to}),
              QStringList{QStringLiteral("11|") + QDate::currentDate().toString(Qt::ISODate)});
    // Runs the same query for the source and the copy, with the placeholder turned into a bound
    // parameter. The queries do not select the diary code, the one value that has to differ.
    const auto copyOf = [&](const QString& sql) {
        return std::make_pair(Rows(sql.arg(QStringLiteral("?")), {from}), Rows(sql.arg(QStringLiteral("?")), {to}));
    };
    for (const QString& sql : {QStringLiteral("SELECT Code, Day, Type, Parent FROM D_Ko WHERE Diary = %1 ORDER BY Code"),
                               QStringLiteral("SELECT Ko, sort_no, Code, Meal, Name, Ninzu, Rymemo FROM D_Ry WHERE Diary = %1"),
                               QStringLiteral("SELECT Ko, Meal, Ry, sort_no, PecNo, Syoumi, Junbi, Tanni FROM D_Ry_s "
                                              "WHERE Diary = %1 ORDER BY sort_no")}) {
        const auto [original, copy] = copyOf(sql);
        // Two empty lists would compare equal, so the source must have rows for the next check to
        // mean anything.
        EXPECT_FALSE(original.isEmpty());
        EXPECT_EQ(copy, original) << sql.toStdString();
    }
    EXPECT_EQ(Rows(QStringLiteral("SELECT Ko, Code, Meal, Name FROM D_Ry WHERE Diary = ?"), {from}), sourceRows);

    // A diary that is gone is not pasted.
    ASSERT_TRUE(Diaries().Delete(source));
    // The record refers to the diary by its codes and holds no copy of its rows, so a paste needs
    // the source to exist still.
    EXPECT_FALSE(rec->SourceExists(Con()));
}

TEST_F(DiFileTest, TheStoreReadsEveryKindAndAMissingSelectedDayIsToday)
{
    // Types 2, 9 and 11 are the ordinary, the personal and the meal diary. The selected day is
    // once given, once NULL and once an empty text, and both of the latter have to end up as
    // today.
    Exec(QStringLiteral("INSERT INTO Diary (Code, Name, Mk_Date, Type, Parent, SelectDay) VALUES "
                        "(20, '通常', '2024-04-01 10:00:00', 2, 0, '2024-03-15'), (21, '個人', NULL, 9, 0, NULL), "
                        "(22, '給食', NULL, 11, 0, '')"));
    // The rows were inserted past the store, so it has to be built again to read them.
    ASSERT_TRUE(DiStore.Create(Sorvane->DBName()));
    ASSERT_EQ(Diaries().FileCnt(), 4);
    EXPECT_EQ(Diaries().Items().File(0)->FileName(), QStringLiteral("ダイアリー"));
    EXPECT_EQ(Diaries().FolderIcon(), 2);
    EXPECT_EQ(Diaries().FileIcon(), 6);
    EXPECT_EQ(Diaries().OpenIcon(), 10);
    EXPECT_EQ(Diaries().Diary(1)->SelectedDay(), QDate(2024, 3, 15));
    EXPECT_EQ(Diaries().Diary(2)->SelectedDay(), QDate::currentDate());
    EXPECT_EQ(Diaries().Diary(3)->SelectedDay(), QDate::currentDate());
    // A NULL creation date gives an invalid date and is not replaced by the current time.
    EXPECT_FALSE(Diaries().Diary(2)->FileDate().isValid());
    // The new ones wait for their owner, in the root.
    TDiFile* person = Diaries().CreateNewPDiary();
    TDiFile* meal = Diaries().CreateNewPMDiary();
    EXPECT_EQ(person->FileType(), TSVFileType::ftPsnlCallender);
    EXPECT_EQ(meal->FileType(), TSVFileType::ftPMCallender);
    EXPECT_EQ(person->FileCode(), 15); // codes of 15 and up that no diary has
    // The first new diary is still pending and has no row, yet its code 15 is already taken. Codes
    // are thus free only if neither a stored nor a pending diary has them, and 20 to 22 do not
    // push the numbers up.
    EXPECT_EQ(meal->FileCode(), 16);
    EXPECT_EQ(meal->Folder(), Diaries().Items().File(0));
    EXPECT_EQ(meal->Data_Tbl(), QStringLiteral("D_Ko"));
}

TEST_F(DiFileTest, CaptionsByKindAndName)
{
    // The path before the name belongs to the ordinary diary; the other two kinds show the name
    // alone. An empty name becomes 新規 in either form.
    const struct {
        TSVFileType kind;
        const char16_t* name;
        const char16_t* caption;
    } cases[] = {
        {TSVFileType::ftCallender, u"四月", u"ダイアリー > ダイアリー作成：四月ダイアリー"},
        {TSVFileType::ftCallender, u"", u"ダイアリー > ダイアリー作成：新規ダイアリー"},
        {TSVFileType::ftPsnlCallender, u"山田", u"山田ダイアリー"},
        {TSVFileType::ftPMCallender, u"", u"新規ダイアリー"},
    };
    for (const auto& c : cases) {
        TFileInfo info;
        info.FileType = c.kind;
        info.Name = QString::fromUtf16(c.name);
        // The caption needs nothing but the kind and the name, so a diary without a store or a row
        // will do.
        EXPECT_EQ(TDiFile(info).EditWindowCaption(), QString::fromUtf16(c.caption));
    }
}

TEST_F(DiFileTest, EachKindOpensItsOwnWindowOrNone)
{
    TDiFile* person = NewDiary(QStringLiteral("個人"), TSVFileType::ftPsnlCallender);
    TDiFile* meal = NewDiary(QStringLiteral("給食"), TSVFileType::ftPMCallender);
    TDiFile* plain = NewDiary(QStringLiteral("通常"));

    // Not part of the program yet: said so, and the diaries stay closed.
    meal->Open(nullptr);
    plain->Open(nullptr);
    // The boxes come in the order of the two calls, the meal diary first, and each names its own
    // kind of window.
    EXPECT_EQ(Boxes, (QStringList{msg::NotAvailableYet.arg(QStringLiteral("給食用ダイアリー")),
                                  msg::NotAvailableYet.arg(QStringLiteral("ダイアリー"))}));
    EXPECT_FALSE(meal->Editing());
    EXPECT_FALSE(plain->Editing());

    // A person's diary opens no window.
    person->Open(nullptr);
    // Such a diary counts as being edited while Form() is null, so a null form does not mean that
    // a diary is closed.
    EXPECT_TRUE(person->Editing());
    EXPECT_EQ(person->Form(), nullptr);

    // The menu calendar of a provided meal gets its own window, which its editor shows.
    int made = 0;
    SetDiaryWindowFactory(TSVFileType::ftPMCallender, [&](QWidget*, TDiFile* d) {
        EXPECT_EQ(d, meal);
        return new FakeWindow(made);
    });
    meal->Open(nullptr);
    // The second call finds the diary open and must not make another window; the counter stays at
    // 1.
    meal->Open(nullptr);
    EXPECT_EQ(made, 1);
    ASSERT_NE(meal->Form(), nullptr);
    // Open creates the window but leaves it hidden.
    EXPECT_FALSE(meal->Form()->isVisible());
    delete meal->Form();
    meal->Close();
    // The lambda refers to the local counter and diary, so it has to be taken out before they go
    // out of scope.
    SetDiaryWindowFactory(TSVFileType::ftPMCallender, {});
}

TEST_F(DiFileTest, TheExportRecordsOfADiary)
{
    QTemporaryDir dir;
    // The records after a 7-byte header, read back as an export file.
    const auto exported = [&](TDiFile* diary, TExportFile& file) {
        // Named after the diary's code, so the two exports of the test do not overwrite each
        // other.
        const QString path = dir.filePath(QString::number(diary->FileCode()));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // FileExport writes the records without a header. It has to be put in front here, or
        // ReadExportFile could not read the file back.
        out.write(diary->GetExportHeader());
        QString refusal;
        const db::Status s = diary->FileExport(out, refusal);
        EXPECT_TRUE(s) << s.message.toStdString();
        // Closed before reading, so that buffered bytes are in the file.
        out.close();
        QString error;
        EXPECT_TRUE(ReadExportFile(path, DiaryBlockSizes(), file, error)) << error.toStdString();
    };

    TDiFile* empty = NewDiary(QStringLiteral("空"));
    empty->SetSelectedDay(kApril2);
    TExportFile file;
    exported(empty, file);
    // A diary without days still exports one record, its own.
    ASSERT_EQ(file.Records.size(), 1);
    const TDInfoRecord info = TDInfoRecord::Decode(file.Records[0].Block);
    EXPECT_EQ(file.Records[0].Tag, kDiTag);
    EXPECT_EQ(info.Code, empty->FileCode());
    EXPECT_EQ(info.Name, QStringLiteral("空"));
    EXPECT_EQ(info.SelectDay, kApril2.startOfDay());
    EXPECT_EQ(file.Records[0].Block.mid(48), QByteArray::fromHex("000000000029e640")); // 45384.0

    // Three 50 g units of potatoes with 10 % refuse; a line whose unit is gone is left out.
    AddUnit(kPotato, 7, QStringLiteral("個"), 50);
    SetRates(kPotato, 10, 0);
    TDiFile* diary = NewDiary(QStringLiteral("四月"));
    // The potatoes are given as 3 units of 50 g, and the onion line names unit 99, which has no
    // row.
    StoreDay(diary->FileCode(), 15, kApril1,
             {{kDinner, 18, 2, QStringLiteral("粉ふき芋"), 3, {{kPotato, 3, 3.3, 7}, {kOnion, 10, 10, 99}}}});
    TExportFile full;
    exported(diary, full);
    QList<uint8_t> tags;
    for (const TExportRecord& r : full.Records)
        tags << r.Tag;
    // Counted in the table, because the unit table may hold more rows for an ingredient than the
    // one added here.
    const int units = Count(QStringLiteral("SELECT count(*) FROM tan_m WHERE PecNo = ?"), {kPotato});
    // The records run from the diary over day, dish and line to the ingredients and then their
    // units. Both ingredients are expected although there is a single line record: the onion line
    // is left out, but the onion and its units are still exported.
    QList<uint8_t> expected{kDiTag, kDiKoTag, kDiDishTag, kDiLineTag, kDiZaiTag, kDiZaiTag};
    for (int i = 0; i < units; ++i)
        expected << kDiTanTag;
    for (int i = 0; i < Count(QStringLiteral("SELECT count(*) FROM tan_m WHERE PecNo = ?"), {kOnion}); ++i)
        expected << kDiTanTag;
    EXPECT_EQ(tags, expected);
    EXPECT_GE(units, 3); // g, kg and the unit of the line: every unit of the ingredient

    const TDKoInfoRecord day = TDKoInfoRecord::Decode(full.Blocks(kDiKoTag)[0]);
    EXPECT_EQ(day.Code, diary->FileCode());
    EXPECT_EQ(day.Ko, 15);
    EXPECT_EQ(day.Day, kApril1.startOfDay());
    const TDRInfoRecord dish = TDRInfoRecord::Decode(full.Blocks(kDiDishTag)[0]);
    EXPECT_EQ(dish.Ko, 15);
    EXPECT_EQ(dish.Sort, 2);
    EXPECT_EQ(dish.Ry, 18);
    EXPECT_EQ(dish.Meal, kDinner);
    EXPECT_EQ(dish.Ninzu, 3);
    EXPECT_EQ(dish.Memo, QStringLiteral("粉ふき芋のメモ"));
    const TDRDataRecord line = TDRDataRecord::Decode(full.Blocks(kDiLineTag)[0]);
    EXPECT_EQ(line.Code, diary->FileCode());
    EXPECT_EQ(line.Ry, 18);
    EXPECT_EQ(line.Meal, kDinner);
    EXPECT_EQ(line.PecNo, kPotato);
    EXPECT_EQ(line.ZCode, QStringLiteral("02017"));
    // Exported in grams: 3 units of 50 g are 150.
    EXPECT_DOUBLE_EQ(line.Syoumi, 150.0);
    // Computed from the 150 g and the 10 % refuse, about 166.7. The stored 3.3 units would have
    // come to 165.
    EXPECT_DOUBLE_EQ(line.Junbi, 150.0 / 0.9);
    // With the amounts converted, the line carries unit 1, grams, in place of unit 7.
    EXPECT_EQ(line.Tanni, 1);
}
