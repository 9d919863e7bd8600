#include "food/dishes/dish_export_file.h"

#include "core/record_bytes.h"
#include "food/dishes/dish_messages.h"

#include <QSet>

#include <cmath>

QByteArray TRyRecord::Encode() const
{
    TRecordWriter w(kRyRecordSize);
    w.PutInt32(0, Code);
    w.PutText(4, 42, Name);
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
    static const QHash<uint8_t, TRecordShape> shapes = {
        {kRyTag, {{{4, 42}, {64, 65536}}, {56, 1}}},
        {kRyLineTag, {{{12, 6}, {18, 56}}, {80, 2}}},
        {kRyZaiTag, ZaiRecordShape()},
        {kRyTanTag, TanRecordShape()},
    };
    return shapes;
}

} // namespace

bool DecodeDishFile(const TExportFile& file, TDishExport& dish, QString& reason)
{
    dish = {};
    if (file.StoppedAtUnknownTag) {
        reason = msg::DishFileUnknownRecord;
        return false;
    }
    switch (CheckRecords(file, Shapes())) {
    case TRecordFault::TextNotEnded:
        reason = msg::DishFileText;
        return false;
    case TRecordFault::NotFinite:
        reason = msg::DishFileNotFinite;
        return false;
    case TRecordFault::None:
        break;
    }
    const QVector<QByteArray> dishes = file.Blocks(kRyTag);
    if (dishes.size() != 1) {
        reason = msg::DishFileDishCount;
        return false;
    }
    dish.Dish = TRyRecord::Decode(dishes.first());
    if (dish.Dish.Ninzu < 1 || dish.Dish.Ninzu > 99) {
        reason = msg::DishFileNinzu;
        return false;
    }
    QSet<int32_t> ingredients;
    for (const QByteArray& b : file.Blocks(kRyZaiTag)) {
        dish.Zai << TZaiRecord::Decode(b);
        ingredients.insert(dish.Zai.last().PecNo);
    }
    for (const QByteArray& b : file.Blocks(kRyTanTag))
        dish.Tan << TtanRecord::Decode(b);
    for (const QByteArray& b : file.Blocks(kRyLineTag)) {
        dish.Lines << TRDataRecord::Decode(b);
        if (!ingredients.contains(dish.Lines.last().PecNo)) {
            reason = msg::DishFileUnknownIngredient;
            return false;
        }
    }
    return true;
}
