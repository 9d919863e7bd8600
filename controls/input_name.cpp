/*
 * Builds a small fixed-size dialog in code and takes a document name from it. The OK button and
 * Enter, caught by the event filter on the edit, both lead to BtOkClick, which checks the name,
 * hands it to the owner and closes; cancelling goes through reject.
 */
#include "controls/input_name.h"

#include "controls/fonts.h"
#include "controls/key_filter.h"
#include "controls/text_edit.h"
#include "core/common.h"
#include "core/document.h"
#include "core/messages.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

TInputName::TInputName(QWidget* owner, const QString& currentName)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("ファイル名"));
    setFont(UIFont());
    // The prompt stands in the window as well: a tool window's title bar is small or, without a
    // window manager, missing.
    setFixedSize(264, 97);
    Prompt = new QLabel(windowTitle(), this);
    Prompt->setGeometry(8, 6, 248, 18);

    FileName = new TTextEdit(this);
    FileName->setObjectName(QStringLiteral("FileName"));
    FileName->setGeometry(8, 28, 248, 24);
    FileName->SetMaxChars(kDocumentNameLength);
    FileName->setText(currentName);
    FileName->installEventFilter(this);

    BtOk = new QPushButton(QStringLiteral("OK"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtOk->setGeometry(96, 64, 75, 25);
    BtCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    BtCancel->setGeometry(181, 64, 75, 25);

    connect(BtOk, &QPushButton::clicked, this, &TInputName::BtOkClick);
    connect(BtCancel, &QPushButton::clicked, this, &TInputName::reject);
    FileName->setFocus();

    // Centred on the owner's window.
    if (owner)
        move(owner->window()->geometry().center() - rect().center());
}

void TInputName::BtOkClick()
{
    // The check is on what DocumentName makes of the text, not on the raw input, and the owner
    // gets that same result.
    const QString name = DocumentName(FileName->text());
    if (name.isEmpty()) {
        ShowInfo(msg::ConfirmSave, mbOK);
        return;
    }
    // The owner is named before done(), so the document has its name when a modal call returns. An
    // owner without the interface is skipped.
    if (auto* owner = dynamic_cast<IInputNameOwner*>(parentWidget()))
        owner->NameDocument(name);
    done(mrOk);
}

bool TInputName::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the name is OK at once.
    if (watched == FileName && event->type() == QEvent::KeyPress && IsEnterKey(*static_cast<QKeyEvent*>(event))) {
        BtOkClick();
        // Consuming the key keeps it from the edit and from the dialog's default button.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog calls this for Escape too, so both ways of cancelling end with mrCancel.
void TInputName::reject()
{
    done(mrCancel);
}
