/*
 * Lays out the main menu as a grid of tiles and opens the window behind each. A click reaches its
 * handler, which calls ShowSingleWindow directly or, for ingredients, backup and import, goes
 * through OpenExclusive, which first closes the other windows and finally this menu. Guarded
 * pointers outside the class remember the open windows, so they outlive any one menu. The derived
 * menu adds its own handlers and registers itself once it is complete.
 */
#include "app/main_menu.h"

#include "core/common.h"

#include "app/resources.h"
#include "app/window_factories.h"
#include "controls/image_button.h"
#include "core/app_context.h"
#include "core/colors.h"
#include "core/common.h"
#include "core/main_frame.h"
#include "core/messages.h"
#include "platform/settings.h"
#include "windows/window_placement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

namespace {

// Columns step by 169 and rows by 87, which leaves 6 pixels between tiles. The last column ends at
// 354 + 163 = 517 and the last row at 277 + 81 = 358, inside the fixed 531 by 371 window, so a new
// tile size needs new positions too.
constexpr int kTileWidth = 163;
constexpr int kTileHeight = 81;
constexpr int kColumns[] = {16, 185, 354};
constexpr int kRows[] = {16, 103, 190, 277};

// The one window of each kind that the tiles open; cleared when the window is destroyed.
QPointer<QWidget> gProvideMealLibrary, gMenuLibrary, gDishLibrary, gOrderList, gDiaryList;
QPointer<QWidget> gIngredientSelection, gImportWindow;

QPixmap Picture(const QString& name, QSize size)
{
    QPixmap pixmap(size);
    // A new pixmap has undefined content. The fill gives the picture a clear background, and
    // leaves an empty picture when the resource cannot be rendered.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/sorvane/%1").arg(name));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

// The installation offers the import of earlier and foreign data: Import=1 in its machine
// settings.
bool ImportOffered()
{
    if (!Sorvane)
        return false;
    // A missing or non-numeric value converts to 0, so the import stays hidden unless the setting
    // is exactly 1.
    return platform::SettingsHive(platform::MachineHivePath(Sorvane->AppPath())).value(QStringLiteral("Import")).toInt() == 1;
}

} // namespace

// The main window and the backup tile share this one reference, so a window opened by either is
// known to the other.
QPointer<QWidget>& BackupWindowReference()
{
    static QPointer<QWidget> backup;
    return backup;
}

bool IsIngredientSelectionOpen()
{
    // The pointer clears when the window is destroyed, not when it is hidden or closed, so a
    // window still waiting for its deletion counts as open.
    return !gIngredientSelection.isNull();
}

TfrmMainMenu::TfrmMainMenu(QWidget* parent) : QWidget(parent)
{
    // This comes before the tiles because their pictures are read from these resources.
    InitAppResources();
    setObjectName(QStringLiteral("frmMainMenu"));
    setWindowTitle(QStringLiteral("メインメニュー"));
    setFixedSize(531, 371);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WinColor(16771549));
    setPalette(pal);
    setAttribute(Qt::WA_DeleteOnClose);

    // The colours are set before the first AddTile, which gives DefColor1 to each new tile.
    DefColor1 = WinColor(16315118);
    DefColor2 = WinColor(16303528);
    OMColor1 = WinColor(13693365);
    OMColor2 = WinColor(16303528);

    // Column and row count from 0: plButton4 at 0, 0 stands at (16, 16) and plButton8 at 2, 3 at
    // (354, 277).
    AddTile(QStringLiteral("plButton4"), 0, 0, QStringLiteral("　給食データ"), QStringLiteral("　[献立作成]"),
            QStringLiteral("tile_provide.svg"));
    AddTile(QStringLiteral("plButton2"), 1, 0, QStringLiteral("  献立ライブラリ"), {}, QStringLiteral("tile_menu.svg"));
    AddTile(QStringLiteral("plButton3"), 2, 0, QStringLiteral(" 　料理ライブラリ"), {}, QStringLiteral("tile_dish.svg"));
    AddTile(QStringLiteral("plButton11"), 0, 1, QStringLiteral("発注書作成"), {}, QStringLiteral("tile_order.svg"));
    AddTile(QStringLiteral("plButton9"), 1, 1, {}, {}, {})->setEnabled(false);
    AddTile(QStringLiteral("plButton5"), 2, 1, QStringLiteral("材料データ"), {}, QStringLiteral("tile_ingredient.svg"));
    AddTile(QStringLiteral("plButton10"), 0, 2, {}, {}, {})->setEnabled(false);
    AddTile(QStringLiteral("plButton6"), 1, 2, QStringLiteral("バックアップ"), {}, QStringLiteral("tile_backup.svg"));
    AddTile(QStringLiteral("plButton12"), 2, 2, {}, {}, {})->setEnabled(false);
    AddTile(QStringLiteral("plButton8"), 2, 3, QStringLiteral("Sorvane"), QStringLiteral("終 了"), QStringLiteral("tile_exit.svg"));
    // Tiles of the product line that this edition keeps hidden. The import tile shows where the
    // installation offers the import, in the place of the empty tile beside 材料データ.
    TplButton* diary = AddTile(QStringLiteral("plButton1"), 0, 0, QStringLiteral("ダイアリー"), {}, {});
    // This tile lies in the same cell as plButton4 and was made later, so if it were visible it
    // would cover that tile and take its clicks.
    diary->setVisible(false);
    diary->setEnabled(false);
    const bool import = ImportOffered();
    TplButton* importTile = AddTile(QStringLiteral("plButton7"), 1, 1, QStringLiteral("外部データ"),
                                    QStringLiteral("インポート"), QStringLiteral("tile_import.svg"));
    importTile->setVisible(import);
    importTile->setEnabled(import);
    // plButton7 and plButton9 share column 1, row 1; their opposite visibility keeps one from
    // covering the other.
    Tile(QStringLiteral("plButton9"))->setVisible(!import);

    ProductPanel = new QLabel(this);
    // The width is two tiles and the gap between them, 163 + 6 + 163 = 332, so the panel ends at
    // 348, just before the exit tile at 354.
    ProductPanel->setGeometry(kColumns[0], kRows[3], 332, kTileHeight);
    ProductPanel->setPixmap(Picture(QStringLiteral("menu_product.svg"), QSize(332, kTileHeight)));
    ProductPanel->setScaledContents(true);
    ProductPanel->setEnabled(false);

    // The lambdas call the handlers virtually at the time of the click, so a connection made here
    // still reaches an override in the derived menu.
    connect(Tile(QStringLiteral("plButton3")), &TplButton::Clicked, this, [this] { BitBtn3Click(); });
    connect(Tile(QStringLiteral("plButton2")), &TplButton::Clicked, this, [this] { BitBtn2Click(); });
    connect(Tile(QStringLiteral("plButton5")), &TplButton::Clicked, this, [this] { BitBtn5Click(); });
    connect(Tile(QStringLiteral("plButton1")), &TplButton::Clicked, this, [this] { BitBtn1Click(); });
    connect(Tile(QStringLiteral("plButton4")), &TplButton::Clicked, this, [this] { BitBtn4Click(); });
    connect(Tile(QStringLiteral("plButton7")), &TplButton::Clicked, this, [this] { BitBtn8Click(); });
    connect(Tile(QStringLiteral("plButton6")), &TplButton::Clicked, this, [this] { plButton6Click(); });
    // The exit tile and the empty tiles share the exit handler.
    for (const char* name : {"plButton8", "plButton9", "plButton10", "plButton12"})
        connect(Tile(QLatin1String(name)), &TplButton::Clicked, this, [this] { BitBtn7Click(); });
}

TfrmMainMenu::~TfrmMainMenu()
{
    // The counterpart of RegisterWindow in FormCreate.
    UnregisterWindow(this);
}

TplButton* TfrmMainMenu::AddTile(const QString& name, int column, int row, const QString& captionA,
                                 const QString& captionB, const QString& picture)
{
    auto* tile = new TplButton(this);
    tile->setObjectName(name);
    tile->setGeometry(kColumns[column], kRows[row], kTileWidth, kTileHeight);
    tile->SetButtonStyle(TplButtonStyle::bsFlat);
    tile->SetFlatFrameType(TplBtnFrameType::bffEtched);
    tile->SetGradBeginColor(DefColor1);
    tile->SetGradEndColor(WinColor(16303528));
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    font.setPixelSize(19);
    tile->setFont(font);
    tile->SetCaptionA({captionA, TplBtnAlignment::taCenter, 0, 0});
    tile->SetCaptionB({captionB, TplBtnAlignment::taCenter, 0, 0});
    // Tiles without a picture name get no image at all, so nothing is rendered for the empty ones.
    if (!picture.isEmpty()) {
        // A small picture in the corner leaves the whole width to the caption.
        TplBtnImage image;
        image.Picture = Picture(picture, QSize(26, 26));
        image.Left = 5;
        image.Top = 5;
        image.VertCenter = false;
        tile->SetImage(image);
    }
    connect(tile, &TplButton::MouseEnter, this, [this, tile] { plButtonMouseEnter(tile); });
    connect(tile, &TplButton::MouseLeave, this, [this, tile] { plButtonMouseLeave(tile); });
    return tile;
}

TplButton* TfrmMainMenu::Tile(const QString& name) const
{
    // An unknown name gives null. The constructors use the answer without a test, so their names
    // must match those given to AddTile exactly.
    return findChild<TplButton*>(name);
}

// The base constructor does not call this; the derived one does, as its last step. Another derived
// menu has to do the same to be registered.
void TfrmMainMenu::FormCreate()
{
    RegisterWindow(this, windowTitle());
}

void TfrmMainMenu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each show restores the constructor's values, so a colour changed from outside lasts only
    // until the next show.
    DefColor1 = WinColor(16315118);
    DefColor2 = WinColor(16303528);
    OMColor1 = WinColor(13693365);
    OMColor2 = WinColor(16303528);
}

void TfrmMainMenu::closeEvent(QCloseEvent* event)
{
    event->accept();
    // The place is read from the frame while it still exists. The main window keeps it and moves
    // the next menu there.
    emit Closing(ChildFrame(this)->pos());
}

void TfrmMainMenu::plButtonMouseEnter(TplButton* tile)
{
    // The empty tiles are disabled: the mouse does not light them.
    if (!tile->isEnabled())
        return;
    tile->SetGradBeginColor(OMColor1);
    tile->SetGradEndColor(OMColor2);
}

// There is no test for a disabled tile here: one disabled while it was lit still returns to its
// resting colours.
void TfrmMainMenu::plButtonMouseLeave(TplButton* tile)
{
    tile->SetGradBeginColor(DefColor1);
    tile->SetGradEndColor(DefColor2);
}

void TfrmMainMenu::BitBtn3Click()
{
    ShowSingleWindow(gDishLibrary, WindowFactories().DishLibrary, QStringLiteral("料理ライブラリ"));
}

void TfrmMainMenu::BitBtn2Click()
{
    ShowSingleWindow(gMenuLibrary, WindowFactories().MenuLibrary, QStringLiteral("献立ライブラリ"));
}

void TfrmMainMenu::BitBtn1Click()
{
    ShowSingleWindow(gDiaryList, WindowFactories().DiaryList, QStringLiteral("ダイアリー"));
}

void TfrmMainMenu::BitBtn4Click() {}

void TfrmMainMenu::BitBtn5Click()
{
    OpenExclusive(gIngredientSelection, WindowFactories().IngredientSelection, QStringLiteral("材料データ"));
}

void TfrmMainMenu::plButton6Click()
{
    OpenExclusive(BackupWindowReference(), WindowFactories().BackupWindow, QStringLiteral("バックアップ"));
}

void TfrmMainMenu::BitBtn8Click()
{
    OpenExclusive(gImportWindow, WindowFactories().ImportWindow, QStringLiteral("外部データ"));
}

// The timer is bound to the main window and lapses if that is destroyed first. The close it asks
// for goes through the main window's own questions, so the user can still stay.
void TfrmMainMenu::BitBtn7Click()
{
    // The exit closes this menu and its tiles: the tile's click returns first, the main window
    // closes from the event loop.
    if (QWidget* main = MainWindowWidget())
        QTimer::singleShot(0, main, [main] { main->close(); });
}

// The steps run in the order ask, close the others, disable the system menu, open, and only then
// close this menu. A refusal or failure on the way therefore leaves the menu usable.
void TfrmMainMenu::OpenExclusive(QPointer<QWidget>& reference, const std::function<QWidget*()>& factory,
                                 const QString& function)
{
    IMainFrame* frame = MainFrame();
    if (!frame)
        return;
    if (!reference && !factory) { // ask nothing for a window that is not there
        ShowNotAvailable(function);
        return;
    }
    if (ShowWarning(msg::CloseAllWindows, mbYes | mbNo, mbYes) != mrYes)
        return;
    // This menu is left out by its object name: AllWindowClose also carries out pending deletions,
    // so closing the menu here would destroy this object in the middle of the call. If a window
    // refuses to close, the attempt ends, and those closed before it stay closed.
    if (!frame->AllWindowClose(objectName()))
        return;
    // Once the target is open, enabling the system menu again is its own task, as the backup
    // window does in its closeEvent.
    frame->MenuItemDisable();
    if (!ShowSingleWindow(reference, factory, function)) {
        // Nothing opened: the menu stays and so does "システム".
        frame->MenuItemEnable();
        return;
    }
    // The menu closes with its frame, which would otherwise stay behind empty.
    CloseChildForm(this);
}

TfrmRKVMainMenu::TfrmRKVMainMenu(QWidget* parent) : TfrmMainMenu(parent)
{
    // This replaces the name set by the base, and is the one OpenExclusive passes on to keep this
    // menu open.
    setObjectName(QStringLiteral("frmRKVMainMenu"));
    // The base creates plButton11 but gives it no click handler, so it is connected here.
    connect(Tile(QStringLiteral("plButton11")), &TplButton::Clicked, this, [this] { plButton11Click(); });
    // Registration comes last, when the name, tiles and connections are complete. A virtual call
    // inside a constructor reaches this class's version, not that of a class derived from it.
    FormCreate();
}

void TfrmRKVMainMenu::FormCreate()
{
    TfrmMainMenu::FormCreate();
}

// The base constructor's connection of plButton4 leads here, so the derived constructor adds none
// for it.
void TfrmRKVMainMenu::BitBtn4Click()
{
    ShowSingleWindow(gProvideMealLibrary, WindowFactories().ProvideMealLibrary, QStringLiteral("給食データ"));
}

void TfrmRKVMainMenu::plButton11Click()
{
    ShowSingleWindow(gOrderList, WindowFactories().OrderList, QStringLiteral("発注データ"));
}
