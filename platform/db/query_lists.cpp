/*
 * Rewrites query text by copying the literal parts and putting the repeated template in place of
 * each placeholder. The search runs over the input, never over the result, so inserted text is not
 * expanded again.
 */
#include "platform/db/query_lists.h"

#include "platform/db/connection.h"

namespace db {

namespace {

// The position of the "}}" that closes a placeholder whose text starts at `from`; the item marks
// "{}" inside the template are passed over. -1 when there is none.
qsizetype PlaceholderEnd(const QString& text, qsizetype from)
{
    // In "n:, {}}}" the mark at 4 and 5 is skipped as a pair, so the end is found at 6. Without
    // the skip, the match at 5 would cut the template short.
    for (qsizetype i = from; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('{') && text[i + 1] == QLatin1Char('}'))
            ++i;
        else if (text[i] == QLatin1Char('}') && text[i + 1] == QLatin1Char('}'))
            return i;
    }
    return -1;
}

} // namespace

Status ExpandListPlaceholders(QString& text, const ListSource& source)
{
    static const QString open = QStringLiteral("{{");
    QString result;
    qsizetype from = 0;
    for (qsizetype start; (start = text.indexOf(open, from)) >= 0;) {
        const qsizetype end = PlaceholderEnd(text, start + open.size());
        if (end < 0)
            return Status::failure(QStringLiteral("unclosed list placeholder"));
        const QString placeholder = text.mid(start + open.size(), end - start - open.size());
        // Only the first colon separates, so the template may contain colons itself.
        const qsizetype colon = placeholder.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return Status::failure(QStringLiteral("list placeholder without template: {{%1}}").arg(placeholder));
        const QString name = placeholder.left(colon).trimmed();
        const QString templ = placeholder.mid(colon + 1);
        QStringList items;
        if (Status s = source(name, items); !s)
            return s;
        result += text.mid(from, start - from);
        for (const QString& item : items) {
            // One bad item fails the whole call, and text keeps its old content because it is
            // assigned only at the end.
            if (!IsSafeIdentifier(item))
                return Status::failure(QStringLiteral("list %1: unusable item %2").arg(name, item));
            // A fresh copy for each item, since replace changes the string in place and would use
            // up the "{}" marks.
            QString piece = templ;
            result += piece.replace(QStringLiteral("{}"), QuoteId(item));
        }
        from = end + 2;
    }
    result += text.mid(from);
    text = result;
    return Status::success();
}

} // namespace db
