#pragma once

// Small records and kinds that several areas pass to each other.

#include <QDateTime>
#include <QString>

#include <cstdint>

// The document kinds; the ordinal is stored in the Type column of every information table and
// in the export headers.
enum class TSVFileType : uint8_t {
    ftRoot = 0,
    ftFolder,
    ftCallender,
    ftMenu,
    ftCook,
    ftParson,
    ftMeal,
    ftQRDMenu,
    ftQRDCook,
    ftPsnlCallender,
    ftProvideMeal,
    ftPMCallender,
    ftOrder,
    ftLunavessa,
    ftLnvfolder,
};
constexpr int kSVFileTypeCount = 15;

// A colour as Windows numbers it: 0x00BBGGRR, or a system colour (0x80000000 | its index).
using TColor = quint32;

// How a value or goal is stated.
enum class TValType : uint8_t { Equal = 0, Under = 1, Over = 2, Between = 3, below = 4 };

// Report page sizes ("tate" portrait, "yoko" landscape).
enum class TQXPageSize : int { psA4tate = 0, psA4yoko, psA3tate, psA3yoko, psB4tate, psB4yoko };

// The energy balance of protein, fat and carbohydrate: amount, share of energy in percent and
// recommended share in percent for each.
struct TPFCRate {
    double TotalEne = 0;
    double Pro = 0, ProRate = 0, ProRecom = 0;
    double Lip = 0, LipRate = 0, LipRecom = 0;
    double Car = 0, CarRate = 0, CarRecom = 0;
};

// The data of one person.
struct PData {
    int FileCode = 0;
    QString FileName;
    bool UserOriginal = false;
    double Age = 0;
    int Sex = 0; // 0 male, 1 female
    bool mens = false;
    int Preg = 0; // 0 neither pregnant nor lactating
    double Tall = 0;
    double Weight = 0;
    int ActivityLevel = 0;
    QString memo;
    bool SetConst = false;
    double GoalWeight = 0;
    bool SetBMS = false;
    double BMS = 0;
    double IncWeight = 0;
    bool SetStoreUp = false;
    double StoreUp = 0;
    double Activity = 0;
    int IBPercent = 0;
    int NutritionType = 0;
    int CalcType = 0;
    QString prtSex, prtAge, prtTall, prtWeight, prtBMI, prtActivity, prtPreg;
};
using PPData = PData*;

// What a summary window or report evaluates and how it titles it.
struct TCalcFlags {
    TSVFileType FileType = TSVFileType::ftRoot;
    int DCode = 0;
    int KCode = 0;
    int RCode = 0;
    PPData ParsonalData = nullptr;
    QDateTime CStart;
    QDateTime CEnd;
    QString MainTitle, Title1, Title2, Title3, HeaderRight;
    int PageSize = 0; // ordinal of TQXPageSize
    bool Flag1 = false;
    bool Flag2 = false;
};
