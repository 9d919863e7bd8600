/*
 * Sets the Japanese formats, builds the application, installs the window dialogs, then returns
 * what RunProgram answers as the exit code.
 */
#include "app/application.h"
#include "app/program.h"
#include "core/translations.h"
#include "core/user_dialogs.h"
#include "windows/window_dialogs.h"

int main(int argc, char** argv)
{
    UseJapaneseFormats();
    TSorvaneApplication app(argc, argv);
    SetUserDialogs(&WindowDialogs());
    return RunProgram(app, ProgramOptions::ForInstalledProgram());
}
