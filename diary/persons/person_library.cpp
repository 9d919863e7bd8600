/*
 * Takes a dropped personal-data file through reading, decoding, staging and the ingredient check,
 * and turns the staged rows into a diary and a person. LoadFile runs the checks in order and
 * leaves at the first that fails, so ImportDocument is reached only by a file that passed them
 * all. ReceiveFileIn reads nothing of the file itself: it relies on the import tables being
 * filled.
 */
#include "diary/persons/person_library.h"

#include "core/app_context.h"
#include "core/clipboard.h"
#include "core/common.h"
#include "core/document_messages.h"
#include "core/error_log.h"
#include "core/ingredient_import.h"
#include "core/master_lists.h"
#include "core/nutrient_properties.h"
#include "diary/diaries/diary_store.h"
#include "diary/persons/person_export_file.h"
#include "diary/persons/person_file_staging.h"
#include "diary/persons/person_messages.h"
#include "diary/persons/person_store.h"
#include "platform/db/connection.h"

#include <QAction>
#include <QFileInfo>
#include <QToolButton>

namespace {

// Gives DecodePersonFile the nutrient names it accepts. Without the property list the result is
// empty, and then any standard or goal in a file counts as unknown.
QStringList StandardNutrients()
{
    QStringList names;
    for (int i = 0; IBNutritionPropertys && i < IBNutritionPropertys->Count(); ++i)
        names << IBNutritionPropertys->Get(i)->FieldName;
    return names;
}

} // namespace

TListParsonal::TListParsonal(QWidget* owner) : TBaseFileList(owner, PDataStore.Get(), TSVFileType::ftParson)
{
    setObjectName(QStringLiteral("ListParsonal"));
    setWindowTitle(msg::PersonLibraryCaption);
    FileCreate->setText(msg::PersonCreateCaption);
    BitBtn6->setEnabled(false);
    BitBtn6->setVisible(false);
    RegisterWindowMenu();
}

void TListParsonal::LoadFile(const QString& fileName)
{
    TExportHeader header;
    TExportFile file;
    if (!ReadDroppedFile(fileName, {uint8_t(TSVFileType::ftParson)}, PersonFileLayout(), header, file))
        return;
    const QString shown = QFileInfo(fileName).fileName();
    db::Connection* con = SharedConnection();
    TIngredientGroups groups;
    // The later steps need the connection, the store and the ingredient groups, so all three are
    // settled before decoding.
    if (!con || !SVFs || !ReadIngredientGroups(*con, groups)) {
        SVLog(QStringLiteral("TListParsonal.LoadFile-DBConnection-Error"));
        ShowWarning(msg::ImportFailed.arg(shown));
        return;
    }
    TPersonExport person;
    QString reason;
    if (!DecodePersonFile(file, MealList().Codes(), StandardNutrients(), groups, person, reason)) {
        RefuseDroppedFile(fileName, reason);
        return;
    }
    if (!StagePersonFile(*con, person)) {
        ShowWarning(msg::ImportFailed.arg(shown));
        return;
    }
    QString missing;
    // The check queries the staged rows, so it must follow StagePersonFile. That transaction is
    // already committed: a file refused here leaves its rows in the import tables until the next
    // staging deletes them.
    if (!ChkInportRys(*con, StagedPersonLineTable(), missing)) {
        ShowWarning(msg::ImportFailed.arg(shown));
        return;
    }
    if (!missing.isEmpty()) {
        // Both texts are filled in by one arg call, so a "%2" within the file name is not taken
        // for the place of the list.
        ShowWarning(msg::PersonFileMissingIngredients.arg(shown, missing));
        return;
    }
    // The remapping is passed on, not called here, because the lines can take their new food
    // numbers only after the ingredients have been imported.
    ImportDocument(fileName, person.Zai, person.Tan, RemapStagedPersonLines);
}

TSVFile* TListParsonal::ReceiveFileIn()
{
    TSVFile* folder = SelectedFolder();
    // With no folder selected, the person goes under the first item of the store.
    if (!folder)
        folder = SVFs ? SVFs->Items().File(0) : nullptr;
    TDiFiles* diaries = DiStore.Get();
    auto* persons = static_cast<TPDataFiles*>(SVFs);
    if (!folder || !persons || !diaries)
        return nullptr;
    ClipRecord day = StagedPersonDiaryRecord();
    // The diary is made first because the person store takes it as an argument. It goes under the
    // first item of the diary store, whatever folder is selected for the person.
    auto* diary = static_cast<TDiFile*>(diaries->Receive(diaries->Items().File(0), &day));
    if (!diary)
        return nullptr;

    ClipRecord rec = StagedPersonRecord();
    TSVFile* person = persons->ReceiveFileIn(folder, &rec, diary);
    // The import rolls back: the diary document goes with its rows.
    if (!person)
        diaries->Delete(diary);
    return person;
}
