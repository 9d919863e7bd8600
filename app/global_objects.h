#pragma once

// The program-wide objects that the main window builds at start, in this order, and frees at
// the end in reverse, and the windows that the main window opens by itself. Each function is
// one step of the start or one command; a step whose part of the program is not there yet does
// nothing, and a window that is not there yet tells the user so.

#include <QString>

class TMainFrm;
class TSVFiles;

// The dish and menu stores (plain stores over "Ry_LibTree"/"Ry_Lib" and "Ko_LibTree"/"Ko_Lib").
extern TSVFiles* RyouriFiles;
extern TSVFiles* KoFiles;

void CreateNutritionPropertys();
void CreateIBNutritionPropertys();
void CreateMasterLists();
void CreateClipBord();
void CreateRyouriFiles(const QString& db);
void CreateKoFiles(const QString& db);
void CreateDiFiles(const QString& db);
void CreatePMFiles(const QString& db);
void CreateOrderFiles(const QString& db);
void FreeGlobalObjects();

void ShowMainMenu(TMainFrm* frame);
void ShowBackupWindow(TMainFrm* frame);
void ShowConfigWindow(TMainFrm* frame);
bool IsIngredientSelectionOpen();

// The backup file writer.
bool BackupWriterAvailable();
bool CreateBackUp(const QString& fileName);

// Tells the user that `function` is not available in this version yet.
void ShowNotAvailable(const QString& function);
