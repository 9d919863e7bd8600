#pragma once

// Registers the pictures kept in the controls library (":/controls/...").
void InitControlsResources();
