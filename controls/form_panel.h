#pragma once

// TFormPanel: a panel that embeds another window (a "form") as a borderless child filling it,
// and gives the window back as it was when it is released (the diary inside the person and
// provided-meal editors). A QMainWindow's menu bar is hidden while embedded and its menus are
// merged into the menu bar of the panel's own window, when that is a QMainWindow (Qt has no
// automatic menu merging, so every embedded menu is merged).

#include <QFrame>
#include <QPointer>

#include <functional>

class QAction;

class TFormPanel : public QFrame {
    Q_OBJECT
public:
    explicit TFormPanel(QWidget* parent = nullptr);
    ~TFormPanel() override;

    // The embedded window while it exists, else none.
    QWidget* Form() const { return FForm; }
    // Embeds `form` (releasing the one embedded before); none just releases.
    void SetForm(QWidget* form);

    // The embedded window's title, else the stored one. Writing embeds the open top-level
    // window with that title (the last one when several match), or releases for an empty
    // title; when none is open yet, the panel looks again when it is next painted.
    QString FormCaption() const;
    void SetFormCaption(const QString& caption);

    // The same by object name; a non-empty name clears the stored title.
    QString FormName() const;
    void SetFormName(const QString& name);

    // Merges the embedded window's menus into the panel window's menu bar.
    void SetupMenu();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The look of the embedded window before it was embedded.
    struct TFormStyleRec {
        Qt::WindowFlags WindowFlags;
        QWidget* Parent = nullptr;
        QRect Geometry;
        bool MenuVisible = false;
    };

    void Release();
    void Arrange();
    void UnmergeMenu();
    void LookAgain();
    static QWidget* FindTopLevel(const std::function<bool(QWidget*)>& match);

    QPointer<QWidget> FForm;
    QString FFormCaption;
    QString FFormName;
    bool FLookAgain = false;
    TFormStyleRec FSaved;
    QList<QPointer<QAction>> FMergedMenus;
};
