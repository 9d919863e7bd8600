#pragma once

// A counter of changes to the ingredient master made by this program: the editor's save and the
// selection window's deletion raise it, and lists kept in memory (the lookup pop-up) read the
// master again when it moved on.

int ZmstGeneration();
void ZmstChanged();
