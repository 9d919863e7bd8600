/*
 * Paints a push button by hand and turns mouse, Enter and Escape input into one Click. The setters
 * of the look store a value and call update(), so a change shows at the next paintEvent, which
 * lays down background, picture, captions, frame and focus mark in that order. The rounded styles
 * also clip the widget with a mask that UpdateRegion rebuilds when style, diameter or size
 * changes. FPressed links a mouse press to its release. FHasFocus is a setting that permits focus
 * and the pressed look, while Qt's hasFocus() tells whether the button holds the focus now.
 */
#include "controls/image_button.h"

#include "controls/fonts.h"
#include "controls/key_filter.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QShortcut>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

// Halving the mean and adding 120 squeezes the range to 120 (black) up to 247 (white), so the
// picture turns pale. Alpha is copied, so see-through parts stay see-through.
QImage GrayedImage(const QImage& image)
{
    // The loop reads each scan line as QRgb, which needs 32-bit pixels with unpremultiplied alpha.
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int v = (qRed(line[x]) + qGreen(line[x]) + qBlue(line[x])) / 3 / 2 + 120;
            line[x] = qRgba(v, v, v, qAlpha(line[x]));
        }
    }
    return grey;
}

// Interpolates each channel in integers, so that row 0 is exactly begin and row height - 1 exactly
// end. From 255 to 192 over 26 rows, row 10 gets 255 + 10 * -63 / 25 = 230.
QColor GradientColor(const QColor& begin, const QColor& end, int y, int height)
{
    // A single row would divide by zero below.
    if (height <= 1)
        return begin;
    const auto channel = [&](int b, int e) { return b + y * (e - b) / (height - 1); };
    return QColor(channel(begin.red(), end.red()), channel(begin.green(), end.green()), channel(begin.blue(), end.blue()));
}

// The gaps add up to spare exactly: 11 over 3 gives 4, 4, 3. A text wider than its space makes
// spare negative, and -7 over 3 gives -3, -2, -2, which pushes the characters together.
QList<int> EvenGaps(int spare, int gaps)
{
    QList<int> result;
    if (gaps <= 0)
        return result;
    const int each = spare / gaps;
    int rest = spare % gaps;
    for (int i = 0; i < gaps; ++i) {
        int gap = each;
        if (rest > 0) {
            ++gap;
            --rest;
        } else if (rest < 0) {
            --gap;
            ++rest;
        }
        result << gap;
    }
    return result;
}

TplButton::TplButton(QWidget* parent) : QWidget(parent), FColor(palette().color(QPalette::Button))
{
    setFont(UIFont());
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    resize(75, 26);
}

bool TplButton::Rounded() const
{
    return FButtonStyle == TplButtonStyle::bsRoundRect || FButtonStyle == TplButtonStyle::bsRoundRectNoFrame;
}

// The mask cuts the corners off, for painting and for mouse hits alike. It has a fixed size, so
// resizeEvent must call this again.
void TplButton::UpdateRegion()
{
    if (!Rounded()) {
        clearMask();
        return;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width() + 1, height() + 1), FRoundDiameter / 2.0, FRoundDiameter / 2.0);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void TplButton::SetButtonStyle(TplButtonStyle value)
{
    FButtonStyle = value;
    UpdateRegion();
    update();
}

// The old shortcut goes first: two shortcuts on one key in a window are ambiguous to Qt, and
// neither would emit activated. With the window context Escape works while another widget of the
// window has the focus.
void TplButton::SetCancel(bool value)
{
    FCancel = value;
    delete FEscape;
    FEscape = nullptr;
    if (value) {
        FEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        FEscape->setContext(Qt::WindowShortcut);
        connect(FEscape, &QShortcut::activated, this, [this] {
            if (FHasFocus && isEnabled())
                Click();
        });
    }
}

void TplButton::SetGradation(bool value)
{
    FGradation = value;
    update();
}

void TplButton::SetGradBeginColor(const QColor& value)
{
    FGradBeginColor = value;
    update();
}

void TplButton::SetGradEndColor(const QColor& value)
{
    FGradEndColor = value;
    update();
}

// With false the button gets no focus, ignores Enter and Escape and shows no pressed look, but a
// mouse click still reaches Click.
void TplButton::SetHasFocus(bool value)
{
    FHasFocus = value;
    setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

// Centring is dropped when a position differs from the stored one, even if the new value asks for
// centring: from Left 10, passing Left 20 with HorzCenter true stores false. To centre, pass the
// stored Left unchanged.
void TplButton::SetImage(const TplBtnImage& value)
{
    TplBtnImage image = value;
    if (value.Left != FImage.Left)
        image.HorzCenter = false;
    if (value.Top != FImage.Top)
        image.VertCenter = false;
    FImage = image;
    update();
}

void TplButton::SetDisableImage(bool value)
{
    FDisableImage = value;
    update();
}

void TplButton::SetCaptionA(const TplBtnCaption& value)
{
    FCaptionA = value;
    update();
}

void TplButton::SetCaptionB(const TplBtnCaption& value)
{
    FCaptionB = value;
    update();
}

void TplButton::SetCaptionLineSpace(int value)
{
    FCaptionLineSpace = value;
    update();
}

void TplButton::SetCaptionTop(int value)
{
    // Centring has to go off as well, or the next paintEvent would overwrite this value.
    FCaptionTop = value;
    FCaptionVertCenter = false;
    update();
}

void TplButton::SetCaptionVertCenter(bool value)
{
    FCaptionVertCenter = value;
    update();
}

void TplButton::SetFlatFrameType(TplBtnFrameType value)
{
    FFlatFrameType = value;
    update();
}

void TplButton::SetRoundDiameter(int value)
{
    FRoundDiameter = value;
    UpdateRegion();
    update();
}

void TplButton::SetColor(const QColor& value)
{
    FColor = value;
    update();
}

void TplButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int h = height();
    if (FGradation) {
        // A filled row is the same pixels as a drawn line and costs a fraction of it.
        for (int y = 0; y < h; ++y)
            painter.fillRect(0, y, width(), 1, GradientColor(FGradBeginColor, FGradEndColor, y, h));
    } else {
        painter.fillRect(rect(), FColor);
    }

    const int offset = FPressed && FHasFocus ? 1 : 0;
    const bool greyed = !isEnabled() && (FHasFocus || FDisableImage);
    if (FImage.Visible && !FImage.Picture.isNull()) {
        QPixmap picture = FImage.Picture;
        // The colour key is applied before greying, since greying maps different colours to the
        // same grey and the key would then match more pixels.
        if (FImage.TransParent) {
            const QImage image = picture.toImage();
            picture.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, image.height() - 1))));
        }
        if (greyed)
            picture = QPixmap::fromImage(GrayedImage(picture.toImage()));
        const int top = FImage.VertCenter ? (h - picture.height()) / 2 : FImage.Top;
        const int left = FImage.HorzCenter ? (width() - picture.width()) / 2 : FImage.Left;
        painter.drawPixmap(left + offset, top + offset, picture);
    }

    const QFontMetrics metrics(font());
    const int heightA = metrics.height();
    int topA = FCaptionTop;
    // With h 60, line height 15 and line space 4, two lines start at (60 - 30 - 4) / 2 = 13 and 13
    // + 15 + 4 = 32; caption A alone starts at 22 + 1 = 23. The result is stored, so CaptionTop()
    // reports the last painted position.
    if (FCaptionVertCenter) {
        topA = FCaptionB.Caption.isEmpty() ? (h - heightA) / 2 + 1 : (h - 2 * heightA - FCaptionLineSpace) / 2;
        FCaptionTop = topA;
    }
    // Without caption A, caption B takes the place of a single line instead of the second one.
    const int topB = FCaptionA.Caption.isEmpty() ? (FCaptionVertCenter ? (h - metrics.height()) / 2 : FCaptionTop)
                                                 : topA + heightA + FCaptionLineSpace;
    DrawCaption(painter, FCaptionA, topA, offset);
    DrawCaption(painter, FCaptionB, topB, offset);
    DrawFrame(painter);

    if (hasFocus() && FHasFocus) {
        if (Rounded()) {
            QPen pen(QColor(32, 32, 32), 1, Qt::DotLine);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRect(2, 2, width() - 5, height() - 5), (FRoundDiameter - 2) / 2.0, (FRoundDiameter - 2) / 2.0);
        } else {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect().adjusted(2, 2, -2, -2);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

void TplButton::DrawCaption(QPainter& painter, const TplBtnCaption& caption, int top, int offset)
{
    if (caption.Caption.isEmpty())
        return;
    const QFontMetrics metrics(font());
    const bool greyed = !isEnabled() && (FHasFocus || FDisableImage);
    // The meaning of x follows align: the left edge, the right edge or the middle of the text. The
    // box is as wide as the button and is shifted to fit. Greyed text is a light copy one pixel
    // down and right under a dark one.
    const auto draw = [&](int x, int y, const QString& text, int align) {
        const QRect box(align == Qt::AlignLeft ? x : align == Qt::AlignRight ? x - width() : x - width() / 2, y, width(),
                        metrics.height());
        if (greyed) {
            painter.setPen(palette().color(QPalette::Light));
            painter.drawText(box.translated(1, 1), align | Qt::AlignTop, text);
            painter.setPen(palette().color(QPalette::Dark));
        } else {
            painter.setPen(palette().color(QPalette::ButtonText));
        }
        painter.drawText(box, align | Qt::AlignTop, text);
    };
    const int y = top + offset;
    TplBtnAlignment alignment = caption.Alignment;
    // Fewer than two characters leave no gap to spread.
    if (alignment == TplBtnAlignment::taEven && caption.Caption.size() < 2)
        alignment = TplBtnAlignment::taCenter;
    switch (alignment) {
    case TplBtnAlignment::taLeft: draw(caption.Left + 2 + offset, y, caption.Caption, Qt::AlignLeft); break;
    case TplBtnAlignment::taRight: draw(width() - caption.Right - 2 + offset, y, caption.Caption, Qt::AlignRight); break;
    case TplBtnAlignment::taCenter: draw(width() / 2 + offset, y, caption.Caption, Qt::AlignHCenter); break;
    case TplBtnAlignment::taEven: {
        // Two pixels stay free at each side besides the caption's margins. With width 75, no
        // margins and four characters of 10 pixels, 71 - 40 = 31 spare pixels give gaps of 11, 10,
        // 10, so the characters start at 2, 23, 43 and 63 and end at 73.
        const int spread = width() - caption.Right - caption.Left - 4;
        const QList<int> gaps = EvenGaps(spread - metrics.horizontalAdvance(caption.Caption), int(caption.Caption.size()) - 1);
        int x = caption.Left + 2 + offset;
        for (qsizetype i = 0; i < caption.Caption.size(); ++i) {
            const QString ch(caption.Caption[i]);
            draw(x, y, ch, Qt::AlignLeft);
            x += metrics.horizontalAdvance(ch) + (i < gaps.size() ? gaps[i] : 0);
        }
        break;
    }
    }
}

// Runs after the content is painted, so it draws outlines and fills nothing. The rectangles are
// one pixel smaller because a pen outline reaches one pixel past the right and bottom of its
// rectangle. The two styles without a frame fall to default.
void TplButton::DrawFrame(QPainter& painter)
{
    const QRect r = rect();
    switch (FButtonStyle) {
    case TplButtonStyle::bsNormal:
        if (FPressed && FHasFocus) {
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            painter.setPen(QColor(128, 128, 128));
            painter.drawRect(r.adjusted(1, 1, -2, -2));
        } else {
            qDrawShadePanel(&painter, r, palette(), false, 2);
        }
        break;
    case TplButtonStyle::bsFlat:
        if (FFlatFrameType == TplBtnFrameType::bffEtched)
            qDrawShadeRect(&painter, r, palette(), true, 1);
        else
            qDrawShadeRect(&painter, r, palette(), false, 1, FFlatFrameType == TplBtnFrameType::bffBump ? 1 : 0);
        break;
    case TplButtonStyle::bsRoundRect:
        painter.setPen(QPen(QColor(117, 117, 117), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(r.adjusted(0, 0, -1, -1), FRoundDiameter / 2.0, FRoundDiameter / 2.0);
        break;
    default:
        break;
    }
}

void TplButton::Click()
{
    FPressed = false;
    // The dialog is finished before Clicked is emitted, so a handler finds its result already set.
    // With mrNone the dialog stays open.
    if (auto* dialog = qobject_cast<QDialog*>(window()); dialog && FModalResult != mrNone)
        dialog->done(FModalResult);
    // A handler may close the window that holds the button and delete it: the button then
    // touches nothing of itself any more.
    const QPointer<TplButton> self(this);
    emit Clicked();
    if (self)
        update();
}

void TplButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (FHasFocus)
        setFocus(Qt::MouseFocusReason);
    FPressed = true;
    update();
}

// FPressed is cleared by the release of whichever button: a right release during a left press
// cancels the click, as does letting go outside the button. Click comes last because its handler
// may delete the button.
void TplButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = FPressed;
    FPressed = false;
    update();
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
}

void TplButton::keyPressEvent(QKeyEvent* event)
{
    if (IsEnterKey(*event) && event->modifiers() == Qt::NoModifier && FHasFocus) {
        Click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TplButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit MouseEnter();
}

void TplButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // A release that follows the leave no longer clicks.
    FPressed = false;
    emit MouseLeave();
    update();
}

void TplButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateRegion();
}

void TplButton::changeEvent(QEvent* event)
{
    // The greyed look is worked out from isEnabled() while painting, so a change of state needs a
    // repaint.
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}
