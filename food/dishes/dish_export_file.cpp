/*
 * Turns the dish and line records of a dish file into fixed-size byte blocks and back, and checks
 * a file before its records are used. Encode and Decode of a record must keep the same offsets,
 * and Shapes() repeats those of the texts and doubles so that the raw bytes can be tested before
 * decoding. DecodeDishFile goes from the raw blocks to the dish, then to the ingredients and
 * units, and last to the lines, which are checked against them.
 */
#include "food/dishes/dish_export_file.h"

#include "core/document.h"
#include "core/document_messages.h"
#include "core/record_bytes.h"
#include "food/dishes/dish_messages.h"

#include <cmath>

QByteArray TRyRecord::Encode() const
{
    TRecordWriter w(kRyRecordSize);
    w.PutInt32(0, Code);
    w.PutText(4, 42, Name);
    // The name ends at byte 46, but Ninzu starts at 48 and kijun at 56, so each number stands at a
    // multiple of its own size. The memo fills 64 to 65600, the end of the record.
    w.PutInt32(48, Ninzu);
    w.PutDouble(56, kijun);
    w.PutText(64, 65536, Memo);
    return w.Bytes();
}

TRyRecord TRyRecord::Decode(const QByteArray& block)
{
    const TRecordReader r(block);
    TRyRecord d;
    d.Code = r.Int32(0);
    d.Name = r.Text(4, 42);
    d.Ninzu = r.Int32(48);
    d.kijun = r.Double(56);
    d.Memo = r.Text(64, 65536);
    return d;
}

QByteArray TRDataRecord::Encode() const
{
    TRecordWriter w(kRDataRecordSize);
    w.PutInt32(0, Code);
    w.PutInt16(4, Sort);
    w.PutInt32(8, PecNo);
    w.PutText(12, 6, ZCode);
    w.PutText(18, 56, ZName);
    w.PutDouble(80, Syoumi);
    w.PutDouble(88, Junbi);
    w.PutInt16(96, Tanni);
    return w.Bytes();
}

TRDataRecord TRDataRecord::Decode(const QByteArray& block)
{
    const TRecordReader r(block);
    TRDataRecord l;
    l.Code = r.Int32(0);
    l.Sort = r.Int16(4);
    l.PecNo = r.Int32(8);
    l.ZCode = r.Text(12, 6);
    l.ZName = r.Text(18, 56);
    l.Syoumi = r.Double(80);
    l.Junbi = r.Double(88);
    l.Tanni = r.Int16(96);
    return l;
}

double ExportJunbiGrams(double syoumi, double junbi, double jyuuryou, double ref, double wca)
{
    double grams = junbi * jyuuryou;
    // Example: 2 units of 50 g with ref 20 and wca 80 give 2 / 0.8 * 1.25 * 50 = 156.25. A wca of
    // 0 or less leaves the weight unchanged.
    if (ref < 100)
        grams = syoumi / ((100 - ref) / 100.0) * (wca > 0 ? 100.0 / wca : 1.0) * jyuuryou;
    return std::isfinite(grams) ? grams : 0;
}

QHash<uint8_t, int> DishBlockSizes()
{
    return {{kRyTag, kRyRecordSize}, {kRyLineTag, kRDataRecordSize}, {kRyZaiTag, kZaiRecordSize}, {kRyTanTag, kTanRecordSize}};
}

namespace {

const QHash<uint8_t, TRecordShape>& Shapes()
{
    // The last pair of a shape is the offset of the first double and the number of doubles: {80,
    // 2} covers Syoumi at 80 and Junbi at 88.
    static const QHash<uint8_t, TRecordShape> shapes = {
        {kRyTag, {{{4, 42}, {64, 65536}}, {56, 1}}},
        {kRyLineTag, {{{12, 6}, {18, 56}}, {80, 2}}},
        {kRyZaiTag, ZaiRecordShape()},
        {kRyTanTag, TanRecordShape()},
    };
    return shapes;
}

} // namespace

TExportLayout DishFileLayout()
{
    return {DishBlockSizes(),
            {{kRyTag, kMaxSingleRecords},
             {kRyLineTag, kMaxExportLines},
             {kRyZaiTag, kMaxExportLines},
             {kRyTanTag, kMaxExportLines * kMaxUnitsPerIngredient}},
            ShapeCheck(Shapes())};
}

bool DecodeDishFile(const TExportFile& file, const TIngredientGroups& groups, TDishExport& dish, QString& reason)
{
    // Cleared first so that no lines of an earlier call remain. A later refusal can leave it
    // partly filled, so use it only when the answer is true.
    dish = {};
    const auto refuse = [&reason](const QString& why) {
        reason = why;
        return false;
    };
    if (file.StoppedAtUnknownTag)
        return refuse(msg::DishFileUnknownRecord);
    if (!CheckRecords(file, Shapes(), reason))
        return false;
    const QVector<QByteArray> dishes = file.Blocks(kRyTag);
    if (dishes.size() != 1)
        return refuse(msg::DishFileDishCount);
    dish.Dish = TRyRecord::Decode(dishes.first());
    if (dish.Dish.Ninzu < 1 || dish.Dish.Ninzu > 99)
        return refuse(msg::DishFileNinzu);
    if (!IsDocumentName(dish.Dish.Name))
        return refuse(msg::ExportFileName);
    QVector<TZaiRecord> zai;
    for (const QByteArray& b : file.Blocks(kRyZaiTag))
        zai << TZaiRecord::Decode(b);
    QVector<TtanRecord> tan;
    for (const QByteArray& b : file.Blocks(kRyTanTag))
        tan << TtanRecord::Decode(b);
    TExportIngredients ingredients;
    if (!ingredients.Take(zai, tan, groups, reason))
        return false;
    for (const QByteArray& b : file.Blocks(kRyLineTag)) {
        TRDataRecord line = TRDataRecord::Decode(b);
        if (!ingredients.CheckLine(line.PecNo, line.ZCode, line.Syoumi, line.Junbi, line.Tanni, reason))
            return false;
        dish.Lines << line;
    }
    // Taken from the checker and not from the local lists, so the caller gets the ingredients and
    // units the lines were checked against.
    dish.Zai = ingredients.Zai();
    dish.Tan = ingredients.Tan();
    return true;
}
