#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// The windows that the main menu and the main window open, one factory each. A factory makes
// its window (parented to nothing: the main window places it); it is empty while that part of
// the program is not available yet. Tests put fakes in their place.
struct TWindowFactories {
    using Factory = std::function<QWidget*()>;
    Factory ProvideMealLibrary; // 給食データ
    Factory MenuLibrary;        // 献立ライブラリ
    Factory DishLibrary;        // 料理ライブラリ
    Factory OrderList;          // 発注データ
    Factory DiaryList;          // ダイアリー (hidden in this edition)
    Factory IngredientSelection; // 材料データ (exclusive)
    Factory BackupWindow;       // バックアップ (exclusive)
    Factory ImportWindow;       // 外部データの取り込み (exclusive, hidden in this edition)
    Factory ConfigWindow;       // 設定 (exclusive)
};

TWindowFactories& WindowFactories();
// The factories of the program as built.
TWindowFactories ProgramWindowFactories();

// The one window of a kind: creates it through `factory` when `reference` is empty, then shows
// it in the main window. False when the window is not available yet (the user is told so).
// `reference` is cleared by QPointer when the window is destroyed.
bool ShowSingleWindow(QPointer<QWidget>& reference, const TWindowFactories::Factory& factory, const QString& function);
