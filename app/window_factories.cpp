/*
 * Supplies the constructors of the program's windows as replaceable functions and makes sure that
 * one window of a kind exists at a time. WindowFactories holds the shared set, filled from
 * ProgramWindowFactories; a caller passes one of its entries to ShowSingleWindow with the pointer
 * that remembers the window.
 */
#include "app/window_factories.h"

#include "app/backup_window.h"
#include "app/main_window.h"
#include "app/settings_window.h"
#include "core/app_context.h"
#include "core/common.h"
#include "core/main_frame.h"
#include "diary/diaries/diary_library.h"
#include "food/dishes/dish_library.h"
#include "food/ingredients/ingredient_selection.h"
#include "food/menus/menu_library.h"
#include "import/import_window.h"
#include "provision/meals/provided_meal_library.h"
#include "provision/orders/order_library.h"
#include "windows/window_placement.h"

TWindowFactories ProgramWindowFactories()
{
    // A factory stays empty while its window is not part of the program.
    TWindowFactories factories;
    factories.ProvideMealLibrary = [] { return new TPMLib; };
    factories.MenuLibrary = [] { return new TListKo; };
    factories.DishLibrary = [] { return new TListRy; };
    factories.OrderList = [] { return new TOrdarDataList; };
    factories.DiaryList = [] { return new TListDiary; };
    factories.IngredientSelection = [] { return CreateIngredientSelection(); };
    factories.ImportWindow = [] { return new TConvFrm; };
    // The backup window needs the main window's program objects. Without a main window of this
    // type the result is null, which ShowSingleWindow reports as not available.
    factories.BackupWindow = []() -> QWidget* {
        auto* main = qobject_cast<TRKVMainFrm*>(MainWindowWidget());
        if (!main)
            return nullptr;
        auto* window = new TfrmBackUp(main->ProgramObjects());
        // After a restore the program runs on the restored data, or is in the state of a failed start.
        QObject::connect(window, &TfrmBackUp::ProgramReopened, main,
                         [main](bool started) { main->StartingErrorOccurred = !started; });
        return window;
    };
    factories.ConfigWindow = [] { return new TRVKConfigForm; };
    return factories;
}

TWindowFactories& WindowFactories()
{
    // Filled at the first call and shared from then on; an entry replaced through the reference
    // stays replaced for the rest of the process.
    static TWindowFactories factories = ProgramWindowFactories();
    return factories;
}

bool ShowSingleWindow(QPointer<QWidget>& reference, const TWindowFactories::Factory& factory, const QString& function)
{
    // A window that was closed but not destroyed still counts, so it is shown again with its state
    // and the factory is not called.
    if (!reference) {
        if (factory)
            reference = factory();
        // Catches both an empty factory, which would throw if called, and a factory that returned
        // null.
        if (!reference) {
            ShowNotAvailable(function);
            return false;
        }
    }
    ShowInMainWindow(reference);
    return true;
}
