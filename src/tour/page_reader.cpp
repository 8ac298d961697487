#include "page_reader.h"

#include "comma_text.h"
#include "errors/app_error.h"
#include "page_actions.h"

#include <limits>
#include <optional>

namespace {

int digitOf(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

} // namespace

bool parseTourInteger(const QString& field, std::int32_t& value) {
    qsizetype i = 0;
    while (i < field.size() && field[i] == QLatin1Char(' ')) {
        ++i;
    }
    bool negative = false;
    if (i < field.size() && (field[i] == QLatin1Char('+') || field[i] == QLatin1Char('-'))) {
        negative = field[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < field.size() && field[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < field.size() && field[i] == QLatin1Char('0') &&
               (field[i + 1] == QLatin1Char('x') || field[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= field.size()) {
        return false;
    }
    std::int64_t magnitude = 0;
    for (; i < field.size(); ++i) {
        const int digit = digitOf(field[i]);
        if (digit < 0 || digit >= base) {
            return false;
        }
        magnitude = magnitude * base + digit;
        // Hexadecimal may spell a negative number as its 32-bit pattern ($FFFFFFFF is -1),
        // so tour files written with such codes still read.
        const std::int64_t limit = base == 16 ? 0xFFFFFFFFLL : std::int64_t{1} << 31;
        if (magnitude > limit) {
            return false;
        }
    }
    if (base == 16 && !negative) {
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        return true;
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue < std::numeric_limits<std::int32_t>::min() ||
        signedValue > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

PageReader::PageReader(const QStringList& fields, int pageNumber)
    : fields_(fields), pageNumber_(pageNumber) {}

void PageReader::refuse(const QString& problem, const char* what) const {
    const int field = cursor_ - 1;
    throw AppError(QStringLiteral("Tour page %1, field %2 (%3): %4")
                       .arg(pageNumber_ + 1)
                       .arg(field + 1)
                       .arg(QLatin1String(what), problem));
}

void PageReader::fail(const QString& problem, const char* what) const {
    throw AppError(QStringLiteral("Tour page %1, field %2 (%3): %4")
                       .arg(pageNumber_ + 1)
                       .arg(cursor_ + 1)
                       .arg(QLatin1String(what), problem));
}

const QString& PageReader::next(const char* what, qsizetype maxLength) const {
    if (cursor_ >= fields_.size()) {
        fail(QStringLiteral("the field is missing."), what);
    }
    const QString& field = fields_[cursor_];
    if (field.size() > maxLength) {
        fail(QStringLiteral("%1 characters are more than the field may have (%2).")
                 .arg(field.size())
                 .arg(maxLength),
             what);
    }
    return field;
}

QString PageReader::text(const char* what, qsizetype maxLength) {
    QString field = next(what, maxLength);
    ++cursor_;
    return field;
}

bool PageReader::takeLiteral(QLatin1String literal) {
    if (!hasMore() || fields_[cursor_] != literal) {
        return false;
    }
    ++cursor_;
    return true;
}

std::int32_t PageReader::integer(const char* what) {
    // The length is checked first, so the message below never quotes more than a few words.
    const QString& field = next(what, kMaxTourNumberLength);
    std::int32_t value = 0;
    if (!parseTourInteger(field, value)) {
        fail(QStringLiteral("'%1' is not a valid integer value.").arg(field), what);
    }
    ++cursor_;
    return value;
}

namespace {

// The explanations at the end of a question's page. They come last, after every field an
// older tour file has, so such a file reads as it always did (what it had after the action
// code was never read), and an author who leaves out the last ones shifts no other field.
std::optional<QStringList> readExplanations(PageReader& read, std::int32_t answerCount) {
    if (!read.takeLiteral(QLatin1String(kTourExplanationMarker))) {
        return std::nullopt;
    }
    QStringList texts;
    while (read.hasMore()) {
        texts << read.text("explanation", kMaxTourExplanationLength);
        if (texts.size() > answerCount) {
            read.refuse(QStringLiteral("%1 explanations are more than the question has answers "
                                       "(%2).")
                            .arg(texts.size())
                            .arg(answerCount),
                        "explanation");
        }
    }
    return texts;
}

// The question's fields, when the page has one: its text, the answers and the right one.
// Returns the number of answers; none for a page without a question.
std::optional<std::int32_t> readQuestion(PageReader& read, PageSink& sink) {
    if (read.text("question flag", kMaxTourNumberLength) == QLatin1String("0")) {
        sink.noQuestion();
        return std::nullopt;
    }
    sink.questionFollows();
    sink.question(read.text("question", kMaxTourQuestionLength));
    const std::int32_t count = read.integer("answer count");
    if (count < 0) {
        read.refuse(QStringLiteral("%1 is not a number of answers.").arg(count), "answer count");
    }
    // Every answer becomes a radio button: a question with thousands of them would keep
    // the program laying them out for minutes.
    if (count > kMaxTourAnswers) {
        read.refuse(QStringLiteral("%1 answers are more than a question may have (%2).")
                        .arg(count)
                        .arg(kMaxTourAnswers),
                    "answer count");
    }
    for (std::int32_t i = 0; i < count; ++i) {
        sink.answer(read.text("answer", kMaxTourAnswerLength));
    }
    // The answers count from 0, as in the shipped tours. A question without answers offers
    // nothing to choose, so its index names nothing and is not held against it.
    const std::int32_t correct = read.integer("correct answer");
    if (count > 0 && (correct < 0 || correct >= count)) {
        read.refuse(QStringLiteral("%1 does not name an answer: the question has %2, counted "
                                   "from 0.")
                        .arg(correct)
                        .arg(count),
                    "correct answer");
    }
    sink.correctAnswer(correct);
    return count;
}

void readPicture(PageReader& read, PageSink& sink) {
    if (read.text("picture flag", kMaxTourNumberLength) == QLatin1String("1")) {
        sink.picture(read.text("picture file", kMaxTourFileNameLength));
    } else {
        sink.noPicture();
    }
}

std::int32_t readActionCode(PageReader& read) {
    const std::int32_t code = read.integer("action code");
    if (pageAction(code) == nullptr) {
        read.refuse(QStringLiteral("%1 is not an action code (0 to %2).")
                        .arg(code)
                        .arg(kPageActionCount - 1),
                    "action code");
    }
    return code;
}

// A free-gaze page's F and deviation, which follow its action code.
GazeStaging readGazeStaging(PageReader& read) {
    const std::int32_t distance = read.integer("fixation distance");
    if (distance < kMinTourFixationMm || distance > kMaxTourFixationMm) {
        read.refuse(QStringLiteral("%1 mm is no fixation distance (%2 to %3 mm).")
                        .arg(distance)
                        .arg(kMinTourFixationMm)
                        .arg(kMaxTourFixationMm),
                    "fixation distance");
    }
    const std::int32_t deviation = read.integer("Hering-Hillebrand deviation");
    if (deviation < 0 || deviation > kMaxTourDeviationThousandths) {
        read.refuse(QStringLiteral("%1 is no deviation (0 to %2 thousandths).")
                        .arg(deviation)
                        .arg(kMaxTourDeviationThousandths),
                    "Hering-Hillebrand deviation");
    }
    return GazeStaging{static_cast<double>(distance), deviation / 1000.0};
}

} // namespace

void readTourPage(const QStringList& fields, int pageNumber, PageSink& sink) {
    PageReader read(fields, pageNumber);
    sink.title(read.text("title", kMaxTourTitleLength));
    sink.textLines(splitCommaText(read.text("text", kMaxTourTextLength)));
    const std::optional<std::int32_t> answerCount = readQuestion(read, sink);
    readPicture(read, sink);
    const std::int32_t code = readActionCode(read);
    const std::optional<GazeStaging> gaze =
        pageAction(code)->freeGaze ? std::optional(readGazeStaging(read)) : std::nullopt;
    const std::optional<QStringList> explanations =
        answerCount ? readExplanations(read, *answerCount) : std::nullopt;
    // The free gaze, the explanations and the action reach the sink once every field is
    // read: a refused explanation leaves the page's staging untouched.
    if (gaze) {
        sink.freeGaze(*gaze);
    }
    if (explanations) {
        sink.explanations(*explanations);
    }
    sink.action(code);
}
