#pragma once

// The program-wide objects that the main window builds at start, in this order, and frees at
// the end in reverse. Each function is one step of the start; a step whose part of the program
// is not there yet does nothing.

#include <QString>

class TSVFiles;

// The menu store (a plain store over "Ko_LibTree"/"Ko_Lib"). The dish, provided-meal and order
// stores are those of their areas (RyouriFiles, PMFiles, OrderFiles).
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

// The backup file writer.
bool BackupWriterAvailable();
bool CreateBackUp(const QString& fileName);

// Tells the user that `function` is not available in this version yet.
void ShowNotAvailable(const QString& function);
