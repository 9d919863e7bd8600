#pragma once

class QCoreApplication;

// Qt's own texts and formats in Japanese, for every program of the suite:
//
// - UseJapaneseFormats, before the application object is made: dates and times that Qt formats
//   by the system's locale (the columns of the file dialogs) in the Japanese way, whatever time
//   locale the environment names. The programs' children inherit it.
// - LoadQtTranslations, once the application object stands: Qt's Japanese texts (the standard
//   buttons and dialogs) and the Japanese locale as the default (the names of file types). A text
//   that Qt's translation holds only under the file dialog's context (the type "Folder") is taken
//   from there.
void UseJapaneseFormats();
void LoadQtTranslations(QCoreApplication& app);
