#pragma once

class QCoreApplication;

// Loads Qt's own Japanese texts (the standard buttons and dialogs) into `app`; every program of
// the suite calls it once at its start.
void LoadQtTranslations(QCoreApplication& app);
