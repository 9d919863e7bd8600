#include "app/application.h"
#include "app/program.h"

int main(int argc, char** argv)
{
    TSorvaneApplication app(argc, argv);
    return RunProgram(app, ProgramOptions::ForInstalledProgram());
}
