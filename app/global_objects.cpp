#include "app/global_objects.h"

#include "core/app_context.h"
#include "core/common.h"
#include "core/master_lists.h"
#include "core/messages.h"
#include "core/nutrition_propertys.h"

#include <memory>

namespace {

// The objects behind the global references, owned here for the main window.
std::unique_ptr<TNutritionPropertys> FNutritionPropertys;
std::unique_ptr<TIBNutritionPropertys> FIBNutritionPropertys;
std::unique_ptr<TGunList> FGunList;
std::unique_ptr<TTouList> FTouList;
std::unique_ptr<TZinList> FZinList;

// Replaces the owned object and points its global reference at the new one.
template <class T>
void Renew(std::unique_ptr<T>& owner, T*& global)
{
    global = nullptr;
    owner = std::make_unique<T>(Sorvane ? Sorvane->ROCon() : nullptr);
    global = owner.get();
}

template <class T>
void Release(std::unique_ptr<T>& owner, T*& global)
{
    global = nullptr;
    owner.reset();
}

} // namespace

void CreateNutritionPropertys()
{
    Renew(FNutritionPropertys, NutritionPropertys);
}

void CreateIBNutritionPropertys()
{
    Renew(FIBNutritionPropertys, IBNutritionPropertys);
}

void CreateMasterLists()
{
    Renew(FGunList, GunList);
    Renew(FTouList, TouList);
    Renew(FZinList, ZinList);
}

void CreateClipBord() {}
void CreateRyouriFiles(const QString&) {}
void CreateKoFiles(const QString&) {}
void CreateDiFiles(const QString&) {}
void CreatePMFiles(const QString&) {}
void CreateOrderFiles(const QString&) {}

void FreeGlobalObjects()
{
    // Reverse order of creation.
    Release(FZinList, ZinList);
    Release(FTouList, TouList);
    Release(FGunList, GunList);
    Release(FIBNutritionPropertys, IBNutritionPropertys);
    Release(FNutritionPropertys, NutritionPropertys);
}

void ShowNotAvailable(const QString& function)
{
    ShowInfo(msg::NotAvailableYet.arg(function));
}

bool BackupWriterAvailable()
{
    return false;
}

bool CreateBackUp(const QString&)
{
    return false;
}
