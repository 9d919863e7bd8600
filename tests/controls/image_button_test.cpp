/*
 * Checks a picture button from its colour and spacing arithmetic up to its behaviour in a live
 * window. The painted gradient is compared with the same GradientColor that the first test pins to
 * fixed values. The click tests need a shown, active window, because focus and key presses depend
 * on it.
 */
#include "controls/image_button.h"
#include "qt_print.h"
#include "widget_helpers.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QSignalSpy>

TEST(ImageButton, PictureGradientAndSpacing)
{
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 255, 255));
    image.setPixel(1, 0, qRgb(0, 0, 0));
    const QImage grey = GrayedImage(image);
    EXPECT_EQ(QColor(grey.pixel(0, 0)), QColor(247, 247, 247));
    EXPECT_EQ(QColor(grey.pixel(1, 0)), QColor(120, 120, 120));

    // The last two arguments are a step and the number of steps, so the end colour belongs to step
    // count - 1. Step 1 of 4 is a third of the way, 100 / 3 = 33, and a single step yields the
    // start colour.
    EXPECT_EQ(GradientColor(Qt::white, QColor(192, 192, 192), 0, 1), QColor(Qt::white));
    EXPECT_EQ(GradientColor(Qt::white, QColor(192, 192, 192), 25, 26), QColor(192, 192, 192));
    EXPECT_EQ(GradientColor(QColor(0, 0, 0), QColor(100, 100, 100), 1, 4), QColor(33, 33, 33));

    // The gaps add up to the total and the first one takes the odd pixel: 11 gives 6 + 5, and -7
    // gives -4 + -3.
    EXPECT_EQ(EvenGaps(11, 2), (QList<int>{6, 5}));
    EXPECT_EQ(EvenGaps(-7, 2), (QList<int>{-4, -3}));
}

TEST(ImageButton, TheGradientFillsEveryRowToTheLastColumn)
{
    TplButton button;
    button.SetButtonStyle(TplButtonStyle::bsFlatNoFrame);
    button.SetGradBeginColor(QColor(255, 255, 255));
    button.SetGradEndColor(QColor(40, 80, 120));
    button.resize(37, 23);
    const QImage image = button.grab().toImage();
    ASSERT_EQ(image.size(), QSize(37, 23));
    for (int y = 0; y < image.height(); ++y) {
        const QColor expected = GradientColor(QColor(255, 255, 255), QColor(40, 80, 120), y, image.height());
        for (int x : {0, 18, image.width() - 1})
            ASSERT_EQ(QColor(image.pixel(x, y)), expected) << "x " << x << ", y " << y;
    }
}

TEST(ImageButton, ClicksHandTheModalResultToTheDialog)
{
    QDialog dialog;
    auto* ok = new TplButton(&dialog);
    ok->SetModalResult(mrOk);
    auto* cancel = new TplButton(&dialog);
    cancel->move(0, 40);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    ShowActive(dialog);
    QSignalSpy clicked(ok, &TplButton::Clicked);

    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(dialog.result(), int(mrOk));

    ShowActive(dialog);
    ok->setFocus();
    // Escape goes to ok, yet the result is that of the button marked with SetCancel.
    QTest::keyClick(ok, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), int(mrCancel));

    ShowActive(dialog);
    ok->setFocus();
    PressEnter(ok);
    EXPECT_EQ(clicked.count(), 2);
}

TEST(ImageButton, WithoutFocusAndRoundedRegions)
{
    QWidget window;
    auto* button = new TplButton(&window);
    button->SetHasFocus(false);
    ShowActive(window);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(button->hasFocus());

    button->SetButtonStyle(TplButtonStyle::bsRoundRect);
    EXPECT_FALSE(button->mask().isEmpty());
    button->SetButtonStyle(TplButtonStyle::bsNormal);
    EXPECT_TRUE(button->mask().isEmpty());

    // Setting a top by hand switches centring off. With centring on again, grab() forces a paint,
    // so a top worked out while drawing has replaced the 3 before it is read.
    button->SetCaptionTop(3);
    EXPECT_FALSE(button->CaptionVertCenter());
    button->SetCaptionVertCenter(true);
    button->grab();
    EXPECT_NE(button->CaptionTop(), 3);
}
