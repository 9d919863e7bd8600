#pragma once

// TInputName: the modal dialog "ファイル名" in which the user names a document before it is
// saved; the caption stands again as the prompt above the edit. The edit FileName (at most 20
// characters, symbols refused, the input method enabled: Linux input methods cannot be switched
// to hiragana by a program) starts with the document's name. OK, or Enter in the edit, with an
// empty name shows "保存します。よろしいですか？" and stays open; otherwise an owner that
// implements IInputNameOwner (the menu editors, the diary editor) gets the name for its
// document, and the dialog closes with mrOk. "キャンセル" and Escape close with mrCancel.
// Owners that name their document themselves (provided meals, orders) read FileName's text.

#include <QDialog>

class QLabel;
class QPushButton;
class TTextEdit;

// A window whose document the name dialog names when the window owns the dialog.
class IInputNameOwner {
public:
    virtual ~IInputNameOwner() = default;
    // Gives the window's document the typed name (through the document's name setter).
    virtual void NameDocument(const QString& name) = 0;
};

class TInputName : public QDialog {
    Q_OBJECT
public:
    // `currentName` is the name of the document to be named.
    TInputName(QWidget* owner, const QString& currentName);
    // For a stored document: the edit starts with its FileName().
    template <class TDocument>
    TInputName(QWidget* owner, const TDocument* saveObj) : TInputName(owner, saveObj->FileName())
    {
    }

    QLabel* Prompt = nullptr;
    TTextEdit* FileName = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtCancel = nullptr;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BtOkClick();
};
