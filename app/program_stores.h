#pragma once

// The document stores of this program, one per kind of document, made at start after the
// objects of core (core/program_objects.h) and freed before them.

class TProgramObjects;
class TSVFiles;

// The menu store (a plain store over "Ko_LibTree"/"Ko_Lib"). The dish, diary, provided-meal and
// order stores are those of their areas (RyouriFiles, DiFiles, PMFiles, OrderFiles).
extern TSVFiles* KoFiles;

// Adds the stores of dishes, menus, diaries, provided meals and orders to `objects`, in this
// order, each with the text the splash shows while it loads.
void AddProgramStores(TProgramObjects& objects);
