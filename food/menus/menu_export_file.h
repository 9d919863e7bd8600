#pragma once

// The menu export file (".SVM"): the export header, tag 0 and the menu record, tag 1 and one
// record per dish of the menu, tag 2 and one line record per ingredient line (amounts in grams,
// unit 1), tag 3 and one ingredient record per ingredient, tag 4 and one unit record per unit of
// those ingredients.

#include "core/export_ingredients.h"
#include "core/export_records.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <cstdint>

constexpr uint8_t kKoTag = 0;
constexpr uint8_t kKoDishTag = 1;
constexpr uint8_t kKoLineTag = 2;
constexpr uint8_t kKoZaiTag = 3;
constexpr uint8_t kKoTanTag = 4;
constexpr int kKoRecordSize = 48;
constexpr int kKoRInfoRecordSize = 65600;
constexpr int kKoDataRecordSize = 112;

// The menu.
struct TKoRecord {
    int32_t Code = 0; // 0
    QString Name;     // 4, 42 bytes

    QByteArray Encode() const;
    static TKoRecord Decode(const QByteArray& block);
};

// One dish of the menu.
struct TKoRInfoRecord {
    int32_t Ko = 0;    // 0, the menu's code
    int32_t Sort = 0;  // 4, the dish's place in its meal
    int32_t Code = 0;  // 8, the dish's code in the menu
    int32_t Meal = 0;  // 12
    QString Name;      // 16, 42 bytes
    int32_t Ninzu = 0; // 60
    QString Memo;      // 64, 65,536 bytes

    QByteArray Encode() const;
    static TKoRInfoRecord Decode(const QByteArray& block);
};

// One ingredient line of a dish of the menu, in grams.
struct TKoDataRecord {
    int32_t Ko = 0;     // 0
    int32_t Ry = 0;     // 4, the dish's code
    int32_t Meal = 0;   // 8
    int16_t Sort = 0;   // 12, the line's place
    int32_t PecNo = 0;  // 16
    QString ZCode;      // 20, 6 bytes
    QString ZName;      // 26, 56 bytes
    double Syoumi = 0;  // 88
    double Junbi = 0;   // 96
    int16_t Tanni = 1;  // 104

    QByteArray Encode() const;
    static TKoDataRecord Decode(const QByteArray& block);
};

// The most dishes a menu file carries: every meal of a day, each with far more dishes than a
// kitchen serves.
constexpr qint64 kMaxMenuDishes = 200;

// The block sizes of the tags of a menu file.
QHash<uint8_t, int> MenuBlockSizes();
// The block sizes and the largest file: one menu, its most dishes, lines, ingredients and units.
TExportLayout MenuFileLayout();

// A menu file as read and checked.
struct TMenuExport {
    TKoRecord Menu;
    QVector<TKoRInfoRecord> Dishes;
    QVector<TKoDataRecord> Lines;
    QVector<TZaiRecord> Zai;
    QVector<TtanRecord> Tan;
};

// Decodes and checks the records of a menu file read whole, before anything of it is written.
// Refused, with the reason for the user in `reason`: a tag that is no record of a menu file, no
// menu or more than one, a text without its terminating zero or not in CP932, a number that is
// not finite, a menu or dish name that is blank or longer than a name may be, a dish code twice,
// a dish of a meal that is not among `meals`, servings outside 1 to 99, a line without its dish
// (menu, meal and code), and whatever TExportIngredients refuses in the ingredients, units and
// lines (their ingredient groups checked against `groups`). The lines name the ingredients as
// `Zai` holds them.
bool DecodeMenuFile(const TExportFile& file, const QSet<int>& meals, const TIngredientGroups& groups, TMenuExport& menu,
                    QString& reason);
