#pragma once

// An installation with the shipped ingredient master and empty diaries, and the program-wide
// objects the diary documents use: those of every program test, the nutrient property table,
// the master lists (with the meals), the dish store and the diary store. Days are written straight into the stored tables.

#include "diary/diaries/day_menu_store.h"
#include "diary/diaries/diary_store.h"
#include "food/dishes/dish_content.h"
#include "food/dishes/dish_store.h"
#include "food/menus/menu_dish_store.h"

#include "support/program_test.h"
#include "support/qt_print.h"

#include <QDate>
#include <QVector>

#include <memory>

// Ingredients of the shipped master and meals of the shipped Meal table.
constexpr int kPotato = 225; // 02017 じゃがいも
constexpr int kOnion = 621;  // 06153 たまねぎ
constexpr int kRice = 82;    // 01088 こめ めし
constexpr int kBreakfast = 1;
constexpr int kLunch = 2;
constexpr int kDinner = 4;

// One ingredient line of a stored dish: amounts in the unit `Tanni`.
struct TDayLine {
    int PecNo = kPotato;
    double Syoumi = 0;
    double Junbi = 0;
    int Tanni = 1;
};

// One dish of a stored day.
struct TDayDish {
    int Meal = kBreakfast;
    int Code = 15;
    int Sort = 1;
    QString Name;
    int Ninzu = 1;
    QVector<TDayLine> Lines; // stored with sort_no 0, 1, 2 ...
};

class DiaryTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TDiFiles& Diaries() { return *DiFiles; }
    // A new diary of `kind` in the root, its row written (no days).
    TDiFile* NewDiary(const QString& name, TSVFileType kind = TSVFileType::ftCallender);
    // The day menus of the diary, loaded.
    std::unique_ptr<TDiKoFiles> DaysOf(TDiFile* diary);
    // Writes a day menu with its dishes and lines straight into D_Ko, D_Ry and D_Ry_s.
    void StoreDay(int diary, int ko, const QDate& day, const QVector<TDayDish>& dishes);
    // Gives an ingredient a further unit, and sets its refuse and weight-change rates.
    void AddUnit(int pecNo, int tanCd, const QString& name, double grams);
    void SetRates(int pecNo, double ref, double wca);
    // A dish of the dish library, saved with lines in grams.
    TRyouriFile* LibraryDish(const QString& name, const QVector<TDayLine>& lines, int ninzu = 1, const QString& memo = {});

    // The rows of a query, each as its columns joined by "|".
    QStringList Rows(const QString& sql, const QVariantList& params = {});
    // The dishes and lines of a day in a pair of tables ("D_Ry" or "w_D_Ry"), ordered.
    QStringList DishRows(const QString& table, int diary, int ko);
    QStringList LineRows(const QString& table, int diary, int ko);
};
