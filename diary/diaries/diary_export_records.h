#pragma once

// The records of a diary inside an export file: the personal-data file carries the diary of its
// person after its own records. Tag 4 the diary, then tag 5 per day menu, tag 6 per dish, tag 7
// per ingredient line (amounts in grams, unit 1), tag 8 per ingredient and tag 9 per unit of
// those ingredients.

#include "core/export_records.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstdint>

constexpr uint8_t kDiTag = 4;
constexpr uint8_t kDiKoTag = 5;
constexpr uint8_t kDiDishTag = 6;
constexpr uint8_t kDiLineTag = 7;
constexpr uint8_t kDiZaiTag = 8;
constexpr uint8_t kDiTanTag = 9;
constexpr int kDInfoRecordSize = 56;
constexpr int kDKoInfoRecordSize = 16;
constexpr int kDRInfoRecordSize = 65604;
constexpr int kDRDataRecordSize = 112;

// The diary.
struct TDInfoRecord {
    int32_t Code = 0;    // 0
    QString Name;        // 4, 42 bytes
    QDateTime SelectDay; // 48

    QByteArray Encode() const;
    static TDInfoRecord Decode(const QByteArray& block);
};

// One day menu.
struct TDKoInfoRecord {
    int32_t Code = 0; // 0, the diary's code
    int32_t Ko = 0;   // 4, the day menu's code
    QDateTime Day;    // 8

    QByteArray Encode() const;
    static TDKoInfoRecord Decode(const QByteArray& block);
};

// One dish of a day menu.
struct TDRInfoRecord {
    int32_t Code = 0;  // 0, the diary's code
    int32_t Ko = 0;    // 4
    int32_t Sort = 0;  // 8, the dish's place in its meal
    int32_t Ry = 0;    // 12, the dish's code
    int32_t Meal = 0;  // 16
    QString Name;      // 20, 42 bytes
    int32_t Ninzu = 0; // 64
    QString Memo;      // 68, 65,536 bytes

    QByteArray Encode() const;
    static TDRInfoRecord Decode(const QByteArray& block);
};

// One ingredient line of a dish of a day menu, in grams.
struct TDRDataRecord {
    int32_t Code = 0;  // 0, the diary's code
    int32_t Ko = 0;    // 4
    int32_t Ry = 0;    // 8
    int32_t Meal = 0;  // 12
    int16_t Sort = 0;  // 16, the line's place
    int32_t PecNo = 0; // 20
    QString ZCode;     // 24, 6 bytes
    QString ZName;     // 30, 56 bytes
    double Syoumi = 0; // 88
    double Junbi = 0;  // 96
    int16_t Tanni = 1; // 104

    QByteArray Encode() const;
    static TDRDataRecord Decode(const QByteArray& block);
};

// The block sizes of the diary's tags.
QHash<uint8_t, int> DiaryBlockSizes();
