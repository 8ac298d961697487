/*
 * Checks the path a guided tour takes from raw bytes to page contents: Windows-1252 decoding,
 * cutting into lines, the header check, splitting a line into fields and reading those fields into
 * calls on a page sink. The splitting and number tests feed small inputs to one function each,
 * while the page tests chain the field splitter and the page reader and compare the recorded
 * calls, in order, with an expected log. Because the reader delivers parts as it goes, the log
 * also pins what had already arrived when an error ended the reading. The last two tests open
 * files, one of them the tour shipped with the program.
 */
#include "canvas/picture_file.h"
#include "errors/app_error.h"
#include "tour/comma_text.h"
#include "tour/page_reader.h"
#include "tour/tour_file.h"

#include <QtTest>

namespace {

// Writes down what a page reading delivers, in order.
class RecordingSink final : public PageSink {
public:
    void title(const QString& text) override { log << QStringLiteral("title:") + text; }
    void textLines(const QStringList& lines) override {
        // Text lines are joined with a bar so that empty ones stay visible: the lines a, empty, b
        // are logged as "text:a||b".
        log << QStringLiteral("text:") + lines.join(QLatin1Char('|'));
    }
    void noQuestion() override { log << QStringLiteral("no question"); }
    void question(const QString& text) override { log << QStringLiteral("question:") + text; }
    void answer(const QString& text) override { log << QStringLiteral("answer:") + text; }
    void correctAnswer(std::int32_t index) override {
        log << QStringLiteral("correct:%1").arg(index);
    }
    void noPicture() override { log << QStringLiteral("no picture"); }
    void picture(const QString& fileName) override { log << QStringLiteral("picture:") + fileName; }
    void explanations(const QStringList& texts) override {
        log << QStringLiteral("explanations:") + texts.join(QLatin1Char('|'));
    }
    void action(std::int32_t code) override { log << QStringLiteral("action:%1").arg(code); }
    // One entry per call, a fixed prefix and then the value. The shipped-tour test cuts the
    // prefixes off by length, 7 characters for "action:" and 8 for "correct:" and "picture:", so a
    // renamed prefix needs those numbers changed too.
    QStringList log;
};

} // namespace

class TourDataTest : public QObject {
    Q_OBJECT
private slots:
    // Pairs of a text and the fields it must split into. QtTest runs the slot of the same name
    // without "_data" once for each row.
    void splitsCommaText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("commas") << "a,b,c" << QStringList{"a", "b", "c"};
        QTest::newRow("white space separates") << "a b\t c" << QStringList{"a", "b", "c"};
        // Control characters count as white space too: the two blanks, the character 1 and the
        // blank after it are all skipped before the field.
        QTest::newRow("leading white space") << "  \x01 a" << QStringList{"a"};
        QTest::newRow("comma with blanks around") << "a , b" << QStringList{"a", "b"};
        // White space next to a comma belongs to that comma, so "a , b" gives two fields, but two
        // commas always enclose a field, even an empty one.
        QTest::newRow("two commas: empty field") << "a,,b" << QStringList{"a", "", "b"};
        QTest::newRow("blank between commas") << "a, ,b" << QStringList{"a", "", "b"};
        QTest::newRow("leading comma") << ",a" << QStringList{"", "a"};
        // The two ends of a text differ: a leading comma makes an empty first field, a trailing
        // one makes no last field.
        QTest::newRow("trailing comma adds nothing") << "a,b," << QStringList{"a", "b"};
        QTest::newRow("empty text") << "" << QStringList{};
        QTest::newRow("only blanks") << "   " << QStringList{};
        QTest::newRow("quoted with comma and blank") << "\"x, y\",z" << QStringList{"x, y", "z"};
        // Inside quotes a doubled quote stands for one: the text "say ""hi""" with its outer
        // quotes becomes say "hi".
        QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\"" << QStringList{"say \"hi\""};
        QTest::newRow("empty quotes") << "\"\",a" << QStringList{"", "a"};
        // A quote opens a quoted field only as its first character. Here it comes after the a, so
        // it is kept as an ordinary character and the blank still separates.
        QTest::newRow("quote inside a plain field") << "a\"b c" << QStringList{"a\"b", "c"};
        // The no-break space, 0xA0, must stay inside its field. Qt counts it as a space, so a
        // splitter built on QChar::isSpace would lose it.
        QTest::newRow("characters 128 to 255")
            << QString::fromLatin1("\xe4\xdf,\xa0\xff")
            << QStringList{QString::fromLatin1("\xe4\xdf"), QString::fromLatin1("\xa0\xff")};
        QTest::newRow("unterminated quote runs to the end") << "a,\"b c" << QStringList{"a", "b c"};
        // A page's text is comma text inside a comma-text field. This first split removes the
        // outer quotes and halves the inner ones; splitting the result again gives the three lines
        // Erste Zeile, an empty one and Dritte.
        QTest::newRow("text field of a page") << "\"\"\"Erste Zeile\"\",,\"\"Dritte\"\"\""
                                              << QStringList{"\"Erste Zeile\",,\"Dritte\""};
    }
    void splitsCommaText() {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        QCOMPARE(splitCommaText(text), fields);
    }

    void splitsLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("LF, final end adds nothing") << "a\nb\n" << QStringList{"a", "b"};
        QTest::newRow("CR") << "a\rb\r" << QStringList{"a", "b"};
        // CR LF is one line end, so the LF after it is a second one and leaves an empty line
        // between a and b.
        QTest::newRow("mixed") << "a\r\n\nb\rc" << QStringList{"a", "", "b", "c"};
        QTest::newRow("LF CR is two ends") << "a\n\rb" << QStringList{"a", "", "b"};
        // The cut comes at the NUL, in the middle of the second line: b is still delivered, c and
        // d are dropped.
        QTest::newRow("NUL ends the text")
            << QStringLiteral("a\nb") + QChar(0) + QStringLiteral("c\nd") << QStringList{"a", "b"};
        QTest::newRow("empty") << "" << QStringList{};
        // A line end closes a line even when nothing stands before it, so this gives one empty
        // line where the empty text gives none.
        QTest::newRow("one line end") << "\r\n" << QStringList{""};
    }
    void splitsLines() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(splitLines(text), lines);
    }

    // Decodes all 256 byte values in ascending order, so that the index of a character in the
    // result is the byte it came from.
    void decodesWindows1252() {
        QByteArray all;
        for (int b = 0; b < 256; ++b) {
            all.append(static_cast<char>(b));
        }
        const QString text = decodeWindows1252(all);
        // One character for each byte, the NUL at index 0 included; the lookups by index below
        // depend on this.
        QCOMPARE(text.size(), 256);
        QCOMPARE(text[0x41], QChar(u'A'));
        // From 0x80 to 0x9F Windows-1252 has printable characters where Latin-1 has control codes,
        // so these lines fail if the bytes are decoded as Latin-1. From 0xA0 up the two agree.
        QCOMPARE(text[0x80], QChar(u'€'));
        QCOMPARE(text[0x84], QChar(u'„'));
        QCOMPARE(text[0x93], QChar(u'“'));
        QCOMPARE(text[0x96], QChar(u'–'));
        QCOMPARE(text[0x9F], QChar(u'Ÿ'));
        QCOMPARE(text[0x81], QChar(0x81)); // undefined in the code page
        QCOMPARE(text[0xE4], QChar(u'ä'));
        QCOMPARE(text[0xDF], QChar(u'ß'));
        QCOMPARE(text[0xFF], QChar(u'ÿ'));
    }

    void integers_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << "12" << true << 12;
        // Blanks are accepted before a number but not after it, see "trailing blank" below.
        QTest::newRow("leading blanks") << "  7" << true << 7;
        QTest::newRow("plus") << "+3" << true << 3;
        QTest::newRow("minus") << "-1" << true << -1;
        QTest::newRow("dollar hex") << "$1F" << true << 31;
        QTest::newRow("0x hex") << "0x1f" << true << 31;
        QTest::newRow("negative hex") << "-$10" << true << -16;
        // Hex digits may fill all 32 bits and are then read as two's complement, so $FFFFFFFF is
        // -1. Decimal numbers must fit the signed range, so 2147483648 is refused.
        QTest::newRow("hex all ones") << "$FFFFFFFF" << true << -1;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // Written as a difference because 2147483648 does not fit an int, and the value has to
        // match the int column.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blank") << " " << false << 0;
        QTest::newRow("trailing blank") << "1 " << false << 0;
        QTest::newRow("letters after digits") << "12a" << false << 0;
        QTest::newRow("fraction") << "1.5" << false << 0;
        QTest::newRow("beyond 32 bits") << "2147483648" << false << 0;
        QTest::newRow("hex beyond 32 bits") << "$100000000" << false << 0;
        QTest::newRow("prefix only") << "0x" << false << 0;
        QTest::newRow("two signs") << "--1" << false << 0;
        QTest::newRow("word") << "eins" << false << 0;
    }
    void integers() {
        QFETCH(QString, field);
        QFETCH(bool, valid);
        QFETCH(int, value);
        std::int32_t parsed = 0;
        QCOMPARE(parseTourInteger(field, parsed), valid);
        // The parsed value is compared only on success; what a failed parse leaves in it is not
        // laid down here.
        if (valid) {
            QCOMPARE(parsed, value);
        }
    }

    // Every page layout, as the reading delivers it, or the error it ends with.
    void pageLayouts_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("error");
        // The shortest page: title, text, question flag, picture flag, action code. A flag other
        // than 0 inserts further fields after it and so shifts all that follow.
        QTest::newRow("five fields") << "Titel,\"\"\"Zeile eins\"\",zwei\",0,0,3"
                                     << QStringList{"title:Titel", "text:Zeile eins|zwei",
                                                    "no question", "no picture", "action:3"}
                                     << "";
        QTest::newRow("picture") << "T,x,0,1,tour/bild.jpg,7"
                                 << QStringList{"title:T", "text:x", "no question",
                                                "picture:tour/bild.jpg", "action:7"}
                                 << "";
        // The question flag 1 brings in the question, the answer count 2, two answers and the
        // correct answer's index. That index counts from 0, so 1 means "Nein". Then come the
        // picture flag 0 and the action code 4.
        QTest::newRow("question") << "T,x,1,\"Was gilt?\",2,\"Ja\",\"Nein\",1,0,4"
                                  << QStringList{"title:T",    "text:x",      "question:Was gilt?",
                                                 "answer:Ja",  "answer:Nein", "correct:1",
                                                 "no picture", "action:4"}
                                  << "";
        QTest::newRow("question and picture")
            << "T,x,1,F,1,A,0,1,p.bmp,2"
            << QStringList{"title:T",   "text:x",        "question:F", "answer:A",
                           "correct:0", "picture:p.bmp", "action:2"}
            << "";
        // The flag is compared as text, not parsed as a number, so "ja" asks. The index -1 is
        // passed on unchanged: the reader does not check it against the answers.
        QTest::newRow("any flag but 0 asks")
            << "T,x,ja,F,0,-1,0,5" << QStringList{"title:T",    "text:x",     "question:F",
                                                  "correct:-1", "no picture", "action:5"}
            << "";
        QTest::newRow("answer count 0")
            << "T,x,1,F,0,0,0,1"
            << QStringList{"title:T", "text:x", "question:F", "correct:0", "no picture", "action:1"}
            << "";
        // The flags decide where the action code stands, not the number of fields: both are 0, so
        // field 5 is the code and the seven after it are ignored.
        QTest::newRow("12 fields read as 5")
            << "T,x,0,0,6,a,b,c,d,e,f,g"
            << QStringList{"title:T", "text:x", "no question", "no picture", "action:6"} << "";
        QTest::newRow("empty text line")
            << "T,\"a,,b\",0,0,0"
            << QStringList{"title:T", "text:a||b", "no question", "no picture", "action:0"} << "";
        // An empty line splits into no fields at all, so the title is already missing and the sink
        // gets no call.
        QTest::newRow("an empty line")
            << "" << QStringList{} << "Tour page 3, field 1 (title): the field is missing.";
        QTest::newRow("unterminated quote")
            << "T,x,0,0,\"1"
            << QStringList{"title:T", "text:x", "no question", "no picture", "action:1"} << "";
        // The four earlier parts reach the sink before the missing field is noticed. A sink must
        // therefore cope with a page that breaks off midway.
        QTest::newRow("action code missing")
            << "T,x,0,0" << QStringList{"title:T", "text:x", "no question", "no picture"}
            << "Tour page 3, field 5 (action code): the field is missing.";
        QTest::newRow("action code not a number")
            << "T,x,0,0,drei" << QStringList{"title:T", "text:x", "no question", "no picture"}
            << "Tour page 3, field 5 (action code): 'drei' is not a valid integer value.";
        QTest::newRow("answer count not a number")
            << "T,x,1,F,zwei,A,B,0,0,1" << QStringList{"title:T", "text:x", "question:F"}
            << "Tour page 3, field 5 (answer count): 'zwei' is not a valid integer value.";
        // The empty field between two commas is present, so the complaint is about its value and
        // not about a missing field.
        QTest::newRow("correct answer empty")
            << "T,x,1,F,1,A,,0,1" << QStringList{"title:T", "text:x", "question:F", "answer:A"}
            << "Tour page 3, field 7 (correct answer): '' is not a valid integer value.";
        // Refused before a single answer is read, without room made for two billion.
        QTest::newRow("huge answer count on a short line")
            << "T,x,1,F,2000000000,A" << QStringList{"title:T", "text:x", "question:F"}
            << "Tour page 3, field 5 (answer count): 2000000000 answers are more than a "
               "question may have (20).";
        // The count is checked before the answers are delivered: although all 21 stand on the
        // line, the log ends with the question.
        QTest::newRow("21 answers present")
            << "T,x,1,F,21,a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,0,0,1"
            << QStringList{"title:T", "text:x", "question:F"}
            << "Tour page 3, field 5 (answer count): 21 answers are more than a question may "
               "have (20).";
        // Index 19 is the last of 20 answers, since the count starts at 0.
        QTest::newRow("20 answers, the most there may be")
            << "T,x,1,F,20,a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,19,0,1"
            << QStringList{"title:T",  "text:x",   "question:F", "answer:a",   "answer:b",
                           "answer:c", "answer:d", "answer:e",   "answer:f",   "answer:g",
                           "answer:h", "answer:i", "answer:j",   "answer:k",   "answer:l",
                           "answer:m", "answer:n", "answer:o",   "answer:p",   "answer:q",
                           "answer:r", "answer:s", "answer:t",   "correct:19", "no picture",
                           "action:1"}
            << "";
        // The number fails to parse as 32 bits before the limit of 20 is looked at, hence the
        // other message.
        QTest::newRow("answer count beyond 32 bits")
            << "T,x,1,F,99999999999,0,0,1" << QStringList{"title:T", "text:x", "question:F"}
            << "Tour page 3, field 5 (answer count): '99999999999' is not a valid integer value.";
    }
    // The explanations of a question's answers come after everything else on its line, after
    // the marker "E"; lines without it read as they always did.
    void explanations_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("error");
        // Ten fields, the last being the action code 4. A marker added after it is field 11, and
        // the first explanation is field 12.
        const QString question = QStringLiteral("T,x,1,F,2,A,B,1,0,4");
        const QStringList asked{"title:T",  "text:x",    "question:F", "answer:A",
                                "answer:B", "correct:1", "no picture"};
        // The action is left for each row to add because the reader delivers it last, after the
        // explanations, although its code stands before them on the line. Rows that fail on an
        // explanation therefore log no action.
        const auto with = [&](const QStringList& more) { return asked + more; };
        QTest::newRow("old line: none") << question << with({"action:4"}) << "";
        // The marker counts only in its expected place. With the code 4 that is directly after the
        // code, so an E one field later is ignored.
        QTest::newRow("old line: other fields after the code")
            << question + ",Anmerkung,E,x" << with({"action:4"}) << "";
        // The field begins with the marker's letter but is not equal to it. It is also longer than
        // an explanation may be, which does not matter since it is not read as one.
        QTest::newRow("old line: a long field after the code")
            << question + "," + QString(5000, QLatin1Char('E')) << with({"action:4"}) << "";
        QTest::newRow("a marker in lower case is none")
            << question + ",e,\"Weil A\"" << with({"action:4"}) << "";
        QTest::newRow("one for each answer")
            << question + ",E,\"Weil A, nicht B\",\"Weil B\""
            << with({"explanations:Weil A, nicht B|Weil B", "action:4"}) << "";
        QTest::newRow("for the first only")
            << question + ",E,\"Weil A\"" << with({"explanations:Weil A", "action:4"}) << "";
        // The empty field holds the first answer's place, so that "Weil B" stays with the second
        // answer.
        QTest::newRow("for the second only")
            << question + ",E,,\"Weil B\"" << with({"explanations:|Weil B", "action:4"}) << "";
        QTest::newRow("the marker alone")
            << question + ",E" << with({"explanations:", "action:4"}) << "";
        // After the code 8 two more fields, here 400 and 100, come before the marker, so it is
        // expected two fields later than for the code 4.
        QTest::newRow("after a free-gaze page's fields")
            << "T,x,1,F,1,A,0,0,8,400,100,E,Nah"
            << QStringList{"title:T",   "text:x",     "question:F",       "answer:A",
                           "correct:0", "no picture", "explanations:Nah", "action:8"}
            << "";
        QTest::newRow("a page without a question reads none")
            << "T,x,0,0,4,E,Weil"
            << QStringList{"title:T", "text:x", "no question", "no picture", "action:4"} << "";
        // The error names the first surplus field: explanations start at field 12 and two are
        // allowed, so the third is field 14.
        QTest::newRow("more than answers")
            << question + ",E,a,b,c" << asked
            << "Tour page 3, field 14 (explanation): 3 explanations are more than the question "
               "has answers (2).";
        QTest::newRow("one for a question without answers")
            << "T,x,1,F,0,0,0,4,E,a"
            << QStringList{"title:T", "text:x", "question:F", "correct:0", "no picture"}
            << "Tour page 3, field 10 (explanation): 1 explanations are more than the question "
               "has answers (0).";
        QTest::newRow("too long")
            << question + ",E,a," + QString(1001, QLatin1Char('w')) << asked
            << "Tour page 3, field 13 (explanation): 1001 characters are more than the field may "
               "have (1000).";
    }
    // Runs the body of pageLayouts on the rows of explanations_data. QFETCH looks up columns by
    // name in the running test's data, so both tables need the columns line, log and error with
    // the same types.
    void explanations() { pageLayouts(); }

    void pageLayouts() {
        QFETCH(QString, line);
        QFETCH(QStringList, log);
        QFETCH(QString, error);
        RecordingSink sink;
        QString caught;
        try {
            // The page index counts from 0 and the messages from 1: index 2 here is the "Tour page
            // 3" of the expected errors.
            readTourPage(splitCommaText(line), 2, sink);
        } catch (const AppError& e) {
            caught = e.message();
        }
        // Both are compared for each row: the log shows how far the reading came, and an empty
        // message shows that nothing was thrown.
        QCOMPARE(sink.log, log);
        QCOMPARE(caught, error);
    }

    // The column pages is the number of lines left in the list afterwards, since takePages changes
    // the list it is given: it removes the header on success and leaves nothing when the header is
    // wrong. The header must match exactly, in letter case and blanks too.
    void headerAndPages_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("pages");
        QTest::newRow("pages") << QStringList{"Tourdata", "a", "b"} << int(TourLoad::Pages) << 2;
        QTest::newRow("header only") << QStringList{"Tourdata"} << int(TourLoad::Empty) << 0;
        QTest::newRow("empty file") << QStringList{} << int(TourLoad::Empty) << 0;
        QTest::newRow("other letter case")
            << QStringList{"TourData", "a"} << int(TourLoad::WrongHeader) << 0;
        QTest::newRow("trailing blank")
            << QStringList{"Tourdata ", "a"} << int(TourLoad::WrongHeader) << 0;
        QTest::newRow("leading blank")
            << QStringList{" Tourdata", "a"} << int(TourLoad::WrongHeader) << 0;
    }
    void headerAndPages() {
        QFETCH(QStringList, lines);
        QFETCH(int, result);
        QFETCH(int, pages);
        QCOMPARE(int(takePages(lines)), result);
        QCOMPARE(lines.size(), pages);
    }

    // The tour we ship: every page reads to its action code, its question can be answered
    // and its picture exists and loads; together the pages use every action code.
    void theShippedTour() {
        // The tour file is named without a directory, and picture names are used just as the pages
        // give them, so the working directory decides where they are looked up. It stays changed
        // for the rest of the process.
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
        QStringList pages = readTourLines(QStringLiteral("tour.dat"));
        QCOMPARE(takePages(pages), TourLoad::Pages);
        QVERIFY(pages.size() >= 18 && pages.size() <= 26);
        QSet<int> codes;
        int questions = 0;
        int pictures = 0;
        for (int i = 0; i < pages.size(); ++i) {
            RecordingSink sink;
            readTourPage(splitCommaText(pages[i]), i, sink);
            // A complete reading ends with the action, so the last entry is the action code's.
            const QString action = sink.log.constLast();
            QVERIFY2(action.startsWith(QStringLiteral("action:")), qPrintable(pages[i]));
            codes.insert(action.mid(7).toInt());
            const QStringList answers =
                sink.log.filter(QRegularExpression(QStringLiteral("^answer:")));
            const QStringList correct =
                sink.log.filter(QRegularExpression(QStringLiteral("^correct:")));
            // An entry for the correct answer exists only for pages that ask a question, so it
            // serves to count them.
            if (!correct.isEmpty()) {
                ++questions;
                const int index = correct.constFirst().mid(8).toInt();
                // The reader lets an index outside the answers pass, so this is where a question
                // that nobody could answer correctly is found. The message is the raw line of the
                // page.
                QVERIFY2(index >= 0 && index < answers.size(), qPrintable(pages[i]));
            }
            for (const QString& entry :
                 sink.log.filter(QRegularExpression(QStringLiteral("^picture:")))) {
                ++pictures;
                QCOMPARE(loadPicture(entry.mid(8)).size(), QSize(177, 97));
            }
            QVERIFY(!pages[i].contains(QLatin1Char('&'))); // no stray accelerators
        }
        // The sets must be equal, so a code outside 0 to 9 fails as much as an unused one. The
        // extra parentheses keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(codes, (QSet<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QVERIFY(questions >= 6);
        QVERIFY(pictures >= 4);
    }

    void unreadableFileSaysWhy() {
        QString caught;
        try {
            readTourLines(QStringLiteral("/nonexistent/tour.dat"));
        } catch (const AppError& e) {
            caught = e.message();
        }
        // Only the beginning is compared; whatever reason follows the path is left open.
        QVERIFY2(caught.startsWith(QStringLiteral("Cannot open file /nonexistent/tour.dat")),
                 qPrintable(caught));
    }
};

// Starts a plain QCoreApplication, so the tests run without a display, and nothing here may need
// widgets or a QPixmap.
QTEST_GUILESS_MAIN(TourDataTest)
#include "test_tour_data.moc"
