#pragma once

// TplButton: the program's owner-drawn button (the tiles of the main menu): a gradient or flat
// background, a picture (greyed when disabled), up to two caption lines with their own
// alignment, one of five frame styles and its own focus mark. A click (mouse, Enter while it
// has the focus, Escape when it is the Cancel button) emits Clicked and hands ModalResult to
// the dialog that holds it.

#include "core/common.h"

#include <QPixmap>
#include <QWidget>

#include <cstdint>

enum class TplBtnAlignment : uint8_t { taCenter = 0, taLeft, taRight, taEven };
enum class TplButtonStyle : uint8_t { bsNormal = 0, bsFlat, bsFlatNoFrame, bsRoundRect, bsRoundRectNoFrame };
enum class TplBtnFrameType : uint8_t { bffFlat = 0, bffEtched, bffBump };

// One caption line.
struct TplBtnCaption {
    QString Caption;
    TplBtnAlignment Alignment = TplBtnAlignment::taCenter;
    int Left = 0;
    int Right = 0;
};

// The picture and where it stands. Writing Left or Top by SetImage turns the matching centring off.
struct TplBtnImage {
    QPixmap Picture;
    int Left = 10;
    int Top = 0;
    bool TransParent = false; // the bottom-left pixel's colour is see-through
    bool Visible = true;
    bool VertCenter = true;
    bool HorzCenter = false;
};

// The greyed picture of a disabled button: every pixel grey at ((r + g + b) / 3) / 2 + 120.
QImage GrayedImage(const QImage& image);
// The row colour of a vertical gradient of `height` rows from `begin` to `end`.
QColor GradientColor(const QColor& begin, const QColor& end, int y, int height);
// The gaps between the characters of an evenly spread caption: `spare` pixels over `gaps`
// gaps, the remainder one pixel a gap from the first on.
QList<int> EvenGaps(int spare, int gaps);

class TplButton : public QWidget {
    Q_OBJECT
public:
    explicit TplButton(QWidget* parent = nullptr);

    TplButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TplButtonStyle value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value);
    bool Gradation() const { return FGradation; }
    void SetGradation(bool value);
    QColor GradBeginColor() const { return FGradBeginColor; }
    void SetGradBeginColor(const QColor& value);
    QColor GradEndColor() const { return FGradEndColor; }
    void SetGradEndColor(const QColor& value);
    // On: the button takes the focus, shows the pressed and focus looks and the greyed picture
    // when disabled.
    bool HasFocus() const { return FHasFocus; }
    void SetHasFocus(bool value);
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }
    const TplBtnImage& Image() const { return FImage; }
    void SetImage(const TplBtnImage& value);
    bool DisableImage() const { return FDisableImage; }
    void SetDisableImage(bool value);
    const TplBtnCaption& CaptionA() const { return FCaptionA; }
    void SetCaptionA(const TplBtnCaption& value);
    const TplBtnCaption& CaptionB() const { return FCaptionB; }
    void SetCaptionB(const TplBtnCaption& value);
    int CaptionLineSpace() const { return FCaptionLineSpace; }
    void SetCaptionLineSpace(int value);
    // Writing CaptionTop turns vertical centring off; with centring the top is computed at painting.
    int CaptionTop() const { return FCaptionTop; }
    void SetCaptionTop(int value);
    bool CaptionVertCenter() const { return FCaptionVertCenter; }
    void SetCaptionVertCenter(bool value);
    TplBtnFrameType FlatFrameType() const { return FFlatFrameType; }
    void SetFlatFrameType(TplBtnFrameType value);
    int RoundDiameter() const { return FRoundDiameter; }
    void SetRoundDiameter(int value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);

    // Clicks the button: ends the pressed look, hands ModalResult to its dialog, emits Clicked.
    void Click();
    bool Pressed() const { return FPressed; }

signals:
    void Clicked();
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool Rounded() const;
    void UpdateRegion();
    void DrawCaption(QPainter& painter, const TplBtnCaption& caption, int top, int offset);
    void DrawFrame(QPainter& painter);

    TplButtonStyle FButtonStyle = TplButtonStyle::bsNormal;
    bool FCancel = false;
    bool FGradation = true;
    QColor FGradBeginColor = Qt::white;
    QColor FGradEndColor{192, 192, 192};
    bool FHasFocus = true;
    int FModalResult = mrNone;
    TplBtnImage FImage;
    bool FDisableImage = false;
    TplBtnCaption FCaptionA;
    TplBtnCaption FCaptionB;
    int FCaptionLineSpace = 4;
    int FCaptionTop = 0;
    bool FCaptionVertCenter = true;
    TplBtnFrameType FFlatFrameType = TplBtnFrameType::bffFlat;
    int FRoundDiameter = 7;
    QColor FColor;
    bool FPressed = false;
    class QShortcut* FEscape = nullptr;
};
