#pragma once

// Reads the fields of one tour page in order. Every read names the page and the field in
// its error, so a fault in the tour file says where it is.

#include <QString>
#include <QStringList>

#include "tour/tour_stage.h"

#include <cstdint>

// An integer field: leading blanks, an optional sign, then decimal digits, or hexadecimal
// after "$" or "0x"; nothing else, and within 32 bits. Returns false otherwise.
bool parseTourInteger(const QString& field, std::int32_t& value);

// More answers than this to one question are refused.
inline constexpr std::int32_t kMaxTourAnswers = 20;

// The field that, at the end of a question's page, brings one explanation per answer.
inline constexpr char kTourExplanationMarker[] = "E";

// The most fields a page uses: title, text, question flag, question, answer count, the
// answers, correct answer, picture flag, picture file, action code, a free-gaze page's two,
// and the explanations' marker with one explanation per answer. Whatever follows on the
// line is never read, so it need not be split off either.
inline constexpr qsizetype kMaxTourPageFields = 12 + 2 * kMaxTourAnswers + 1;

// The longest field of each kind a page may hold, in characters. Each is several times the
// longest in the tours we ship (tour.dat and tour_en.dat, in brackets) and more than the
// field's box on the tour window can show, so an author never meets them; a longer field is
// refused, so that no page keeps the window laying out megabytes of text.
// The title line shows about 60 characters (41).
inline constexpr qsizetype kMaxTourTitleLength = 200;
// The text box shows about a thousand at once and scrolls for more (the whole text field
// 1269, its longest line 586).
inline constexpr qsizetype kMaxTourTextLength = 4000;
// The answer group's caption and its answers show about 45 (47 and 37).
inline constexpr qsizetype kMaxTourQuestionLength = 200;
inline constexpr qsizetype kMaxTourAnswerLength = 200;
// An answer's explanation, shown in the text's box after a check (249).
inline constexpr qsizetype kMaxTourExplanationLength = 1000;
// A path, not shown at all (24).
inline constexpr qsizetype kMaxTourFileNameLength = 1024;
// Flags, counts and codes, which in the shipped tours have one digit; the longest numbers
// there are, "-2147483648" and "0xFFFFFFFF", have 11 characters.
inline constexpr qsizetype kMaxTourNumberLength = 32;

class PageReader {
public:
    // pageNumber counts from 0, as the pages do; messages show it from 1.
    PageReader(const QStringList& fields, int pageNumber);

    // The next field; AppError when the line has no more or the field is longer than
    // maxLength characters.
    QString text(const char* what, qsizetype maxLength);
    // The next field as an integer; AppError when it is missing, too long or no integer.
    std::int32_t integer(const char* what);

    [[nodiscard]] int position() const { return cursor_; }

    // Whether the line has a field at the cursor.
    [[nodiscard]] bool hasMore() const { return cursor_ < fields_.size(); }
    // Takes the next field when it is exactly `literal`; leaves any other, of any length.
    bool takeLiteral(QLatin1String literal);

    // Refuses the field read last, naming it as the other errors do.
    [[noreturn]] void refuse(const QString& problem, const char* what) const;

private:
    // The field at the cursor, not yet taken; AppError when it is missing or too long.
    [[nodiscard]] const QString& next(const char* what, qsizetype maxLength) const;
    [[noreturn]] void fail(const QString& problem, const char* what) const;

    const QStringList& fields_;
    int pageNumber_;
    int cursor_ = 0;
};

// Receives a page's parts in the order they are read, so that whatever was read before a
// faulty field is already on display when the error ends the page.
class PageSink {
public:
    PageSink() = default;
    PageSink(const PageSink&) = delete;
    PageSink& operator=(const PageSink&) = delete;
    virtual ~PageSink() = default;

    virtual void title(const QString& text) = 0;
    virtual void textLines(const QStringList& lines) = 0;
    virtual void noQuestion() = 0;
    // The flag announced a question: comes before its fields are read, so a display can
    // clear the previous page's answers even when the question field itself is missing.
    virtual void questionFollows() {}
    virtual void question(const QString& text) = 0; // the answers follow one by one
    virtual void answer(const QString& text) = 0;
    virtual void correctAnswer(std::int32_t index) = 0;
    virtual void noPicture() = 0;
    virtual void picture(const QString& fileName) = 0;
    // A free-gaze page's fixation distance and deviation, just before its action code.
    virtual void freeGaze(const GazeStaging& /*gaze*/) {}
    // What the page says about each answer when it is checked, in the answers' order; an
    // empty text, or none at the end of the list, is an answer it says nothing about.
    // Comes before the action code, and only for a question that has explanations.
    virtual void explanations(const QStringList& /*texts*/) {}
    virtual void action(std::int32_t code) = 0;
};

// A free-gaze page's two fields after its code: F's distance in millimetres and the
// Hering-Hillebrand deviation in thousandths, within these bounds.
inline constexpr std::int32_t kMinTourFixationMm = 100;
inline constexpr std::int32_t kMaxTourFixationMm = 3000;
inline constexpr std::int32_t kMaxTourDeviationThousandths = 500;

// Walks the fields of one page: title, text, question flag ("0" for none; anything else
// brings question, answer count, answers and correct answer), picture flag ("1" brings a
// file name), action code; for the free-gaze codes F's distance and the deviation (see
// kMinTourFixationMm). On a question's page a field "E" may follow, and after it up to one
// explanation per answer. Other fields after these are ignored. Throws AppError
// naming the page and the field at the first missing, malformed or over-long one, and at a
// correct answer that is none of the answers, an action code that has no action or more
// explanations than answers. These are refused before the action reaches the sink, so a
// page that fails never runs its action.
void readTourPage(const QStringList& fields, int pageNumber, PageSink& sink);
