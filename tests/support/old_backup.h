#pragma once

// The previous version's data for the import tests: its two database files as Jet 3 images with
// CP932 texts (the ingredient master, and the dishes, menu groups and persons), and the volumes
// of a split backup made of them, as the previous version wrote them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct TOldBackup {
    // 材料ﾏｽﾀ: 食品番号, 材料名称, 廃棄率, ｴﾈﾙｷﾞｰ (every other nutrient 0.5).
    QList<QVariantList> Zmst;
    // 料理区分ﾏｽﾀ: 料理区分, 料理区分名.
    QList<QVariantList> Categories;
    // 料理ﾃﾞｰﾀ: 料理ｺｰﾄﾞ, 料理名称, 人数, 料理区分, メモ.
    QList<QVariantList> Dishes;
    // 料理材料ﾃﾞｰﾀ: 料理ｺｰﾄﾞ, ﾚｺｰﾄﾞ番号, 栄大ｺｰﾄﾞ, 正味量.
    QList<QVariantList> DishLines;
    // 献立ｸﾞﾙｰﾌﾟﾌｧｲﾙ: 献立ｷｰ, 献立登録先名.
    QList<QVariantList> Groups;
    // 献立食事ﾃﾞｰﾀ: 献立ｷｰ, 献立日付, 食事区分, 人数.
    QList<QVariantList> Meals;
    // 献立料理ﾃﾞｰﾀ: 献立ｷｰ, 献立日付, 食事区分, 料理№, 料理名, メモ.
    QList<QVariantList> MenuDishes;
    // 献立明細ﾃﾞｰﾀ: 献立ｷｰ, 献立日付, 食事区分, 料理№, ﾚｺｰﾄﾞ番号, 栄大ｺｰﾄﾞ, 正味量.
    QList<QVariantList> MenuLines;
    // 個人ﾃﾞｰﾀﾌｧｲﾙ: 個人ｷｰ, 個人名称, 年齢, 性別, 労作強度, 身長, 体重, 妊娠, 閉経, 備考.
    QList<QVariantList> Persons;

    // A small backup with a case of every kind (see the .cpp).
    static TOldBackup Sample();

    // The two images; empty when they cannot be written.
    QByteArray ZmstImage() const;
    QByteArray DataImage() const;
    // Writes SVZmst.mdb and SVdata.mdb into `dbDir` (with its separator), as the split does.
    bool WriteImages(const QString& dbDir) const;
};

// The header of a volume: the set code (14 bytes), the mark in the next 14, the number in three
// digits, the division code and, for the first volume, the size of the first image.
QByteArray VolumeHeader(const QByteArray& setCode, int number, char division, qint64 firstImageSize = -1);

// Splits the images into volumes `<folder>/<baseName>.V01`, .V02 … of at most `perVolume` data
// bytes each, the last one marked "D"; the paths in order.
QStringList WriteVolumes(const QString& folder, const QString& baseName, const QByteArray& zmst, const QByteArray& data,
                         qint64 perVolume, const QByteArray& setCode = QByteArrayLiteral("20240131143005"));

// Writes `bytes` into the file at `path`.
bool WriteBytes(const QString& path, const QByteArray& bytes);
