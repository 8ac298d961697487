#pragma once

// What each fuzz target does with one input. The fuzzers, the seed writer and
// tests/test_fuzz_regressions.cpp all go through these functions, so a saved input replays
// exactly as the fuzzer ran it.

#include "canvas/picture_file.h"
#include "errors/app_error.h"
#include "metafile/metafile.h"
#include "tour/comma_text.h"
#include "tour/page_reader.h"
#include "tour/tour_file.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

namespace fuzz {

// The picture formats the viewer reads through Qt's readers, in the order of the input's
// first byte (modulo their number); metafiles have a target of their own.
enum class PictureFormat : std::uint8_t { Bmp, Ico, Jpg };
inline constexpr std::array<const char*, 3> kPictureExtensions = {"bmp", "ico", "jpg"};

// The first byte picks the format, the rest is the file.
inline QByteArray pictureInput(PictureFormat format, const QByteArray& file) {
    return QByteArray(1, static_cast<char>(format)) + file;
}

// The picture the viewer would show for an input, or AppError. An empty input has no
// format and gives a null picture.
inline QImage decodePictureInput(const QByteArray& input) {
    if (input.isEmpty()) {
        return {};
    }
    const auto format = static_cast<std::uint8_t>(input[0]) % kPictureExtensions.size();
    const QString extension = QLatin1String(kPictureExtensions.at(format));
    return decodePicture(input.mid(1), extension, QStringLiteral("fuzz.") + extension);
}

// The picture a .wmf or .emf file renders to, at the program's own size limit, or AppError.
inline QImage renderMetafileInput(const QByteArray& input) {
    return renderMetafile(input, QStringLiteral("fuzz.wmf"));
}

// Counts what the pages deliver and keeps nothing else.
class TourTally final : public PageSink {
public:
    void title(const QString&) override { ++parts; }
    void textLines(const QStringList& lines) override { this->lines += lines.size(); }
    void noQuestion() override { ++parts; }
    void question(const QString&) override { ++questions; }
    void answer(const QString&) override { ++answers; }
    void correctAnswer(std::int32_t) override { ++parts; }
    void noPicture() override { ++parts; }
    void picture(const QString&) override { ++pictures; }
    void action(std::int32_t) override { ++pagesRead; }

    TourLoad load = TourLoad::Empty;
    int pages = 0;
    int pagesRead = 0; // pages that reached their action code
    int faultyPages = 0;
    qsizetype lines = 0;
    int questions = 0;
    int answers = 0;
    int pictures = 0;
    int parts = 0;
};

// Reads the bytes as the tour window does: decoded, split into lines, the header taken
// off, each page read on its own so that a faulty page does not end the tour.
inline void readTourInput(const QByteArray& input, TourTally& tally) {
    QStringList lines = splitLines(decodeWindows1252(input));
    tally.load = takePages(lines);
    tally.pages = static_cast<int>(lines.size());
    for (int page = 0; page < tally.pages; ++page) {
        try {
            readTourPage(splitCommaText(lines.at(page)), page, tally);
        } catch (const AppError&) {
            ++tally.faultyPages;
        }
    }
}

} // namespace fuzz
