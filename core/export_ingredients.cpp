/*
 * Collects the ingredient and unit records of one file into two lists without repeats, then checks
 * ingredient lines against them. Ingredients are taken before units, because a unit is attached
 * through the number of an ingredient already held, and CheckLine relies on both. The hashes store
 * positions in the lists, so the lists may only grow at the end. A refusal sets `reason` and ends
 * the taking at once, leaving what was taken up to then in place.
 */
#include "core/export_ingredients.h"

#include "core/document_messages.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <cmath>

namespace {

bool ReadCodes(db::Connection& con, const QString& sql, QSet<int>& codes)
{
    db::DataSet set;
    if (!set.Open(con, sql))
        return false;
    for (set.First(); !set.Eof(); set.Next())
        codes.insert(set.FieldAt(0).AsInteger());
    return true;
}

// The whole number `value` holds, if it holds one.
bool WholeNumber(double value, int& number)
{
    // NaN fails both comparisons, so the negated test refuses it as well. The range must be tested
    // before the conversion below, which is undefined for a double that int cannot hold. 3.0 gives
    // 3, while 2.5 is refused because its truncation is 2.
    if (!(value >= -2147483648.0 && value <= 2147483647.0) || std::trunc(value) != value)
        return false;
    number = int(value);
    return true;
}

bool KnownCode(double value, const QSet<int>& codes)
{
    int code = 0;
    return WholeNumber(value, code) && codes.contains(code);
}

// Everything but the number and the letter case of the code: what makes two records of one
// code the same ingredient.
bool SameIngredient(const TZaiRecord& a, const TZaiRecord& b)
{
    // The doubles are compared exactly, without a tolerance.
    return a.Name == b.Name && a.DS == b.DS && a.tou_cd == b.tou_cd && a.zin_cd == b.zin_cd && a.syou_cd == b.syou_cd
        && a.Nutrition == b.Nutrition && a.ref == b.ref && a.wca == b.wca && a.Mancd == b.Mancd;
}

bool Refuse(QString& reason, const QString& why)
{
    reason = why;
    return false;
}

} // namespace

bool ReadIngredientGroups(db::Connection& con, TIngredientGroups& groups)
{
    groups = {};
    // The first query that fails skips the rest, so after false the sets may be filled in part.
    return ReadCodes(con, QStringLiteral("SELECT syou_cd FROM bun_m"), groups.Syou)
        && ReadCodes(con, QStringLiteral("SELECT tou_cd FROM tounyou_m"), groups.Tou)
        && ReadCodes(con, QStringLiteral("SELECT zin_cd FROM zin_m"), groups.Zin);
}

bool TExportIngredients::Take(const QVector<TZaiRecord>& zai, const QVector<TtanRecord>& tan,
                              const TIngredientGroups& groups, QString& reason)
{
    *this = {};
    // TakeTan drops a unit whose number is not yet known, so running the unit loop first would
    // lose them all.
    for (const TZaiRecord& z : zai) {
        if (!TakeZai(z, groups, reason))
            return false;
    }
    for (const TtanRecord& t : tan) {
        if (!TakeTan(t, reason))
            return false;
    }
    return true;
}

bool TExportIngredients::TakeZai(const TZaiRecord& z, const TIngredientGroups& groups, QString& reason)
{
    if (z.ZCode.trimmed().isEmpty())
        return Refuse(reason, msg::ExportFileNoIngredientCode);
    // Written as a negation so that NaN is refused too, as in the nutrient test below.
    if (!(z.ref >= 0 && z.ref < 100))
        return Refuse(reason, msg::ExportFileRefuseRate);
    for (const double value : z.Nutrition) {
        if (!(value >= 0))
            return Refuse(reason, msg::ExportFileNegativeNutrient);
    }
    if (!KnownCode(z.DS, {1, 2}) || !KnownCode(z.syou_cd, groups.Syou) || !KnownCode(z.tou_cd, groups.Tou)
        || !KnownCode(z.zin_cd, groups.Zin))
        return Refuse(reason, msg::ExportFileGroupCode);

    const QString code = z.ZCode.toUpper();
    const int byNumber = IndexOf(z.PecNo);
    const int byCode = FByCode.value(code, -1);
    if (byCode >= 0) {
        // The same ingredient again, perhaps under another number.
        if (!SameIngredient(z, FZai[byCode]) || (byNumber >= 0 && byNumber != byCode))
            return Refuse(reason, msg::ExportFileDoubledIngredient);
        // Both numbers now lead to one record: if 10 and 20 carry the same code, 20 gets the
        // position of 10, and units and lines under 20 find it there.
        FByNumber.insert(z.PecNo, byCode);
        return true;
    }
    // One number, two codes: the lines could not tell which one they use.
    if (byNumber >= 0)
        return Refuse(reason, msg::ExportFileDoubledIngredient);
    // The size before the append is the position the new record will have, so both inserts must
    // come before it.
    FByNumber.insert(z.PecNo, int(FZai.size()));
    FByCode.insert(code, int(FZai.size()));
    FZai << z;
    return true;
}

bool TExportIngredients::TakeTan(TtanRecord t, QString& reason)
{
    const int ingredient = IndexOf(t.PecNo);
    if (ingredient < 0)
        return true;
    if (t.TanCd < 1 || !(t.jyuuryou > 0) || (t.TanCd == 1 && t.jyuuryou != 1))
        return Refuse(reason, msg::ExportFileUnitValue);
    // The unit takes the number and code of the kept record. Its key uses the position, so units
    // given under 10 and under 20 meet as one.
    t.PecNo = FZai[ingredient].PecNo;
    t.ZCode = FZai[ingredient].ZCode;
    const QPair<int, int32_t> key(ingredient, t.TanCd);
    if (const int known = FUnits.value(key, -1); known >= 0) {
        const TtanRecord& first = FTan[known];
        if (first.Name != t.Name || first.jun != t.jun || first.jyuuryou != t.jyuuryou)
            return Refuse(reason, msg::ExportFileDoubledUnit);
        return true;
    }
    FUnits.insert(key, int(FTan.size()));
    FTan << t;
    return true;
}

bool TExportIngredients::CheckLine(int32_t& pecNo, const QString& zCode, double syoumi, double junbi, int tanni,
                                   QString& reason) const
{
    const int ingredient = IndexOf(pecNo);
    if (ingredient < 0)
        return Refuse(reason, msg::ExportFileUnknownIngredient);
    if (zCode.compare(FZai[ingredient].ZCode, Qt::CaseInsensitive) != 0)
        return Refuse(reason, msg::ExportFileIngredientCode);
    for (const double grams : {syoumi, junbi}) {
        if (!(grams >= 0 && grams <= kMaxLineGrams))
            return Refuse(reason, msg::ExportFileLineAmount);
    }
    if (!FUnits.contains({ingredient, tanni}) || !FUnits.contains({ingredient, 1}))
        return Refuse(reason, msg::ExportFileLineUnit);
    // Set only after the last check, so a refused line keeps its number. In the example of numbers
    // 10 and 20, a line with 20 leaves with 10.
    pecNo = FZai[ingredient].PecNo;
    return true;
}
