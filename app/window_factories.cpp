#include "app/window_factories.h"

#include "core/app_context.h"
#include "core/common.h"
#include "core/main_frame.h"
#include "food/dishes/dish_library.h"
#include "food/ingredients/ingredient_selection.h"
#include "food/menus/menu_library.h"
#include "import/import_window.h"
#include "provision/meals/provided_meal_library.h"
#include "provision/provision_list.h"

TWindowFactories ProgramWindowFactories()
{
    // A factory stays empty while its window is not part of the program.
    TWindowFactories factories;
    factories.ProvideMealLibrary = [] { return new TPMLib; };
    factories.MenuLibrary = [] { return new TListKo; };
    factories.DishLibrary = [] { return new TListRy; };
    factories.OrderList = [] { return new TOrdarDataList; };
    factories.IngredientSelection = [] { return CreateIngredientSelection(); };
    factories.ImportWindow = [] { return new TConvFrm; };
    return factories;
}

TWindowFactories& WindowFactories()
{
    static TWindowFactories factories = ProgramWindowFactories();
    return factories;
}

bool ShowSingleWindow(QPointer<QWidget>& reference, const TWindowFactories::Factory& factory, const QString& function)
{
    if (!reference) {
        if (factory)
            reference = factory();
        if (!reference) {
            ShowNotAvailable(function);
            return false;
        }
    }
    ShowInMainWindow(reference);
    return true;
}
