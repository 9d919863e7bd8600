/*
 * Turns a person's data into fixed-offset records and back, and checks an exported person file
 * before its contents are handed on. The layout supplies block sizes, record limits and a check
 * that runs on each record during reading, which stops early at a broken record or at a dish or
 * line whose day has not been read. The decoder then repeats the record checks over the whole file
 * and fills the result from the subject down to the diary lines. Its order matters: days are
 * gathered before dishes, and dishes and ingredients before lines, because each step looks up keys
 * left by an earlier one.
 */
#include "diary/persons/person_export_file.h"

#include "core/document.h"
#include "core/document_messages.h"
#include "core/record_bytes.h"
#include "diary/persons/person_messages.h"
#include "platform/numbers.h"

#include <QPair>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The doubles of the basic data, by offset.
constexpr int kTall = 16, kWeight = 24, kGoalWeight = 131112, kBMS = 131128, kIncWeight = 131136, kStoreUp = 131152,
              kActivity = 131160;

// Whether a UTF-16LE field holds its terminating zero code unit. A field that runs past a block
// kept without its last zero bytes ends there.
bool Text16Ended(const QByteArray& block, int offset, int size)
{
    if (offset + size > block.size())
        return true;
    // Steps by whole code units from the start of the field, because two zero bytes side by side
    // need not be a terminator. "A" followed by U+3000 is stored as 41 00 00 30: the middle zeros
    // belong to two different characters.
    for (int i = offset; i + 1 < offset + size; i += 2) {
        if (block[i] == '\0' && block[i + 1] == '\0')
            return true;
    }
    return false;
}

bool AllFinite(const QByteArray& block, std::initializer_list<int> offsets)
{
    const TRecordReader r(block);
    for (int offset : offsets) {
        if (!std::isfinite(r.Double(offset)))
            return false;
    }
    return true;
}

// `count` doubles lie eight bytes apart from `offset`. For a standard record, 16 and 6 cover the
// offsets 16 to 56, the same six that TPIBRecord uses.
bool DoublesFinite(const QByteArray& block, int offset, int count)
{
    const TRecordReader r(block);
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(r.Double(offset + 8 * i)))
            return false;
    }
    return true;
}

// A record of the person: its UTF-16 texts ended and its numbers finite.
bool PersonRecordSound(const TExportRecord& rec)
{
    const QByteArray& b = rec.Block;
    switch (rec.Tag) {
    case kPInfoTag:
        return Text16Ended(b, 4, 84);
    case kPDataTag:
        return Text16Ended(b, 34, kPMemoSize) && std::isfinite(TRecordReader(b).Float(8))
            && AllFinite(b, {kTall, kWeight, kGoalWeight, kBMS, kIncWeight, kStoreUp, kActivity});
    case kPIBTag:
        return Text16Ended(b, 4, 12) && DoublesFinite(b, 16, 6);
    case kPISTag:
        return Text16Ended(b, 4, 12) && DoublesFinite(b, 16, 2);
    default:
        return true;
    }
}

// The layout asks the same of each record while reading. DecodePersonFile asks it again here, so
// its result does not depend on how `file` was filled.
bool PersonRecordsSound(const TExportFile& file)
{
    return std::all_of(file.Records.begin(), file.Records.end(), PersonRecordSound);
}

const QHash<uint8_t, TRecordShape>& DiaryShapes()
{
    // Built on the first call and then shared, so the returned reference stays usable after the
    // call. The four person tags have no entry; PersonRecordSound covers those.
    static const QHash<uint8_t, TRecordShape> shapes = {{kDiTag, {{{4, 42}}, {48, 1}}},
                                                        {kDiKoTag, {{}, {8, 1}}},
                                                        {kDiDishTag, {{{20, 42}, {68, 65536}}, {0, 0}}},
                                                        {kDiLineTag, {{{24, 6}, {30, 56}}, {88, 2}}},
                                                        {kDiZaiTag, ZaiRecordShape()},
                                                        {kDiTanTag, TanRecordShape()}};
    return shapes;
}

// All limits are inclusive: a height of 250 passes, 250.1 does not. Fields tested only with >= 0
// have no upper limit here.
bool BasicDataInRange(const PData& p)
{
    const auto within = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    return within(p.Age, 0, 120) && (p.Sex == 0 || p.Sex == 1) && within(p.Preg, 0, 4) && within(p.Tall, 0, 250)
        && within(p.Weight, 0, 300) && p.ActivityLevel >= 0 && p.GoalWeight >= 0 && p.BMS >= 0 && p.IncWeight >= 0
        && p.StoreUp >= 0 && p.Activity >= 0 && within(p.IBPercent, 0, 100);
}

// The code of the definition a nutrient field of the file names: the field holds at most five
// characters, so a longer code travels cut to them. Empty for one that names none.
QString NutrientOf(const QStringList& nutrients, const QString& field)
{
    // An exact match wins, even if longer codes begin with the same five characters.
    if (nutrients.contains(field))
        return field;
    QString found;
    for (const QString& n : nutrients) {
        if (n.size() > 5 && n.left(5) == field) {
            // A second code with the same beginning makes the field ambiguous. With ABCDEF and
            // ABCDEG both defined, ABCDE names neither, and the caller refuses the file instead of
            // picking one.
            if (!found.isEmpty())
                return {};
            found = n;
        }
    }
    return found;
}

// The slashes keep the numbers apart: day 1, meal 12, code 3 and day 11, meal 2, code 3 would
// otherwise both read 1123. Dishes and lines must build their key the same way, or a line will not
// find its dish.
QString DishKey(int ko, int meal, int code)
{
    return QStringLiteral("%1/%2/%3").arg(ko).arg(meal).arg(code);
}

} // namespace

QByteArray TPInfoRecord::Encode() const
{
    TRecordWriter w(kPInfoRecordSize);
    w.PutInt32(0, Code);
    w.PutText16(4, 84, Name);
    return w.Bytes();
}

TPInfoRecord TPInfoRecord::Decode(const QByteArray& block)
{
    const TRecordReader r(block);
    return {r.Int32(0), r.Text16(4, 84)};
}

// The offsets are the file format. Decode and PersonRecordSound use the same numbers, so a field
// can move only in all three places together. Values stored as one byte must lie in 0 to 255,
// since the cast wraps: 256 would be written as 0.
QByteArray TPDataRecord::Encode() const
{
    const PData& p = Data;
    TRecordWriter w(kPDataRecordSize);
    w.PutInt32(0, p.FileCode);
    w.PutByte(4, p.UserOriginal ? 1 : 0);
    // Narrowed to a float, so an age such as 30.1 comes back slightly off. DecodePersonFile rounds
    // it after reading.
    w.PutFloat(8, float(p.Age));
    w.PutByte(12, uint8_t(p.Sex));
    w.PutByte(13, p.mens ? 1 : 0);
    w.PutByte(14, uint8_t(p.Preg));
    w.PutDouble(kTall, p.Tall);
    w.PutDouble(kWeight, p.Weight);
    w.PutByte(32, uint8_t(p.ActivityLevel));
    w.PutText16(34, kPMemoSize, p.memo);
    w.PutByte(131106, p.SetConst ? 1 : 0);
    w.PutInt32(131108, p.NutritionType);
    w.PutDouble(kGoalWeight, p.GoalWeight);
    w.PutInt32(131120, p.CalcType);
    w.PutByte(131124, p.SetBMS ? 1 : 0);
    w.PutDouble(kBMS, p.BMS);
    w.PutDouble(kIncWeight, p.IncWeight);
    w.PutByte(131144, p.SetStoreUp ? 1 : 0);
    w.PutDouble(kStoreUp, p.StoreUp);
    w.PutDouble(kActivity, p.Activity);
    // Stored as a whole number, so a fraction does not survive the export: 62.4 comes back as 62.
    w.PutInt32(131168, int32_t(Round(p.IBPercent)));
    return w.Bytes();
}

// Takes the values as they stand, with any nonzero flag byte read as true. DecodePersonFile tests
// the block before this call and the ranges after it.
TPDataRecord TPDataRecord::Decode(const QByteArray& block)
{
    const TRecordReader r(block);
    TPDataRecord rec;
    PData& p = rec.Data;
    p.FileCode = r.Int32(0);
    p.UserOriginal = r.Byte(4) != 0;
    p.Age = r.Float(8);
    p.Sex = r.Byte(12);
    p.mens = r.Byte(13) != 0;
    p.Preg = r.Byte(14);
    p.Tall = r.Double(kTall);
    p.Weight = r.Double(kWeight);
    p.ActivityLevel = r.Byte(32);
    p.memo = r.Text16(34, kPMemoSize);
    p.SetConst = r.Byte(131106) != 0;
    p.NutritionType = r.Int32(131108);
    p.GoalWeight = r.Double(kGoalWeight);
    p.CalcType = r.Int32(131120);
    p.SetBMS = r.Byte(131124) != 0;
    p.BMS = r.Double(kBMS);
    p.IncWeight = r.Double(kIncWeight);
    p.SetStoreUp = r.Byte(131144) != 0;
    p.StoreUp = r.Double(kStoreUp);
    p.Activity = r.Double(kActivity);
    p.IBPercent = r.Int32(131168);
    return rec;
}

QByteArray TPIBRecord::Encode() const
{
    TRecordWriter w(kPIBRecordSize);
    w.PutInt32(0, Code);
    // Twelve bytes hold five UTF-16 characters and the closing zero. A longer code is therefore
    // restored through NutrientOf when the file is decoded.
    w.PutText16(4, 12, Values.FieldName);
    w.PutDouble(16, Values.EARValue);
    w.PutDouble(24, Values.RDAValue);
    w.PutDouble(32, Values.AIValue);
    w.PutDouble(40, Values.ULValue);
    w.PutDouble(48, Values.DGValue);
    w.PutDouble(56, Values.GULValue);
    return w.Bytes();
}

// FieldName may still be the cut code here; DecodePersonFile replaces it with the full one.
TPIBRecord TPIBRecord::Decode(const QByteArray& block)
{
    const TRecordReader r(block);
    TPIBRecord rec;
    rec.Code = r.Int32(0);
    rec.Values.FieldName = r.Text16(4, 12);
    rec.Values.EARValue = r.Double(16);
    rec.Values.RDAValue = r.Double(24);
    rec.Values.AIValue = r.Double(32);
    rec.Values.ULValue = r.Double(40);
    rec.Values.DGValue = r.Double(48);
    rec.Values.GULValue = r.Double(56);
    return rec;
}

// Code and field name lie where TPIBRecord has them; only two doubles follow, at 16 and 24.
QByteArray TPISRecord::Encode() const
{
    TRecordWriter w(kPISRecordSize);
    w.PutInt32(0, Code);
    w.PutText16(4, 12, Values.FieldName);
    w.PutDouble(16, Values.ISValue);
    w.PutDouble(24, Values.ULValue);
    return w.Bytes();
}

TPISRecord TPISRecord::Decode(const QByteArray& block)
{
    const TRecordReader r(block);
    TPISRecord rec;
    rec.Code = r.Int32(0);
    rec.Values.FieldName = r.Text16(4, 12);
    rec.Values.ISValue = r.Double(16);
    rec.Values.ULValue = r.Double(24);
    return rec;
}

QHash<uint8_t, int> PersonBlockSizes()
{
    // Starts from the diary's sizes; an insert replaces an entry that has the same tag.
    QHash<uint8_t, int> sizes = DiaryBlockSizes();
    sizes.insert(kPInfoTag, kPInfoRecordSize);
    sizes.insert(kPDataTag, kPDataRecordSize);
    sizes.insert(kPIBTag, kPIBRecordSize);
    sizes.insert(kPISTag, kPISRecordSize);
    return sizes;
}

TExportLayout PersonFileLayout()
{
    constexpr qint64 kDays = 3660;
    constexpr qint64 kDishesPerDay = 40;
    constexpr qint64 kNutrients = 100;
    // 3660 days of 40 dishes with 10 lines each give 1,464,000 lines. The factors are used only in
    // such products: no check here holds a single day to 40 dishes or a single dish to 10 lines.
    constexpr qint64 kLines = kDays * kDishesPerDay * 10;
    const QHash<uint8_t, qint64> counts{
        {kPInfoTag, kMaxSingleRecords}, {kPDataTag, kMaxSingleRecords},      {kPIBTag, kNutrients}, {kPISTag, kNutrients},
        {kDiTag, kMaxSingleRecords},          {kDiKoTag, kDays},   {kDiDishTag, kDays * kDishesPerDay},
        {kDiLineTag, kLines}, {kDiZaiTag, kMaxExportLines}, {kDiTanTag, kMaxExportLines * kMaxUnitsPerIngredient}};
    // The days read so far: a dish or line of a day that did not come before it belongs to no
    // day of the file, which is refused there and then, not after the rest of a file that may
    // be gigabytes long.
    auto days = std::make_shared<QSet<int32_t>>();
    // The lambda holds the set through a shared pointer, so it outlives this function and copies
    // of the lambda see the same days. Nothing empties the set, so each file needs a layout of its
    // own; otherwise days of an earlier file would still count.
    return TExportLayout(PersonBlockSizes(), counts, [days](const TExportRecord& rec, QString& reason) {
        if (!PersonRecordSound(rec)) {
            reason = msg::ExportFileText;
            return false;
        }
        if (!RecordFaultReason(CheckRecord(rec, DiaryShapes()), reason))
            return false;
        // The day's code stands at the same place in the records of a day, a dish and a line.
        const int32_t day = TRecordReader(rec.Block).Int32(4);
        // This makes the order of records matter: a dish ahead of its day is refused even if the
        // day follows. DecodePersonFile gathers records by tag and does not notice their order.
        if (rec.Tag == kDiKoTag)
            days->insert(day);
        else if ((rec.Tag == kDiDishTag || rec.Tag == kDiLineTag) && !days->contains(day)) {
            reason = rec.Tag == kDiDishTag ? msg::PersonFileDish : msg::PersonFileLine;
            return false;
        }
        return true;
    });
}

bool DecodePersonFile(const TExportFile& file, const QSet<int>& meals, const QStringList& nutrients,
                      const TIngredientGroups& groups, TPersonExport& person, QString& reason)
{
    // Filled step by step from here on. After a return of false it may hold part of the file and
    // must not be used; `reason` then says why.
    person = {};
    const auto refuse = [&reason](const QString& why) {
        reason = why;
        return false;
    };
    if (file.StoppedAtUnknownTag)
        return refuse(msg::PersonFileUnknownRecord);
    // Has to come before the comparisons below. A NaN is not less than zero, so it would pass the
    // tests for negative nutrient values.
    if (!PersonRecordsSound(file))
        return refuse(msg::ExportFileText);
    if (!CheckRecords(file, DiaryShapes(), reason))
        return false;

    const QVector<QByteArray> infos = file.Blocks(kPInfoTag);
    if (infos.isEmpty())
        return refuse(msg::PersonFileSubjectCount);
    // Of several subject records the last one counts, and likewise for the basic data. A second
    // diary record, in contrast, refuses the file.
    person.Person = TPInfoRecord::Decode(infos.last());
    if (!IsDocumentName(person.Person.Name))
        return refuse(msg::ExportFileName);
    const QVector<QByteArray> basics = file.Blocks(kPDataTag);
    if (basics.isEmpty())
        return refuse(msg::PersonFileDataCount);
    person.Basic = TPDataRecord::Decode(basics.last());
    // Removes the float's error before the range check: 30.1 arrives as about 30.1000004 and
    // becomes 30.1 again.
    person.Basic.Data.Age = RoundHalfUp(person.Basic.Data.Age, 2);
    if (!BasicDataInRange(person.Basic.Data))
        return refuse(msg::PersonFileBasicData);

    QSet<QString> seen;
    for (const QByteArray& b : file.Blocks(kPIBTag)) {
        TPIBRecord rec = TPIBRecord::Decode(b);
        // Resolved before the duplicate test, so `seen` compares full codes. An unknown or
        // ambiguous field becomes empty and refuses the whole file.
        rec.Values.FieldName = NutrientOf(nutrients, rec.Values.FieldName);
        const IBNutritions& v = rec.Values;
        if (v.FieldName.isEmpty() || seen.contains(v.FieldName) || v.EARValue < 0 || v.RDAValue < 0
            || v.AIValue < 0 || v.ULValue < 0 || v.DGValue < 0 || v.GULValue < 0)
            return refuse(msg::PersonFileNutrient);
        seen.insert(v.FieldName);
        person.Standards << rec;
    }
    // A nutrient may have both a standard and a goal; only a repeat within one of the two lists is
    // refused.
    seen.clear();
    for (const QByteArray& b : file.Blocks(kPISTag)) {
        TPISRecord rec = TPISRecord::Decode(b);
        rec.Values.FieldName = NutrientOf(nutrients, rec.Values.FieldName);
        if (rec.Values.FieldName.isEmpty() || seen.contains(rec.Values.FieldName) || rec.Values.ISValue < 0
            || rec.Values.ULValue < 0)
            return refuse(msg::PersonFileNutrient);
        seen.insert(rec.Values.FieldName);
        person.Goals << rec;
    }

    const QVector<QByteArray> diaries = file.Blocks(kDiTag);
    if (diaries.size() > 1)
        return refuse(msg::PersonFileDiaryCount);
    // A file without a diary record is accepted, and Diary then stays as the reset at the start
    // left it.
    if (!diaries.isEmpty())
        person.Diary = TDInfoRecord::Decode(diaries.first());
    QSet<int32_t> days;
    QSet<QDate> dates;
    for (const QByteArray& b : file.Blocks(kDiKoTag)) {
        const TDKoInfoRecord day = TDKoInfoRecord::Decode(b);
        // Both the code and the date must be new. Only the date part is compared, so two records
        // for 08:00 and 20:00 of one day clash even with different codes.
        if (!day.Day.isValid() || days.contains(day.Ko) || dates.contains(day.Day.date()))
            return refuse(msg::PersonFileDay);
        days.insert(day.Ko);
        dates.insert(day.Day.date());
        person.Days << day;
    }
    QSet<QString> dishes;
    for (const QByteArray& b : file.Blocks(kDiDishTag)) {
        const TDRInfoRecord dish = TDRInfoRecord::Decode(b);
        const QString key = DishKey(dish.Ko, dish.Meal, dish.Ry);
        // The same dish code may return on another day or at another meal, but not twice within
        // one meal.
        if (!days.contains(dish.Ko) || !meals.contains(dish.Meal) || dish.Ninzu < 1 || dish.Ninzu > 99
            || dishes.contains(key))
            return refuse(msg::PersonFileDish);
        if (!IsDocumentName(dish.Name))
            return refuse(msg::ExportFileName);
        dishes.insert(key);
        person.Dishes << dish;
    }
    QVector<TZaiRecord> zai;
    for (const QByteArray& b : file.Blocks(kDiZaiTag))
        zai << TZaiRecord::Decode(b);
    QVector<TtanRecord> tan;
    for (const QByteArray& b : file.Blocks(kDiTanTag))
        tan << TtanRecord::Decode(b);
    TExportIngredients ingredients;
    // The ingredients and their units must be taken in before the loop below, which checks each
    // line against them.
    if (!ingredients.Take(zai, tan, groups, reason))
        return false;
    for (const QByteArray& b : file.Blocks(kDiLineTag)) {
        TDRDataRecord line = TDRDataRecord::Decode(b);
        if (!dishes.contains(DishKey(line.Ko, line.Meal, line.Ry)))
            return refuse(msg::PersonFileLine);
        if (!ingredients.CheckLine(line.PecNo, line.ZCode, line.Syoumi, line.Junbi, line.Tanni, reason))
            return false;
        person.Lines << line;
    }
    person.Zai = ingredients.Zai();
    person.Tan = ingredients.Tan();
    return true;
}
