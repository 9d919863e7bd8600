#pragma once

// The food-composition plan of a provided meal ("食品構成": grams per person and day of every
// food group, stored in Kousei) and its base ("食品群別荷重平均成分表": the nutrients of 100 g of
// each group, stored in BaseNutValue), both under the document's code. The food groups are the
// rows of Pre_Gunbetu in its order. Each writer replaces the document's rows in one transaction
// and leaves them as they were when it fails; every failure writes one log line.

#include <QString>

#include <vector>

namespace db {
class Connection;
}

// One food group of the base: its codes and names and one value per nutrient of the nutrient
// property table, in that table's order.
struct TBaseNutValue {
    int Syou_cd = 0;
    QString Dai_name;
    QString Syou_name;
    std::vector<double> Nutrition;
};
using TBaseNutValues = std::vector<TBaseNutValue>;

// One food group of the plan and the base, a row of Pre_Gunbetu.
struct TKouseiGroup {
    int Syou_cd = 0;
    QString Dai_name;
    QString Syou_name;
};

// The food groups in Pre_Gunbetu's order. False when they cannot be read; `logLine` is written.
bool LoadKouseiGroups(db::Connection& con, const QString& logLine, std::vector<TKouseiGroup>& groups);

// The grams of one food group in the plan.
struct TKouseiRow {
    int Syou_cd = 0;
    double Kousei = 0;
};

// One record per food group with zeros, then the stored values of the document `code`. False
// when a read failed (logged); the records read so far stay.
bool LoadKoseiBase(db::Connection& con, int code, TBaseNutValues& base);
// The stored grams of the document by food-group code (groups without a row are left out).
bool LoadKousei(db::Connection& con, int code, std::vector<TKouseiRow>& rows);
bool SaveKoseiBase(db::Connection& con, int code, const TBaseNutValues& base);
bool SaveKosei(db::Connection& con, int code, const std::vector<TKouseiRow>& rows);
// The nutrients of 100 g of each food group in w_CalcData, weighted by the grams of its lines;
// a group without grams is not in the answer. False when the query fails (logged).
struct TComputedBase {
    int Syou_cd = 0;
    std::vector<double> Nutrition;
};
bool ComputeKoseiBase(db::Connection& con, std::vector<TComputedBase>& rows);
