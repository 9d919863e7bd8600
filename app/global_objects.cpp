#include "app/global_objects.h"

#include "app/main_window.h"
#include "core/common.h"
#include "core/messages.h"

void CreateNutritionPropertys() {}
void CreateIBNutritionPropertys() {}
void CreateMasterLists() {}
void CreateClipBord() {}
void CreateRyouriFiles(const QString&) {}
void CreateKoFiles(const QString&) {}
void CreateDiFiles(const QString&) {}
void CreatePMFiles(const QString&) {}
void CreateOrderFiles(const QString&) {}
void FreeGlobalObjects() {}

void ShowNotAvailable(const QString& function)
{
    ShowInfo(msg::NotAvailableYet.arg(function));
}

void ShowMainMenu(TMainFrm*) {}

void ShowBackupWindow(TMainFrm*)
{
    ShowNotAvailable(QStringLiteral("バックアップ"));
}

void ShowConfigWindow(TMainFrm* frame)
{
    ShowNotAvailable(QStringLiteral("設定"));
    frame->MainMenuShow();
}

bool IsIngredientSelectionOpen()
{
    return false;
}

bool BackupWriterAvailable()
{
    return false;
}

bool CreateBackUp(const QString&)
{
    return false;
}
