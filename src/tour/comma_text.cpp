#include "comma_text.h"

namespace {

bool isWhite(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 32;
}

} // namespace

QStringList splitCommaText(const QString& text) {
    QStringList fields;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skipWhite = [&] {
        while (i < n && isWhite(text[i])) {
            ++i;
        }
    };
    skipWhite();
    while (i < n) {
        QString field;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i; // the closing quote
                    break;
                }
                field += text[i];
                ++i;
            }
            // A quote that is never closed runs to the end of the text, keeping all of it.
        } else {
            const qsizetype start = i;
            while (i < n && !isWhite(text[i]) && text[i] != QLatin1Char(',')) {
                ++i;
            }
            field = text.mid(start, i - start);
        }
        fields.append(field);
        skipWhite();
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            skipWhite();
        }
    }
    return fields;
}
