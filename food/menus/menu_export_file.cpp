/*
 * Converts the records of a menu file to and from blocks of fixed size, and turns a file already
 * cut into such blocks into a checked TMenuExport. Encode and Decode of a record must agree on
 * every offset, and Shapes() repeats the places of the texts and doubles so that raw blocks can be
 * checked before Decode reads them. DecodeMenuFile works in order of dependence: the shapes, the
 * menu, its dishes, the ingredients with their units, and last the lines, which refer to both
 * dishes and ingredients.
 */
#include "food/menus/menu_export_file.h"

#include "core/document.h"
#include "core/document_messages.h"
#include "core/record_bytes.h"
#include "food/dishes/dish_messages.h"
#include "food/menus/menu_messages.h"

QByteArray TKoRecord::Encode() const
{
    TRecordWriter w(kKoRecordSize);
    w.PutInt32(0, Code);
    w.PutText(4, 42, Name);
    return w.Bytes();
}

QByteArray TKoRInfoRecord::Encode() const
{
    TRecordWriter w(kKoRInfoRecordSize);
    w.PutInt32(0, Ko);
    w.PutInt32(4, Sort);
    w.PutInt32(8, Code);
    w.PutInt32(12, Meal);
    w.PutText(16, 42, Name);
    w.PutInt32(60, Ninzu);
    w.PutText(64, 65536, Memo);
    return w.Bytes();
}

// The offsets leave gaps: Sort fills bytes 12 and 13 while PecNo starts at 16, and ZName ends at
// 82 while Syoumi starts at 88. Closing a gap would shift the later fields and make existing files
// unreadable.
QByteArray TKoDataRecord::Encode() const
{
    TRecordWriter w(kKoDataRecordSize);
    w.PutInt32(0, Ko);
    w.PutInt32(4, Ry);
    w.PutInt32(8, Meal);
    w.PutInt16(12, Sort);
    w.PutInt32(16, PecNo);
    w.PutText(20, 6, ZCode);
    w.PutText(26, 56, ZName);
    w.PutDouble(88, Syoumi);
    w.PutDouble(96, Junbi);
    w.PutInt16(104, Tanni);
    return w.Bytes();
}

TKoRecord TKoRecord::Decode(const QByteArray& block)
{
    const TRecordReader r(block);
    return {r.Int32(0), r.Text(4, 42)};
}

TKoRInfoRecord TKoRInfoRecord::Decode(const QByteArray& block)
{
    const TRecordReader r(block);
    TKoRInfoRecord d;
    d.Ko = r.Int32(0);
    d.Sort = r.Int32(4);
    d.Code = r.Int32(8);
    d.Meal = r.Int32(12);
    d.Name = r.Text(16, 42);
    d.Ninzu = r.Int32(60);
    d.Memo = r.Text(64, 65536);
    return d;
}

TKoDataRecord TKoDataRecord::Decode(const QByteArray& block)
{
    const TRecordReader r(block);
    TKoDataRecord l;
    l.Ko = r.Int32(0);
    l.Ry = r.Int32(4);
    l.Meal = r.Int32(8);
    l.Sort = r.Int16(12);
    l.PecNo = r.Int32(16);
    l.ZCode = r.Text(20, 6);
    l.ZName = r.Text(26, 56);
    l.Syoumi = r.Double(88);
    l.Junbi = r.Double(96);
    l.Tanni = r.Int16(104);
    return l;
}

QHash<uint8_t, int> MenuBlockSizes()
{
    return {{kKoTag, kKoRecordSize},
            {kKoDishTag, kKoRInfoRecordSize},
            {kKoLineTag, kKoDataRecordSize},
            {kKoZaiTag, kZaiRecordSize},
            {kKoTanTag, kTanRecordSize}};
}

namespace {

const QHash<uint8_t, TRecordShape>& Shapes()
{
    // Each entry gives the texts as offset and width, then the first double and how many follow
    // one another: {88, 2} covers Syoumi at 88 and Junbi at 96, {0, 0} means no doubles. A field
    // moved in Encode and Decode must move here too.
    static const QHash<uint8_t, TRecordShape> shapes = {
        {kKoTag, {{{4, 42}}, {0, 0}}},
        {kKoDishTag, {{{16, 42}, {64, 65536}}, {0, 0}}},
        {kKoLineTag, {{{20, 6}, {26, 56}}, {88, 2}}},
        {kKoZaiTag, ZaiRecordShape()},
        {kKoTanTag, TanRecordShape()},
    };
    return shapes;
}

// A dish of the menu as its lines name it.
QString DishKey(int32_t ko, int32_t meal, int32_t code)
{
    // The slashes keep the numbers apart: 1/12/3 and 11/2/3 would both read 1123 without them.
    return QStringLiteral("%1/%2/%3").arg(ko).arg(meal).arg(code);
}

} // namespace

TExportLayout MenuFileLayout()
{
    return {MenuBlockSizes(),
            {{kKoTag, kMaxSingleRecords},
             {kKoDishTag, kMaxMenuDishes},
             {kKoLineTag, kMaxExportLines},
             {kKoZaiTag, kMaxExportLines},
             {kKoTanTag, kMaxExportLines * kMaxUnitsPerIngredient}},
            ShapeCheck(Shapes())};
}

bool DecodeMenuFile(const TExportFile& file, const QSet<int>& meals, const TIngredientGroups& groups, TMenuExport& menu,
                    QString& reason)
{
    // Starts empty so that nothing of an earlier file remains. A later refusal can leave the menu
    // and some dishes filled in, so the caller may use `menu` only when the answer is true.
    menu = {};
    const auto refuse = [&reason](const QString& why) {
        reason = why;
        return false;
    };
    if (file.StoppedAtUnknownTag)
        return refuse(msg::MenuFileUnknownRecord);
    // Has to come before the first Decode, which takes the texts and numbers of a block as they
    // are.
    if (!CheckRecords(file, Shapes(), reason))
        return false;
    const QVector<QByteArray> menus = file.Blocks(kKoTag);
    if (menus.size() != 1)
        return refuse(msg::MenuFileMenuCount);
    menu.Menu = TKoRecord::Decode(menus.first());
    if (!IsDocumentName(menu.Menu.Name))
        return refuse(msg::ExportFileName);

    QSet<int32_t> codes;
    QSet<QString> dishes;
    for (const QByteArray& b : file.Blocks(kKoDishTag)) {
        const TKoRInfoRecord dish = TKoRInfoRecord::Decode(b);
        // Codes are unique in the whole menu, not just in a meal: code 3 in meal 1 and again in
        // meal 2 is refused, although DishKey would tell the two apart.
        if (codes.contains(dish.Code))
            return refuse(msg::MenuFileDoubledDish);
        if (!meals.contains(dish.Meal))
            return refuse(msg::MenuFileUnknownMeal);
        if (dish.Ninzu < 1 || dish.Ninzu > 99)
            return refuse(msg::DishFileNinzu);
        if (!IsDocumentName(dish.Name))
            return refuse(msg::ExportFileName);
        codes.insert(dish.Code);
        dishes.insert(DishKey(dish.Ko, dish.Meal, dish.Code));
        menu.Dishes << dish;
    }
    QVector<TZaiRecord> zai;
    for (const QByteArray& b : file.Blocks(kKoZaiTag))
        zai << TZaiRecord::Decode(b);
    QVector<TtanRecord> tan;
    for (const QByteArray& b : file.Blocks(kKoTanTag))
        tan << TtanRecord::Decode(b);
    TExportIngredients ingredients;
    // Must run before the lines are looked at, because CheckLine compares each line with the
    // ingredients taken here.
    if (!ingredients.Take(zai, tan, groups, reason))
        return false;
    for (const QByteArray& b : file.Blocks(kKoLineTag)) {
        TKoDataRecord line = TKoDataRecord::Decode(b);
        // All three numbers must match: with dish 5 in meal 1 of menu 1, a line for dish 5 in meal
        // 2 gives the key 1/2/5 and is refused.
        if (!dishes.contains(DishKey(line.Ko, line.Meal, line.Ry)))
            return refuse(msg::MenuFileLineWithoutDish);
        if (!ingredients.CheckLine(line.PecNo, line.ZCode, line.Syoumi, line.Junbi, line.Tanni, reason))
            return false;
        menu.Lines << line;
    }
    // Taken from the checked set, not from the local vectors, so that the ingredients agree with
    // the lines that CheckLine passed.
    menu.Zai = ingredients.Zai();
    menu.Tan = ingredients.Tan();
    return true;
}
