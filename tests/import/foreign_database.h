#pragma once

// The other food-service system's database for the import tests: "vosk.mdb" (Jet 4) with its
// table FMT and the tables of ingredients, cabinets, eating groups and dealers, and a second file
// with the tables of dated data of one year, as FMT names them.

#include "support/jet_writer.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

struct TForeignDatabase {
    // InportZai_m: syoku_cd, NewZaiCode, name, ap, haiki, ene, bun_cd, tou_cd, zin_cd (every
    // other column NULL).
    QList<QVariantList> Ingredients;
    // ry_cab: code, cab_name. ry: code, ry_no, name, ninzu, com.
    // ry_s: code, ry_no, ry_mei_no, syoku_cd, jyunbi, tan_jyuuryou, syoumi.
    QList<QVariantList> DishCabinets, Dishes, DishLines;
    // ko_cab: code, cab_name. ko: code, ko_no, name. ko_ryouri: code, ko_no, meal_no, ry_no, name (, ninzu).
    // ko_ryouri_s: code, ko_no, meal_no, ry_no, ry_mei_no, syoku_cd, jyunbi, tan_jyuuryou, syoumi.
    QList<QVariantList> MenuCabinets, Menus, MenuDishes, MenuLines;
    // sy_syusyoku: sy_code, syusyoku_cd, name. syokusyu: sy_code, name.
    QList<QVariantList> Groups, MealTypes;
    // sy_ryouri: sy_code, syusyoku_cd, nen, tuki, hi, meal_no, ry_no, name, ninzu, com.
    // sy_ryouri_s: sy_code, syusyoku_cd, nen, tuki, hi, meal_no, ry_no, ry_mei_no, syoku_cd,
    // jyunbi, tan_jyuuryou, syoumi.
    // syoku_su: sy_code, syusyoku_cd, ky_taisyou, nen, tuki, hi, meal_no, count.
    QList<QVariantList> DatedDishes, DatedLines, DatedCounts;
    // tori: tori_cd, name, tel.
    QList<QVariantList> Dealers;
    // FMT: TbName, LkName, Name (the file), cd1, cd2, cd3.
    QList<QVariantList> Fmt;
    // Column types other than the usual ones, by "table.column" (as a crafted file has them).
    QHash<QString, TJetWriter::Type> Types;

    // A small database with a case of every kind (see the .cpp).
    static TForeignDatabase Sample();

    // Writes "vosk.mdb" and the file of dated data into `folder`; false when they cannot be
    // written. The tables that FMT names in the file of dated data are written there, all
    // others (those FMT does not name too) into vosk.mdb.
    bool Write(const QString& folder) const;
};
