#pragma once

// The question a paste or a drop asks when days it reaches already hold menus, "確認": add the
// copied dishes to those menus, replace the menus, or stop. "キャンセル" is preselected.

#include <functional>

enum class TCopyMode { Add, Overwrite, Cancel };

// Asks the user (or the chooser that tests put in place).
TCopyMode AskCopyMode();

// Replaces the dialog; an empty chooser restores it.
using TCopyModeChooser = std::function<TCopyMode()>;
void SetCopyModeChooser(TCopyModeChooser chooser);
