/*
 * Loads an ingredient's units into an owning list of heap records and looks them up by code. The
 * lookups run through the whole list, so the last of several records with one code wins.
 */
#include "food/ingredients/unit_list.h"

#include "core/app_context.h"
#include "core/error_log.h"

TTanniList::~TTanniList()
{
    for (int i = 0; i < Count(); ++i)
        delete Items(i);
}

void TTanniList::Put(int Index, TanniRecord* Value)
{
    TanniRecord* old = Items(Index);
    TMVTList::Put(Index, Value);
    // Putting the same pointer back must not free the record that is still in the list.
    if (old != Value)
        delete old;
}

TanniRecord* TTanniList::GetTanni(int Code)
{
    TanniRecord* found = nullptr;
    for (int i = 0; i < Count(); ++i) {
        if (Items(i)->Code == Code)
            found = Items(i);
    }
    return found;
}

int TTanniList::GetTanniIncex(int Code)
{
    int found = 0;
    for (int i = 0; i < Count(); ++i) {
        if (Items(i)->Code == Code)
            found = i;
    }
    // 0 is also the index of the first record; GetTanni tells a miss from a hit.
    return found;
}

std::unique_ptr<TTanniList> LoadLineUnits(int PecNo)
{
    auto list = std::make_unique<TTanniList>();
    list->PecNo = PecNo;
    db::DataSet set;
    db::Connection* con = ReadConnection();
    if (con && set.Open(*con, QStringLiteral("select * from tan_m where PecNo = ? order by jun"), {PecNo})) {
        for (set.First(); !set.Eof(); set.Next()) {
            list->Add(new TanniRecord{set.FieldByName(QStringLiteral("tan_cd")).AsInteger(),
                                      set.FieldByName(QStringLiteral("tan")).AsString(),
                                      set.FieldByName(QStringLiteral("jyuuryou")).AsFloat()});
        }
    } else {
        SVLog(QStringLiteral("TTanniList.Load-DBOpenErr!!"));
    }
    // Added after a failed read too, so the list is not empty even then.
    list->Add(new TanniRecord{0, kNewUnitEntry, 1});
    return list;
}
