#pragma once

// The document stores of this program, one per kind of document, made at start after the
// objects of core (core/program_objects.h) and freed before them.

class TProgramObjects;

// Adds the stores of dishes, menus, diaries, provided meals and orders to `objects`, in this
// order, each with the text the splash shows while it loads. The stores are those of their areas
// (RyouriFiles, KoFiles, DiFiles, PMFiles, OrderFiles).
void AddProgramStores(TProgramObjects& objects);
