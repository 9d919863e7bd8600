/*
 * Turns Qt's own texts and formats Japanese through an environment variable, the default locale
 * and a translator with a fallback context.
 */
#include "core/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's translation of the file type names came under the file dialog's context; the icon
// provider asks under its own.
class TQtJapanese : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        const QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        // An empty result is how QTranslator reports an unknown text; only then, and only for this
        // context, is the second lookup made.
        if (text.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0)
            return QTranslator::translate("QFileDialog", sourceText, nullptr, n);
        return text;
    }
};

} // namespace

void UseJapaneseFormats()
{
    qputenv("LC_TIME", "ja_JP.UTF-8");
}

void LoadQtTranslations(QCoreApplication& app)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    // The application owns the translator as its parent; one that loads nothing is deleted at
    // once.
    auto* qt = new TQtJapanese(&app);
    if (qt->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
    else
        delete qt;
}
