#include "controls/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace {

const QString kGothic = QStringLiteral("IPAPGothic");
const QString kFixedGothic = QStringLiteral("IPAGothic");
const QString kMincho = QStringLiteral("IPAPMincho");
const QString kFixedMincho = QStringLiteral("IPAMincho");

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
