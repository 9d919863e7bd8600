#pragma once

// The dish export file (".SVR"): the export header, tag 0 and the dish record, tag 1 and one
// line record per ingredient line (amounts in grams, unit 1), tag 2 and one ingredient record per
// ingredient, tag 3 and one unit record per unit of those ingredients.

#include "core/export_ingredients.h"
#include "core/export_records.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <cstdint>

constexpr uint8_t kRyTag = 0;
constexpr uint8_t kRyLineTag = 1;
constexpr uint8_t kRyZaiTag = 2;
constexpr uint8_t kRyTanTag = 3;
constexpr int kRyRecordSize = 65600;
constexpr int kRDataRecordSize = 104;

// The dish.
struct TRyRecord {
    int32_t Code = 0;    // 0
    QString Name;        // 4, 42 bytes
    int32_t Ninzu = 0;   // 48
    double kijun = 100;  // 56
    QString Memo;        // 64, 65,536 bytes

    QByteArray Encode() const;
    static TRyRecord Decode(const QByteArray& block);
};

// One ingredient line, in grams.
struct TRDataRecord {
    int32_t Code = 0;   // 0, the dish's code
    int16_t Sort = 0;   // 4, sort_no
    int32_t PecNo = 0;  // 8
    QString ZCode;      // 12, 6 bytes
    QString ZName;      // 18, 56 bytes
    double Syoumi = 0;  // 80
    double Junbi = 0;   // 88
    int16_t Tanni = 1;  // 96

    QByteArray Encode() const;
    static TRDataRecord Decode(const QByteArray& block);
};

// The prepared grams of a line for the export: the net grams before refuse and before the
// weight change of cooking. A refuse rate of 100 or more leaves nothing to divide by: the line's
// stored prepared amount is taken instead, and 0 where even that is not a finite number.
double ExportJunbiGrams(double syoumi, double junbi, double jyuuryou, double ref, double wca);

// The block sizes of the tags of a dish file.
QHash<uint8_t, int> DishBlockSizes();
// The block sizes and the largest file: one dish, its most lines, their ingredients and units.
TExportLayout DishFileLayout();

// A dish file as read and checked.
struct TDishExport {
    TRyRecord Dish;
    QVector<TRDataRecord> Lines;
    QVector<TZaiRecord> Zai;
    QVector<TtanRecord> Tan;
};

// Decodes and checks the records of a dish file read whole, before anything of it is written.
// Refused, with the reason for the user in `reason`: a tag that is no record of a dish file, no
// dish or more than one, a text without its terminating zero or not in CP932, a number that is
// not finite, servings outside 1 to 99, a name that is blank or longer than a name may be, and
// whatever TExportIngredients refuses in the ingredients, units and lines (their ingredient
// groups checked against `groups`). The lines name the ingredients as `Zai` holds them.
bool DecodeDishFile(const TExportFile& file, const TIngredientGroups& groups, TDishExport& dish, QString& reason);
