/*
 * One table of Windows font names drives both the direct lookup and Qt's own substitution list.
 * The functions that build fonts register the substitutions first, so the order of calls does not
 * matter to callers. Fitting a heading is separate and works by measuring its text at falling
 * sizes.
 */
#include "controls/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

#include <algorithm>

namespace {

// A caption is not made smaller than this.
constexpr qreal kLeastLabelPoints = 6;

const QString kGothic = QStringLiteral("IPAPGothic");
const QString kFixedGothic = QStringLiteral("IPAGothic");
const QString kMincho = QStringLiteral("IPAPMincho");
const QString kFixedMincho = QStringLiteral("IPAMincho");

// The entries point at the family strings above, so those must live as long as the table.
struct Fallback {
    const char16_t* design;
    const QString* family;
};

// Full-width names are written as Windows spells them.
const Fallback kFallbacks[] = {
    {u"Tahoma", &kGothic},
    {u"MS UI Gothic", &kGothic},
    {u"MS PGothic", &kGothic},
    {u"ＭＳ Ｐゴシック", &kGothic},
    {u"MS Gothic", &kFixedGothic},
    {u"ＭＳ ゴシック", &kFixedGothic},
    {u"Meiryo", &kGothic},
    {u"メイリオ", &kGothic},
    {u"Meiryo UI", &kGothic},
    {u"MS PMincho", &kMincho},
    {u"ＭＳ Ｐ明朝", &kMincho},
    {u"MS Mincho", &kFixedMincho},
    {u"ＭＳ 明朝", &kFixedMincho},
};

} // namespace

QString FontFamilyFor(const QString& designFamily)
{
    for (const Fallback& f : kFallbacks) {
        // The whole name is compared without regard to case, so "meiryo ui" matches its own entry
        // and not "Meiryo".
        if (designFamily.compare(QString::fromUtf16(f.design), Qt::CaseInsensitive) == 0)
            return *f.family;
    }
    return designFamily;
}

QFont DesignFont(const QString& designFamily, double pointSize)
{
    InstallFontSubstitutes();
    QFont font(FontFamilyFor(designFamily));
    font.setPointSizeF(pointSize);
    return font;
}

QFont UIFont()
{
    InstallFontSubstitutes();
    QFont font = QApplication::font();
    // Without the font installed, the application's own family stays in use.
    if (QFontDatabase::families().contains(kGothic))
        font.setFamilies({kGothic});
    return font;
}

void InstallFontSubstitutes()
{
    static const bool done = [] {
        for (const Fallback& f : kFallbacks)
            QFont::insertSubstitution(QString::fromUtf16(f.design), *f.family);
        return true;
    }();
    Q_UNUSED(done);
}

void FitLabelFont(QLabel& label)
{
    // Starting from the parent's font, not the label's, lets a caption grow again when the label
    // is widened.
    QFont font = label.parentWidget() ? label.parentWidget()->font() : QApplication::font();
    const QStringList lines = label.text().split(QLatin1Char('\n'));
    // Both margins and two spare pixels come off: a contents width of 100 with margin 4 leaves 90.
    const int room = label.contentsRect().width() - 2 * label.margin() - 2;
    // From 9 points the sizes tried are 9, 8.5 and so on down to 6.5; if none fits, the last one
    // stays. A font sized in pixels reports -1 here and is used unchanged.
    for (qreal size = font.pointSizeF(); size > kLeastLabelPoints; size -= 0.5) {
        font.setPointSizeF(size);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest <= room)
            break;
    }
    label.setFont(font);
}
