#include "app/application.h"
#include "app/program.h"
#include "core/translations.h"

int main(int argc, char** argv)
{
    UseJapaneseFormats();
    TSorvaneApplication app(argc, argv);
    return RunProgram(app, ProgramOptions::ForInstalledProgram());
}
