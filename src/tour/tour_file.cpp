#include "tour_file.h"

#include "errors/app_error.h"
#include "files/regular_file.h"

#include <QFile>

#include <array>

namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Tour files are a few kilobytes; anything this large is not one.
constexpr qint64 kMaxTourBytes = 16LL * 1024 * 1024;

} // namespace

QString decodeWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text += (b >= 0x80 && b <= 0x9F) ? QChar(kHighControls[b - 0x80]) : QChar(b);
    }
    return text;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    const qsizetype end = [&] {
        const qsizetype nul = text.indexOf(QChar(0));
        return nul < 0 ? text.size() : nul;
    }();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < end) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < end && text[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            start = i + 1;
        }
        ++i;
    }
    if (start < end) {
        lines.append(text.mid(start, end - start));
    }
    return lines;
}

QStringList readTourLines(const QString& fileName) {
    ReadMessages messages;
    messages.tooLarge = QStringLiteral("The file %1 is too large for tour data.");
    return splitLines(decodeWindows1252(readRegularFile(fileName, kMaxTourBytes, messages)));
}

TourLoad takePages(QStringList& lines) {
    if (lines.isEmpty()) {
        return TourLoad::Empty;
    }
    if (lines.constFirst() != QLatin1String(kTourHeader)) {
        lines.clear();
        return TourLoad::WrongHeader;
    }
    lines.removeFirst();
    return lines.isEmpty() ? TourLoad::Empty : TourLoad::Pages;
}
