#pragma once

#include <QString>

class QApplication;

// Where the program finds its installation and per-user state. The installed program takes
// them from its own location and the user's folders; tests give explicit paths.
struct ProgramOptions {
    QString selfPath;      // the program file, in <prefix>/bin
    QString userHivePath;  // the per-user settings file
    QString runtimeFolder; // where the single-instance lock and socket live

    static ProgramOptions ForInstalledProgram();
};

// The program block: one instance per user and per database folder; a second start shows
// "すでに起動しています。…", asks the running instance to come forward and ends.
// Uncaught exceptions are logged when `app` is a TSorvaneApplication.
int RunProgram(QApplication& app, const ProgramOptions& options);
