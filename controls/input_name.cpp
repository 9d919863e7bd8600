#include "controls/input_name.h"

#include "controls/fonts.h"
#include "controls/text_edit.h"
#include "core/common.h"
#include "core/document.h"
#include "core/messages.h"

#include <QPushButton>

TInputName::TInputName(QWidget* owner, const QString& currentName)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("ファイル名"));
    setFont(UIFont());
    setFixedSize(264, 73);

    FileName = new TTextEdit(this);
    FileName->setObjectName(QStringLiteral("FileName"));
    FileName->setGeometry(8, 8, 248, 24);
    FileName->SetMaxChars(kDocumentNameLength);
    FileName->setText(currentName);

    BtOk = new QPushButton(QStringLiteral("OK"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtOk->setGeometry(96, 40, 75, 25);
    BtCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    BtCancel->setGeometry(181, 40, 75, 25);

    connect(BtOk, &QPushButton::clicked, this, &TInputName::BtOkClick);
    connect(BtCancel, &QPushButton::clicked, this, &TInputName::reject);
    FileName->setFocus();

    // Centred on the owner's window.
    if (owner)
        move(owner->window()->geometry().center() - rect().center());
}

void TInputName::BtOkClick()
{
    const QString name = DocumentName(FileName->text());
    if (name.isEmpty()) {
        ShowInfo(msg::ConfirmSave, mbOK);
        return;
    }
    if (auto* owner = dynamic_cast<IInputNameOwner*>(parentWidget()))
        owner->NameDocument(name);
    done(mrOk);
}

void TInputName::reject()
{
    done(mrCancel);
}
