#pragma once

// Registers the pictures of the main program's windows (kept in the app library).
void InitAppResources();
