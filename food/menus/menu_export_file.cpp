#include "food/menus/menu_export_file.h"

#include "core/record_bytes.h"

QByteArray TKoRecord::Encode() const
{
    TRecordWriter w(kKoRecordSize);
    w.PutInt32(0, Code);
    w.PutText(4, 42, Name);
    return w.Bytes();
}

QByteArray TKoRInfoRecord::Encode() const
{
    TRecordWriter w(kKoRInfoRecordSize);
    w.PutInt32(0, Ko);
    w.PutInt32(4, Sort);
    w.PutInt32(8, Code);
    w.PutInt32(12, Meal);
    w.PutText(16, 42, Name);
    w.PutInt32(60, Ninzu);
    w.PutText(64, 65536, Memo);
    return w.Bytes();
}

QByteArray TKoDataRecord::Encode() const
{
    TRecordWriter w(kKoDataRecordSize);
    w.PutInt32(0, Ko);
    w.PutInt32(4, Ry);
    w.PutInt32(8, Meal);
    w.PutInt16(12, Sort);
    w.PutInt32(16, PecNo);
    w.PutText(20, 6, ZCode);
    w.PutText(26, 56, ZName);
    w.PutDouble(88, Syoumi);
    w.PutDouble(96, Junbi);
    w.PutInt16(104, Tanni);
    return w.Bytes();
}
