/*
 * Turns the records of an exported diary into fixed-size byte blocks and back. Each Encode places
 * its fields at fixed byte offsets and the matching Decode reads the same offsets, so a changed
 * offset or width has to be changed in both and in the record's size constant. DiaryBlockSizes
 * ties each tag to the size of its block.
 */
#include "diary/diaries/diary_export_records.h"

#include "core/record_bytes.h"

QByteArray TDInfoRecord::Encode() const
{
    TRecordWriter w(kDInfoRecordSize);
    w.PutInt32(0, Code);
    w.PutText(4, 42, Name);
    // The name fills bytes 4 to 45, and the date starts at 48, a multiple of 8, so bytes 46 and 47
    // carry no field.
    w.PutDateTime(48, SelectDay);
    return w.Bytes();
}

TDInfoRecord TDInfoRecord::Decode(const QByteArray& block)
{
    const TRecordReader r(block);
    TDInfoRecord d;
    d.Code = r.Int32(0);
    d.Name = r.Text(4, 42);
    d.SelectDay = r.DateTime(48);
    return d;
}

QByteArray TDKoInfoRecord::Encode() const
{
    TRecordWriter w(kDKoInfoRecordSize);
    w.PutInt32(0, Code);
    w.PutInt32(4, Ko);
    w.PutDateTime(8, Day);
    return w.Bytes();
}

TDKoInfoRecord TDKoInfoRecord::Decode(const QByteArray& block)
{
    const TRecordReader r(block);
    TDKoInfoRecord d;
    d.Code = r.Int32(0);
    d.Ko = r.Int32(4);
    d.Day = r.DateTime(8);
    return d;
}

QByteArray TDRInfoRecord::Encode() const
{
    TRecordWriter w(kDRInfoRecordSize);
    w.PutInt32(0, Code);
    w.PutInt32(4, Ko);
    w.PutInt32(8, Sort);
    w.PutInt32(12, Ry);
    w.PutInt32(16, Meal);
    w.PutText(20, 42, Name);
    w.PutInt32(64, Ninzu);
    // The memo takes its full width whatever its length: 68 + 65536 = 65604 bytes for one dish.
    w.PutText(68, 65536, Memo);
    return w.Bytes();
}

TDRInfoRecord TDRInfoRecord::Decode(const QByteArray& block)
{
    const TRecordReader r(block);
    TDRInfoRecord d;
    d.Code = r.Int32(0);
    d.Ko = r.Int32(4);
    d.Sort = r.Int32(8);
    d.Ry = r.Int32(12);
    d.Meal = r.Int32(16);
    d.Name = r.Text(20, 42);
    d.Ninzu = r.Int32(64);
    d.Memo = r.Text(68, 65536);
    return d;
}

QByteArray TDRDataRecord::Encode() const
{
    TRecordWriter w(kDRDataRecordSize);
    w.PutInt32(0, Code);
    w.PutInt32(4, Ko);
    w.PutInt32(8, Ry);
    w.PutInt32(12, Meal);
    w.PutInt16(16, Sort);
    // Sort takes two bytes, 16 and 17; PecNo starts at 20, a multiple of 4.
    w.PutInt32(20, PecNo);
    w.PutText(24, 6, ZCode);
    w.PutText(30, 56, ZName);
    w.PutDouble(88, Syoumi);
    w.PutDouble(96, Junbi);
    w.PutInt16(104, Tanni);
    return w.Bytes();
}

TDRDataRecord TDRDataRecord::Decode(const QByteArray& block)
{
    const TRecordReader r(block);
    TDRDataRecord l;
    l.Code = r.Int32(0);
    l.Ko = r.Int32(4);
    l.Ry = r.Int32(8);
    l.Meal = r.Int32(12);
    l.Sort = r.Int16(16);
    l.PecNo = r.Int32(20);
    l.ZCode = r.Text(24, 6);
    l.ZName = r.Text(30, 56);
    l.Syoumi = r.Double(88);
    l.Junbi = r.Double(96);
    l.Tanni = r.Int16(104);
    return l;
}

// Tags 8 and 9 use the shared ingredient and unit records, whose layout is not defined here.
QHash<uint8_t, int> DiaryBlockSizes()
{
    return {{kDiTag, kDInfoRecordSize},   {kDiKoTag, kDKoInfoRecordSize}, {kDiDishTag, kDRInfoRecordSize},
            {kDiLineTag, kDRDataRecordSize}, {kDiZaiTag, kZaiRecordSize},   {kDiTanTag, kTanRecordSize}};
}
