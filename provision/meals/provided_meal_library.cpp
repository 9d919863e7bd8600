/*
 * Adapts the general library window to provided meals; PMStore.Get() is evaluated before the base
 * constructor runs, so the base already receives the store it lists.
 */
#include "provision/meals/provided_meal_library.h"

#include "provision/meals/meal_messages.h"
#include "provision/meals/provided_meal_store.h"

#include <QAction>
#include <QToolButton>

TPMLib::TPMLib(QWidget* owner) : TBaseFileList(owner, PMStore.Get(), TSVFileType::ftProvideMeal)
{
    setObjectName(QStringLiteral("PMLib"));
    setWindowTitle(msg::ProvideMealRootName);
    FileCreate->setText(msg::ProvideMealCreateCaption);
    BitBtn6->setEnabled(false);
    BitBtn6->setVisible(false);
    RegisterWindowMenu();
}
