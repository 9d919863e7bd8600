#pragma once

// The program's own windows for the boxes and progress windows of UserDialogs()
// (core/user_dialogs.h): QMessageBox with the kind's caption and icon over the window the user
// works in, and the progress window TProgres over the main window. A program with windows puts
// them in place at its start with SetUserDialogs(&WindowDialogs()).

class IUserDialogs;

IUserDialogs& WindowDialogs();
