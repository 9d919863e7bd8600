#pragma once

// The personal-data export file (".SVP"): the export header (kind 5), tag 0 and the person
// record, tag 1 and the basic data, tag 2 per intake-standard row, tag 3 per intake-goal row,
// then the person's diary with its days, dishes, lines, ingredients and units (tags 4 to 9).
// The person's texts are UTF-16LE; every record has a fixed size whatever it holds.

#include "core/export_ingredients.h"
#include "core/export_records.h"
#include "core/nutrition_values.h"
#include "core/types.h"
#include "diary/diaries/diary_export_records.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <optional>

constexpr uint8_t kPInfoTag = 0;
constexpr uint8_t kPDataTag = 1;
constexpr uint8_t kPIBTag = 2;
constexpr uint8_t kPISTag = 3;
constexpr int kPInfoRecordSize = 88;
constexpr int kPDataRecordSize = 131176;
constexpr int kPIBRecordSize = 64;
constexpr int kPISRecordSize = 32;
// The memo field of the basic data, in bytes.
constexpr int kPMemoSize = 131072;

// The person.
struct TPInfoRecord {
    int32_t Code = 0; // 0
    QString Name;     // 4, 84 bytes

    QByteArray Encode() const;
    static TPInfoRecord Decode(const QByteArray& block);
};

// The basic data: the person record's stored values (FileCode is the person's code).
struct TPDataRecord {
    PData Data;

    QByteArray Encode() const;
    static TPDataRecord Decode(const QByteArray& block);
};

// One intake-standard row.
struct TPIBRecord {
    int32_t Code = 0;
    IBNutritions Values;

    QByteArray Encode() const;
    static TPIBRecord Decode(const QByteArray& block);
};

// One intake-goal row.
struct TPISRecord {
    int32_t Code = 0;
    ISNutritions Values;

    QByteArray Encode() const;
    static TPISRecord Decode(const QByteArray& block);
};

QHash<uint8_t, int> PersonBlockSizes();
// The block sizes and the most records of each tag: a person and its basic data (a few times at
// most, the last counting), a standard and a goal per nutrient, a diary of ten years of days,
// each with many dishes, and its most lines, ingredients and units; each record is checked as it
// is read (texts ended, numbers finite, a dish or line of a day that came before it). The layout
// keeps the days of the file it reads: one layout per reading.
TExportLayout PersonFileLayout();

// A personal-data file as read and checked.
struct TPersonExport {
    TPInfoRecord Person;
    TPDataRecord Basic;
    QVector<TPIBRecord> Standards;
    QVector<TPISRecord> Goals;
    std::optional<TDInfoRecord> Diary;
    QVector<TDKoInfoRecord> Days;
    QVector<TDRInfoRecord> Dishes;
    QVector<TDRDataRecord> Lines;
    QVector<TZaiRecord> Zai;
    QVector<TtanRecord> Tan;
};

// Decodes and checks a personal-data file read whole, before anything of it is written. Refused,
// with the reason for the user in `reason`: a tag that is no record of the file, a text without
// its terminating zero, a number that is not finite, no person or no basic data (of several, the
// last counts), a blank or too long name, basic data out of range (age 0 to 120, sex 0 or 1,
// pregnancy 0 to 4, height 0 to 250 cm, weight 0 to 300 kg, a negative energy setting, a
// percentage outside 0 to 100), a standard or goal of a nutrient not among `nutrients` or given
// twice, or with a negative value, more than one diary, a day without a date or given twice, a
// dish of a missing day or of a meal not among `meals`, or with servings outside 1 to 99, a line
// without its dish, and whatever TExportIngredients refuses. Ages are rounded to two decimals.
bool DecodePersonFile(const TExportFile& file, const QSet<int>& meals, const QStringList& nutrients,
                      const TIngredientGroups& groups, TPersonExport& person, QString& reason);
