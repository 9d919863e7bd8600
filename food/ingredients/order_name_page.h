#pragma once

// The group "発注名称" of the ingredient editor: the names under which the ingredient is ordered
// from dealers (OrderNameList), with up, down and delete. The order editor adds the names;
// there is no command to add one here. Every change emits Changed; the editor's save writes the
// names as the page lists them.

#include "platform/db/status.h"

#include <QGroupBox>
#include <QStringList>

class QPushButton;
class QToolButton;
class QTreeWidget;

namespace db {
class Connection;
}

class TOrderNamePage : public QGroupBox {
    Q_OBJECT
public:
    explicit TOrderNamePage(QWidget* parent);

    QStringList Names() const { return FNames; }
    // The names of the ingredient in order. Log line: "TFrmRVKZaiEdit.LoadHT-DBOpenErr!!".
    db::Status Load(db::Connection& con, int PecNo);

    int Selected() const;
    void Refresh(int select = -1);

    QTreeWidget* HTList = nullptr;
    QToolButton* HTnameUp = nullptr;
    QToolButton* HtNameDown = nullptr;
    QPushButton* HtNameDel = nullptr;

    void UpClick();
    void DownClick();
    void DeleteClick();

signals:
    void Changed();

private:
    void SelectionChanged();
    void Move(int from, int to);

    QStringList FNames;
};
