#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class TplButton;
class QLabel;

// The product line's main menu: a small window of large picture tiles from which the user opens
// the libraries and tools.
class TfrmMainMenu : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMainMenu(QWidget* parent = nullptr);
    ~TfrmMainMenu() override;

    QColor DefColor1, DefColor2; // tile gradient at rest
    QColor OMColor1, OMColor2;   // while the mouse is over a tile

    TplButton* Tile(const QString& name) const;

    virtual void BitBtn3Click(); // 料理ライブラリ
    virtual void BitBtn2Click(); // 献立ライブラリ
    virtual void BitBtn5Click(); // 材料データ
    virtual void BitBtn1Click(); // ダイアリー
    virtual void BitBtn7Click(); // 終了
    virtual void BitBtn4Click(); // person list in the base; replaced in this edition
    virtual void BitBtn8Click(); // 外部データ
    void plButton6Click();       // バックアップ

signals:
    // The menu closes; `place` is where its frame stood in the main window's area.
    void Closing(const QPoint& place);

protected:
    virtual void FormCreate();
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void plButtonMouseEnter(TplButton* tile);
    void plButtonMouseLeave(TplButton* tile);
    // The exclusive tiles: every other window closes first and "システム" is disabled while the
    // target is open; this menu closes.
    void OpenExclusive(QPointer<QWidget>& reference, const std::function<QWidget*()>& factory, const QString& function);
    TplButton* AddTile(const QString& name, int column, int row, const QString& captionA, const QString& captionB,
                       const QString& picture);

    QLabel* ProductPanel = nullptr;
};

// This edition's menu: the provided-meal library in the person list's place and the order list.
class TfrmRKVMainMenu : public TfrmMainMenu {
    Q_OBJECT
public:
    explicit TfrmRKVMainMenu(QWidget* parent = nullptr);

    void BitBtn4Click() override; // 給食データ
    void plButton11Click();       // 発注書作成

protected:
    void FormCreate() override;
};

// The backup window, which the main window also opens after a failed start.
QPointer<QWidget>& BackupWindowReference();
// True while the ingredient selection window is open.
bool IsIngredientSelectionOpen();
